#include "platform/ui/ModalRunner.h"

#include <QDialog>

namespace orbelan::ui {

namespace {

std::unique_ptr<ModalRunner>& installed()
{
    static std::unique_ptr<ModalRunner> runner = std::make_unique<ExecRunner>();
    return runner;
}

} // namespace

ModalResult ExecRunner::run(QDialog& window)
{
    return modalResultOf(window.exec());
}

ModalResult showModal(QDialog& window)
{
    return installed()->run(window);
}

void closeModal(QDialog& window, ModalResult result)
{
    window.done(static_cast<int>(result));
}

ModalResult modalResultOf(int dialogResult)
{
    return dialogResult == QDialog::Rejected ? ModalResult::Cancel : static_cast<ModalResult>(dialogResult);
}

std::unique_ptr<ModalRunner> installModalRunner(std::unique_ptr<ModalRunner> replacement)
{
    if (!replacement)
        replacement = std::make_unique<ExecRunner>();
    installed().swap(replacement);
    return replacement;
}

} // namespace orbelan::ui
