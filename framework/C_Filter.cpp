/*
 * Builds a small fixed-size dialog with a tool bar and two buttons, whose clicks reach virtual
 * handlers that close it.
 */
#include "framework/C_Filter.h"

#include "platform/ui/ErrorGuard.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace orbelan::framework {

TFilter::TFilter(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Filter"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    // Sets ToolBar1 as well as returning the body layout, so it has to run before the first button
    // is added.
    body_ = toolBarFrame(*this, ToolBar1);
    B_OK = ToolBar1->addButton(QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancela = ToolBar1->addButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"));
    new ui::EnterNavigator(*this, ui::EnterRule{});
    ui::guardedConnect(B_OK, &QToolButton::clicked, this, [this] { B_OKClick(); });
    ui::guardedConnect(B_Cancela, &QToolButton::clicked, this, [this] { B_CancelaClick(); });
}

void TFilter::B_OKClick()
{
    close();
}

void TFilter::B_CancelaClick()
{
    close();
}

} // namespace orbelan::framework
