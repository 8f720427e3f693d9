/*
 * Adds to the base window a close button, a context menu and keyboard handling, so that button,
 * menu item and Esc all end in B_SairClick. Showing the window runs FormShow under the error
 * guard.
 */
#include "framework/C_Form5.h"

#include "platform/ui/ErrorGuard.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QToolButton>

namespace orbelan::framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent) : TF_Global_Form5(parent)
{
    // Whatever the opening code left pending is handled before the
    // subclass builds its contents.
    QCoreApplication::processEvents();

    // Replaces the flags set by the base constructor, giving a window that can be minimised.
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    keyPreview_ = new ui::EnterNavigator(*this, ui::EnterRule{});

    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));
    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->addAction(QStringLiteral("&Sair"));
    Sair1->setObjectName(QStringLiteral("Sair1"));
    Sair1->setShortcut(Qt::Key_Escape);
    Sair1->setShortcutContext(Qt::WindowShortcut);
    // The window needs the action itself, both for its Esc shortcut and because ActionsContextMenu
    // builds the context menu from the window's actions.
    addAction(Sair1);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    ui::guardedConnect(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Goes through the button, so a disabled B_Sair also blocks Esc and the menu item.
    B_Sair->click();
}

void TF_Single_Form5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    ui::guard([this] { FormShow(); });
}

} // namespace orbelan::framework
