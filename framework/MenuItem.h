#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace orbelan::framework {

// A named item of a window's pop-up menu with its shortcut.
inline QAction* addMenuItem(QMenu& menu, const char* name, const QString& caption, const QKeySequence& key)
{
    QAction* action = menu.addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    return action;
}

} // namespace orbelan::framework
