/*
 * Gives the list windows a pop-up menu whose items act through the tool-bar buttons.
 * addListWindowMenu creates the menu, stores it and its actions in the window's own pointers, and
 * connects each action to its button, so the work itself stays behind the button.
 */
#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QToolButton>

#include <utility>

namespace orbelan::framework {

// A named item of a window's pop-up menu with its shortcut.
inline QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    return action;
}

// The list windows' pop-up menu, filled into the window's own members: each
// item presses its tool-bar button.
struct ListWindowMenu {
    // References to the window's pointer members: filling this struct sets them, so they must
    // outlive the call.
    QMenu*& PopupMenu1;
    QAction *&Novo1, *&Altera1, *&Exclui1, *&Filtro1, *&Imprime1, *&Sair1;
};

// The buttons must exist before addListWindowMenu runs, since the connections are made to these
// pointers at once.
struct ListWindowButtons {
    QToolButton *B_Novo, *B_Altera, *B_Exclui, *B_Filtro, *B_Print, *B_Sair;
};

inline void addListWindowMenu(QWidget& window, const ListWindowButtons& b, const ListWindowMenu& m)
{
    // The window owns the menu and the menu owns its actions, so nothing here needs deleting.
    m.PopupMenu1 = new QMenu(&window);
    m.PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QMenu& menu = *m.PopupMenu1;
    m.Novo1 = addMenuItem(menu, "Novo1", QStringLiteral("&Novo"), Qt::Key_Insert);
    m.Altera1 = addMenuItem(menu, "Altera1", QStringLiteral("&Altera"), QKeySequence(Qt::ALT | Qt::Key_Return));
    m.Exclui1 = addMenuItem(menu, "Exclui1", QStringLiteral("&Exclui"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    m.Filtro1 = addMenuItem(menu, "Filtro1", QStringLiteral("&Filtro"), QKeySequence(Qt::CTRL | Qt::Key_F));
    m.Imprime1 = addMenuItem(menu, "Imprime1", QStringLiteral("&Imprime"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m.Sair1 = addMenuItem(menu, "Sair1", QStringLiteral("&Sair"), QKeySequence(Qt::ALT | Qt::Key_F4));
    const std::pair<QAction*, QToolButton*> clicks[] = {{m.Novo1, b.B_Novo},     {m.Altera1, b.B_Altera},
                                                        {m.Exclui1, b.B_Exclui}, {m.Filtro1, b.B_Filtro},
                                                        {m.Imprime1, b.B_Print}, {m.Sair1, b.B_Sair}};
    // Going through click() makes an item follow its button's state: Qt ignores click() on a
    // disabled button, so the menu item then does nothing either.
    for (const auto& [action, button] : clicks)
        QObject::connect(action, &QAction::triggered, button, &QToolButton::click);
}

} // namespace orbelan::framework
