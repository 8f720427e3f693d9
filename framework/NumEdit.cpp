/*
 * Turns a QLineEdit into a number field by filtering keys and rewriting the text when the focus
 * arrives. Reading goes through readNumber and writing through formatNumber, with no second copy
 * of the value kept. A key press first passes refuse(); the sign, separator and decimal-limit
 * helpers may then change the text or use up the key before QLineEdit inserts it. Leaving the
 * control checks the range, and paintEvent draws the grouped form without storing it.
 */
#include "framework/NumEdit.h"

#include "framework/NumberText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPainter>
#include <QStyleOptionFrame>

namespace orbelan::framework {

TNumEdit::TNumEdit(QWidget* parent) : QLineEdit(parent), beep_(&QApplication::beep)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValue(0);
}

QChar TNumEdit::decimalSeparator() const
{
    return locale().decimalPoint().front();
}

double TNumEdit::Value() const
{
    // A text equal to the object name counts as 0, so a control named Edit1 that shows its own
    // name does not read as 1.
    if (!objectName().isEmpty() && text() == objectName())
        return 0;
    return readNumber(text(), decimalSeparator());
}

QString TNumEdit::fixedText(double value) const
{
    return formatNumber(value, decimals_, locale(), false);
}

void TNumEdit::setValue(double value)
{
    // The text is rounded to decimals_, so Value() then gives the rounded number: 1.005 at two
    // decimals reads back as 1.01. The range is not checked here.
    setText(fixedText(value));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(int decimals)
{
    // Read the value before decimals_ changes, then write it again in the new format. Going from 2
    // decimals to 0 turns 1.25 into 1, and going back gives 1.00.
    const double value = Value();
    decimals_ = std::max(0, decimals);
    setValue(value);
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == showSeparator_)
        return;
    showSeparator_ = show;
    update();
}

QString TNumEdit::paintedText() const
{
    return formatNumber(Value(), decimals_, locale(), showSeparator_);
}

bool TNumEdit::allSelected() const
{
    return !text().isEmpty() && selectedText().size() == text().size();
}

bool TNumEdit::inRange(double value) const
{
    // Both limits at 0 mean no range at all. Otherwise both ends are included, and both limits
    // count even if one was left at 0.
    return (minValue_ == 0 && maxValue_ == 0) || (minValue_ <= value && value <= maxValue_);
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    // These bypass the filter, so pasted text can hold other characters; readNumber skips them
    // when the value is read.
    if (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Paste) ||
        event->matches(QKeySequence::Cut) || event->key() == Qt::Key_Backspace) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString typed = event->text();
    // keys that type nothing (arrows, Home, End, Delete, Tab) edit as usual;
    // a Ctrl key that types a control character (Ctrl+A, Ctrl+Z) is a key
    // press like any other and is refused
    const bool controlCharacter = event->modifiers().testFlag(Qt::ControlModifier);
    if (typed.isEmpty() || (!typed.front().isPrint() && !controlCharacter && event->key() != Qt::Key_Return &&
                            event->key() != Qt::Key_Enter && event->key() != Qt::Key_Escape)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // This must come before front() is used as the key: what refuse() lets through is exactly one
    // character.
    if (refuse(event))
        return;
    const QChar key = typed.front();
    if (key == u'-') {
        // With everything selected, '-' falls through to QLineEdit and replaces the text, starting
        // a new negative number.
        if (!allSelected()) {
            toggleSign();
            return;
        }
    } else if (key == u',' || key == u'.') {
        if (placeSeparator())
            return;
        // Comma and point both end up as the locale's separator, the one readNumber looks for.
        insert(decimalSeparator());
        return;
    } else if (keepDecimalLimit()) {
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// The keys a number can be made of; anything else beeps and is dropped.
bool TNumEdit::refuse(QKeyEvent* event)
{
    const QString typed = event->text();
    QChar key = typed.size() == 1 ? typed.front() : QChar();
    const bool separator = key == u',' || key == u'.';
    bool accepted = key.isDigit() || separator || key == u'-';
    // With the caret before the minus sign, a digit would push the sign inward: "5-3" reads as 53.
    // A selection is exempt because typing replaces it.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText())
        accepted = key == u'-';
    if (separator && decimals_ == 0)
        accepted = false;
    if (accepted)
        return false;
    beep_();
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        event->ignore(); // the window may still act on them
    return true;
}

void TNumEdit::toggleSign()
{
    const double value = Value();
    const int caret = cursorPosition();
    // Zero has no sign to toggle, so the key does nothing. setText moves the caret to the end,
    // hence the correction: in "12,00" caret 2 becomes 3 in "-12,00".
    if (value > 0) {
        setText(u'-' + text());
        setCursorPosition(caret + 1);
    } else if (value < 0) {
        setText(text().mid(1));
        setCursorPosition(std::max(0, caret - 1));
    }
}

// True when the separator key was used up by moving the caret.
bool TNumEdit::placeSeparator()
{
    const QString current = text();
    const qsizetype existing = current.indexOf(decimalSeparator());
    if (existing >= 0 && !allSelected()) {
        setCursorPosition(existing + 1);
        return true;
    }
    const int caret = cursorPosition();
    // Cuts the tail so that no more than decimals_ digits follow the separator the caller inserts
    // next. With two decimals, "12345" and the caret after the 1 becomes "123", then "1,23".
    if (!allSelected() && current.size() - caret > decimals_) {
        setText(current.left(caret + decimals_));
        setCursorPosition(caret);
    }
    return false;
}

// True when a typed digit must be refused: the decimals are full and the
// caret is at the end. Before the end the last decimal gives way.
bool TNumEdit::keepDecimalLimit()
{
    const QString current = text();
    const qsizetype separator = current.indexOf(decimalSeparator());
    const int caret = cursorPosition();
    if (separator < 0 || caret <= separator || hasSelectedText() || current.size() - separator - 1 < decimals_)
        return false;
    // Typing 7 after the comma of "1,25" first shortens it to "1,2"; QLineEdit then makes it
    // "1,72".
    if (caret < current.size()) {
        setText(current.left(current.size() - 1));
        setCursorPosition(caret);
        return false;
    }
    beep_();
    return true;
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(fixedText(Value()));
    QLineEdit::focusInEvent(event);
    selectAll();
    // A mouse press that gives the focus arrives after this event and would drop the selection, so
    // mousePressEvent has to know about it.
    selectOnClick_ = event->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    QLineEdit::mousePressEvent(event);
    enteringClick_ = selectOnClick_ && event->button() == Qt::LeftButton;
    if (enteringClick_)
        selectAll();
    selectOnClick_ = false;
}

void TNumEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (!enteringClick_)
        QLineEdit::mouseMoveEvent(event);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (enteringClick_ && event->button() == Qt::LeftButton) {
        selectAll();
        enteringClick_ = false;
    }
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    if (inRange(Value())) {
        QLineEdit::focusOutEvent(event);
        update();
        emit OnExit();
        return;
    }
    // On failure QLineEdit never sees the focus-out event and the focus is taken back, which
    // selects the text again through focusInEvent.
    if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
        emit OnOutOfRange();
    else
        beep_();
    selectAll();
    setFocus();
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &frame, this).adjusted(2, 0, -2, 0);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, static_cast<int>(alignment()), paintedText());
}

} // namespace orbelan::framework
