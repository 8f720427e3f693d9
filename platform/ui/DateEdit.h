#pragma once

#include <QDate>
#include <QLineEdit>

namespace orbelan::ui {

// A date box: the date typed day first over "__/__/____" (the library's
// dd/mm/yyyy in every language), or chosen in a calendar that its button,
// Alt+Down or F4 opens. What is typed stays as typed: leaving the box with a
// day the month lacks or a part missing says so in the session's language
// and keeps the focus there for the text to be corrected, never replaced.
// An empty box holds no date.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);

    // The date shown; null when the box is empty or its text is no date.
    QDate date() const;
    // Shows `date`; a null date empties the box.
    void setDate(const QDate& date);
    // Nothing typed.
    bool isBlank() const;
    // The date shown, null for an empty box; throws the library's message
    // (a UserError) for a text that is no date.
    QDate checkedDate() const;
    // Opens the calendar under the box, unless the box is read-only.
    void showCalendar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void chosenInCalendar(const QDate& date);
};

} // namespace orbelan::ui
