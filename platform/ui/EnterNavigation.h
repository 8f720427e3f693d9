#pragma once

#include <QObject>
#include <QPointer>

class QAbstractItemView;
class QKeyEvent;
class QWidget;

namespace orbelan::ui {

// What Enter does in a window whose bases move the focus with Enter.
struct EnterRule {
    enum class InGrid { NextColumn, NextControl };
    enum class InMemo { LineBreak, NextControl };

    InGrid grid = InGrid::NextColumn;  // next column, after the last the first
    InMemo memo = InMemo::LineBreak;
    bool withoutFocus = true;          // with no control focused: focus the first one
};

bool isEnterKey(const QKeyEvent& event);

// Applies `rule` to an Enter typed in `window` while `focus` has the focus
// (null: no control). Returns true when the key was used up.
bool handleEnter(QWidget& window, QWidget* focus, const EnterRule& rule);

// The control after `from` in `window`'s tab order that can take the focus
// (from null: the first); null when there is none.
QWidget* nextControl(QWidget& window, QWidget* from);

// Moves the view's current cell to the next visible column of its row,
// wrapping to the first.
void moveToNextColumn(QAbstractItemView& view);

// Key preview of a window: sees every Enter typed in any of its controls
// before the control does, and applies the rule. Owned by the window.
class EnterNavigator : public QObject {
public:
    EnterNavigator(QWidget& window, EnterRule rule);

    void setRule(EnterRule rule) { rule_ = rule; }
    const EnterRule& rule() const { return rule_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
    EnterRule rule_;
};

} // namespace orbelan::ui
