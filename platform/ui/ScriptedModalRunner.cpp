/*
 * Plays modal windows without an event loop: run shows the window, lets the next queued script
 * work on it and reads the result it was closed with.
 */
#include "platform/ui/ScriptedModalRunner.h"

#include <QDialog>

namespace orbelan::ui {

ModalResult ScriptedModalRunner::run(QDialog& window)
{
    shown_ << window.objectName();
    // Starts from Rejected, so a window that the script merely hides counts as Cancel.
    window.setResult(0);
    window.show();
    if (!scripts_.empty()) {
        // Taken off the queue before it runs, so a window opened by this script gets the next one.
        Script script = std::move(scripts_.front());
        scripts_.pop_front();
        script(window);
    }
    if (window.isVisible())
        closeModal(window, ModalResult::Cancel);
    return modalResultOf(window.result());
}

ModalScript::ModalScript()
{
    auto runner = std::make_unique<ScriptedModalRunner>();
    runner_ = runner.get();
    previous_ = installModalRunner(std::move(runner));
}

ModalScript::~ModalScript()
{
    installModalRunner(std::move(previous_));
}

} // namespace orbelan::ui
