/*
 * Makes Enter move the focus, or a grid's current cell, within one window. A filter on the
 * application sees key presses before the widgets do, eventFilter() narrows them to Enter in its
 * window, and handleEnter() applies the rule to the focused widget. Its result becomes the
 * filter's answer: true consumes the key, false lets the widget have it.
 */
#include "platform/ui/EnterNavigation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QTreeView>

namespace orbelan::ui {

namespace {

// The item view a widget belongs to (its cell editor included).
QAbstractItemView* enclosingView(QWidget* widget, const QWidget& window)
{
    for (QWidget* w = widget; w && w != &window; w = w->parentWidget())
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            return view;
    return nullptr;
}

bool isMemo(const QWidget* widget)
{
    return qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QTextEdit*>(widget);
}

bool canTakeFocus(const QWidget& w, const QWidget& window)
{
    // The mask test needs the Tab bit, so widgets focused by click alone are left out. A widget
    // with a focus proxy is passed over because setting its focus would land on another widget.
    return w.window() == &window && (w.focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w.isVisibleTo(&window)
        && w.isEnabled() && !w.focusProxy();
}

bool isColumnHidden(const QAbstractItemView& view, int column)
{
    if (const auto* table = qobject_cast<const QTableView*>(&view))
        return table->isColumnHidden(column);
    if (const auto* tree = qobject_cast<const QTreeView*>(&view))
        return tree->isColumnHidden(column);
    return false;
}

bool moveFocusOn(QWidget& window, QWidget* from)
{
    if (QWidget* next = nextControl(window, from)) {
        next->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

} // namespace

bool isEnterKey(const QKeyEvent& event)
{
    const auto key = event.key();
    // Keypad and Shift are ignored, so Shift+Enter also moves forward; Ctrl+Enter is not taken.
    const auto modifiers = event.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier;
}

QWidget* nextControl(QWidget& window, QWidget* from)
{
    QWidget* start = from ? from : &window;
    // The focus chain is a ring, so coming back to the start means that no other control
    // qualifies.
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (w == &window)
            continue;
        // A compound control (spin box, editable combo) holds the focus in a
        // child: its own parts are not the next control.
        if (from && w->isAncestorOf(from))
            continue;
        if (canTakeFocus(*w, window))
            return w;
    }
    return nullptr;
}

void moveToNextColumn(QAbstractItemView& view)
{
    QAbstractItemModel* model = view.model();
    if (!model)
        return;
    const QModelIndex current = view.currentIndex();
    const int row = current.isValid() ? current.row() : 0;
    // With no current cell, -1 makes the first step land on column 0.
    const int from = current.isValid() ? current.column() : -1;
    const int columns = model->columnCount(current.parent());
    // Wraps within the same row: from column 3 of 4 the next is (3 + 1) % 4 = 0. With zero columns
    // the loop never runs, so the remainder is never taken by zero.
    for (int step = 1; step <= columns; ++step) {
        const int column = (from + step) % columns;
        if (!isColumnHidden(view, column)) {
            view.setCurrentIndex(model->index(row, column, current.parent()));
            return;
        }
    }
}

bool handleEnter(QWidget& window, QWidget* focus, const EnterRule& rule)
{
    // Here the key is consumed only if the focus really moved; the branches for grids and other
    // controls consume it even with nowhere to go.
    if (!focus || focus == &window)
        return rule.withoutFocus && moveFocusOn(window, nullptr);
    if (QAbstractItemView* view = enclosingView(focus, window)) {
        if (rule.grid == EnterRule::InGrid::NextColumn) {
            moveToNextColumn(*view);
            return true;
        }
        // Starts from the view, not from a cell editor inside it, so the move leaves the grid.
        moveFocusOn(window, view);
        return true;
    }
    if (isMemo(focus) && rule.memo == EnterRule::InMemo::LineBreak)
        return false;
    moveFocusOn(window, focus);
    return true;
}

EnterNavigator::EnterNavigator(QWidget& window, EnterRule rule) : QObject(&window), window_(&window), rule_(rule)
{
    // The window is the parent, so the navigator dies with it, and Qt drops a destroyed object's
    // filter. Until then it sees the events of every window, hence the window check in
    // eventFilter().
    qApp->installEventFilter(this);
}

bool EnterNavigator::eventFilter(QObject* watched, QEvent* event)
{
    // The type checks must come first: the casts below rely on them.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !window_)
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != window_ || !isEnterKey(*static_cast<QKeyEvent*>(event)))
        return false;
    return handleEnter(*window_, QApplication::focusWidget(), rule_);
}

} // namespace orbelan::ui
