/*
 * Lays out the frame that the other windows build on: a white panel of fixed height holding the
 * tool bar, with the window's own layout left open below it for the contents.
 */
#include "framework/C_Global_Form5.h"

#include "platform/ui/PopupEscape.h"

#include <QFrame>
#include <QVBoxLayout>

namespace orbelan::framework {

namespace {

QFrame* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // Without this a plain child widget does not paint its Window colour, and the white set below
    // would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TF_Global_Form5::TF_Global_Form5(QWidget* parent) : QDialog(parent)
{
    // Also for the product list, the one window shown without the modal runner.
    ui::giveEscapeToPopups();
    setWindowTitle(QStringLiteral("<Inserir um Título>"));
    // A subclass may set other flags in its own constructor, which runs after this one.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    Panel_ToolBar = whitePanel(this, QStringLiteral("Panel_ToolBar"));
    // The strips above and below the tool bar take 5 and 4 of the 37 pixels, leaving 28 for the
    // tool bar and the line.
    Panel_ToolBar->setFixedHeight(37);
    auto* panelLayout = new QVBoxLayout(Panel_ToolBar);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->setSpacing(0);

    Panel_TopToolBar = whitePanel(Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    Panel_TopToolBar->setFixedHeight(5);
    ToolBar1 = new ToolBar(Panel_ToolBar);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Panel_Separator_1 = whitePanel(Panel_ToolBar, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedHeight(4);
    Bevel_Panel = new QFrame(Panel_ToolBar);
    Bevel_Panel->setObjectName(QStringLiteral("Bevel_Panel"));
    Bevel_Panel->setFrameShape(QFrame::HLine);
    Bevel_Panel->setFrameShadow(QFrame::Sunken);

    panelLayout->addWidget(Panel_TopToolBar);
    panelLayout->addWidget(ToolBar1);
    panelLayout->addWidget(Panel_Separator_1);
    panelLayout->addWidget(Bevel_Panel);

    // This is the layout of the whole window. The panel goes in first, so whatever a subclass
    // appends through body() lands underneath.
    body_ = new QVBoxLayout(this);
    body_->setContentsMargins(0, 0, 0, 0);
    body_->setSpacing(0);
    body_->addWidget(Panel_ToolBar);
}

} // namespace orbelan::framework
