/*
 * Keeps no date of its own: the masked text is the only state, and date(), isBlank() and
 * checkedDate() each work it out afresh. A day picked in the calendar comes back through
 * chosenInCalendar() and setDate() as text. On losing the focus, a readable date is rewritten in
 * the display format, while other text goes to checkedDate() for its message and the focus is
 * taken back.
 */
#include "platform/ui/DateEdit.h"

#include "platform/messages/UserError.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldText.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace orbelan::ui {

namespace {

constexpr UserText notADate{"\"%1\" não é uma data válida. Digite dia, mês e ano: dd/mm/aaaa.",
                            "\"%1\" no es una fecha válida. Escriba día, mes y año: dd/mm/aaaa.",
                            "\"%1\" is not a valid date. Type day, month and year: dd/mm/yyyy."};

// Down counts only with Alt as the sole modifier; a plain Down stays with the line edit.
bool opensCalendar(const QKeyEvent& event)
{
    return event.key() == Qt::Key_F4 || (event.key() == Qt::Key_Down && event.modifiers() == Qt::AltModifier);
}

// The calendar's place: under the box, else above it, within the screen.
QPoint calendarPosition(const QWidget& box, const QSize& size)
{
    const QRect screen = box.screen()->availableGeometry();
    QPoint at = box.mapToGlobal(QPoint(0, box.height()));
    if (at.y() + size.height() > screen.bottom())
        at.setY(box.mapToGlobal(QPoint(0, 0)).y() - size.height());
    // The inner max keeps the upper bound from falling below the left edge, which std::clamp
    // requires, when the calendar is wider than the screen. On a screen from 0 to 1919, a 300 wide
    // calendar for a box at 1800 moves to 1619.
    at.setX(std::clamp(at.x(), screen.left(), std::max(screen.left(), screen.right() - size.width())));
    return at;
}

} // namespace

DateEdit::DateEdit(QWidget* parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("00/00/0000"));
    QAction* calendar = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    calendar->setObjectName(QStringLiteral("calendario"));
    connect(calendar, &QAction::triggered, this, &DateEdit::showCalendar);
}

QDate DateEdit::date() const
{
    const std::optional<QDateTime> typed = dateTimeFromText(text());
    return typed ? typed->date() : QDate();
}

void DateEdit::setDate(const QDate& date)
{
    if (date.isValid())
        setText(date.toString(kDateFormat));
    else
        clear();
}

bool DateEdit::isBlank() const
{
    // The mask leaves its two slashes in text() even when nothing is typed, so a digit is looked
    // for instead of an empty string.
    return !text().contains(QRegularExpression(QStringLiteral("\\d")));
}

QDate DateEdit::checkedDate() const
{
    const QDate shown = date();
    if (!shown.isValid() && !isBlank())
        throw UserError(notADate, {displayText().trimmed().toStdString()});
    return shown;
}

void DateEdit::showCalendar()
{
    if (isReadOnly())
        return;
    auto* popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("calendarioPopup"));
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::StyledPanel);
    auto* calendar = new QCalendarWidget(popup);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
    if (date().isValid())
        calendar->setSelectedDate(date());
    // The popup closes first, so that the focus set in chosenInCalendar() ends on the box.
    // WA_DeleteOnClose deletes it later from the event loop, so the calendar outlives the signal
    // it is still emitting.
    const auto choose = [this, popup](const QDate& chosen) {
        popup->close();
        chosenInCalendar(chosen);
    };
    connect(calendar, &QCalendarWidget::clicked, this, choose);
    connect(calendar, &QCalendarWidget::activated, this, choose);
    // The size must be settled before calendarPosition() uses it to choose above or below.
    popup->adjustSize();
    popup->move(calendarPosition(*this, popup->size()));
    popup->show();
    calendar->setFocus(Qt::PopupFocusReason);
}

void DateEdit::chosenInCalendar(const QDate& date)
{
    setDate(date);
    setFocus(Qt::PopupFocusReason);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    if (opensCalendar(*event)) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A message, another window or the calendar taking the focus is no leaving.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    if (isBlank())
        return;
    if (const QDate shown = date(); shown.isValid()) {
        setDate(shown); // as dates are shown: 3/2/2026 reads 03/02/2026
        return;
    }
    // Called for its exception alone: text that gets here is neither blank nor a date.
    guard([this] { checkedDate(); });
    setFocus(Qt::OtherFocusReason);
}

} // namespace orbelan::ui
