/*
 * Builds a dialog with a tool bar whose two buttons finish the modal run with a result the caller
 * can test.
 */
#include "framework/C_Filter5.h"

#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/ModalRunner.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

TFilter5::TFilter5(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Filter5"));
    // ToolBar1 is assigned inside this call, so the buttons can only be added after it.
    body_ = toolBarFrame(*this, ToolBar1);
    SpeedButton2 = ToolBar1->addButton(QStringLiteral("SpeedButton2"), QStringLiteral("&OK"));
    SpeedButton1 = ToolBar1->addButton(QStringLiteral("SpeedButton1"), QStringLiteral("&Cancela"));
    ui::EnterRule rule;
    rule.memo = ui::EnterRule::InMemo::NextControl;
    rule.withoutFocus = false;
    new ui::EnterNavigator(*this, rule);
    ui::guardedConnect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
    ui::guardedConnect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
}

void TFilter5::SpeedButton2Click()
{
    // Must come before the close, so that the value still being edited is dealt with while the
    // dialog is open. Cancel does the same.
    ui::takeFocusAway(*this);
    ui::closeModal(*this, ui::ModalResult::Ok);
}

void TFilter5::SpeedButton1Click()
{
    ui::takeFocusAway(*this);
    ui::closeModal(*this, ui::ModalResult::Cancel);
}

} // namespace orbelan::framework
