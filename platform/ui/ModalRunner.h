#pragma once

#include "platform/ui/Dialogs.h"

#include <memory>

class QDialog;

namespace orbelan::ui {

// Every window of the library is shown modally through the installed runner,
// so that tests can drive or close it.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual ModalResult run(QDialog& window) = 0;
};

// Runs the window's own event loop (QDialog::exec); without a display it
// shows nothing and answers Cancel.
class ExecRunner : public ModalRunner {
public:
    ModalResult run(QDialog& window) override;
};

// Shows `window` modally through the installed runner and returns how it was
// closed; closing it any other way than with a result counts as Cancel.
ModalResult showModal(QDialog& window);
// Closes a modal window with `result`.
void closeModal(QDialog& window, ModalResult result);
// The result of a finished QDialog: Qt's Rejected (0) is Cancel.
ModalResult modalResultOf(int dialogResult);

// Installs `replacement` and returns the previous runner; null restores ExecRunner.
std::unique_ptr<ModalRunner> installModalRunner(std::unique_ptr<ModalRunner> replacement);

} // namespace orbelan::ui
