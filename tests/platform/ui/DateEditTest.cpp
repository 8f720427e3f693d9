/*
 * Drives date boxes by simulated keys and checks the text, the date, the focus and the messages
 * the user would get. A window template holds either box type, sends error messages to a list
 * while it lives, and types a text followed by Tab. Typed cases go through that path in three
 * languages; other tests open the calendar popup, and the last one binds the box to a field that
 * counts writes. A refused date shows up as three things together: a message, the focus still on
 * the box, and no date.
 */
#include "platform/ui/DateEdit.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Language.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDialog>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbelan::ui;

namespace {

// A window with a date box showing 18/02/2026 and a control after it; the
// messages the user would read are kept.
template <class Box>
class Window : public QDialog {
public:
    // By the time this body runs, the error handler below is already installed. The wait at the
    // end matters because QApplication::focusWidget() reports a control of this window only once
    // the window is active.
    Window()
    {
        auto* layout = new QVBoxLayout(this);
        box = new Box(this);
        next = new QLineEdit(this);
        layout->addWidget(box);
        layout->addWidget(next);
        box->setDate(QDate(2026, 2, 18));
        show();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }
    // The handler captures this window, so it is put back here, before the message list and then
    // the child widgets are destroyed.
    ~Window() override { setErrorHandler(previous); }

    // Types `keys` over the box's whole text, then Tab.
    void typeAndLeave(const char* keys)
    {
        box->setFocus();
        // Selecting the whole text makes the first key replace it. That is also how "\b" empties
        // the box: one Backspace deletes the selection.
        box->selectAll();
        QTest::keyClicks(box, QString::fromUtf8(keys));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    Box* box;
    QLineEdit* next;
    QStringList messages;
    // Declared after the message list because members are initialised in that order, so the list
    // exists before a handler that appends to it is installed.
    ErrorHandler previous =
        setErrorHandler([this](const std::exception& error) { messages << QString::fromUtf8(error.what()); });
};

// One text typed in one language and what must be seen after Tab. The keys, the shown text and the
// message are UTF-8.
struct TypedCase {
    const char* name;
    const char* keys;
    Language language;
    const char* shown;   // the box's text as the user sees it after Tab
    QDate date;          // null: none
    const char* message; // empty: the focus moves on
};

void PrintTo(const TypedCase& c, std::ostream* os)
{
    *os << c.name;
}

class TypedDate : public ::testing::TestWithParam<TypedCase> {
protected:
    // The active language outlives a test, so a Spanish or English case must not leave it set for
    // the next one.
    void TearDown() override { languageDispatcher().setActiveLanguage(Language::Portuguese); }
};

// A date that exists is shown as dates are; one that does not, or lacks a
// part, stays as typed with the focus, and the user reads why.
TEST_P(TypedDate, LeavingKeepsWhatWasTypedUnlessItIsADate)
{
    const TypedCase& c = GetParam();
    // Set before the window is built, so the box is both created and left under the case's
    // language.
    languageDispatcher().setActiveLanguage(c.language);
    Window<DateEdit> window;
    window.typeAndLeave(c.keys);
    EXPECT_EQ(window.box->displayText(), QString::fromUtf8(c.shown));
    EXPECT_EQ(window.box->date(), c.date);
    // An empty message means the text is accepted. This one flag then decides both whether a
    // message is expected and which control must have the focus.
    const bool refused = *c.message != '\0';
    EXPECT_EQ(window.messages, refused ? QStringList{QString::fromUtf8(c.message)} : QStringList{});
    EXPECT_EQ(QApplication::focusWidget(), refused ? static_cast<QWidget*>(window.box) : window.next);
}

// Blanks in the shown text are places not yet filled: "1802202" fills seven of eight digits and
// shows "18/02/202 ", while the message quotes it without the trailing blank. In "3/2/2026" the
// typed slashes end the one-digit parts, giving 03/02/2026. An emptied box has a null date too,
// but is no error.
INSTANTIATE_TEST_SUITE_P(
    DateEdit, TypedDate,
    ::testing::Values(
        TypedCase{"DayTheMonthLacks", "31022026", Language::Portuguese, "31/02/2026", {},
                  "\"31/02/2026\" não é uma data válida. Digite dia, mês e ano: dd/mm/aaaa."},
        TypedCase{"DayTheMonthLacksInSpanish", "31022026", Language::Spanish, "31/02/2026", {},
                  "\"31/02/2026\" no es una fecha válida. Escriba día, mes y año: dd/mm/aaaa."},
        TypedCase{"YearIncomplete", "1802202", Language::Portuguese, "18/02/202 ", {},
                  "\"18/02/202\" não é uma data válida. Digite dia, mês e ano: dd/mm/aaaa."},
        TypedCase{"MonthMissing", "31", Language::English, "31/  /    ", {},
                  "\"31/  /\" is not a valid date. Type day, month and year: dd/mm/yyyy."},
        TypedCase{"LeapDay", "29022024", Language::Portuguese, "29/02/2024", QDate(2024, 2, 29), ""},
        TypedCase{"DayAndMonthOfOneDigit", "3/2/2026", Language::Portuguese, "03/02/2026", QDate(2026, 2, 3), ""},
        TypedCase{"Emptied", "\b", Language::Portuguese, "  /  /    ", {}, ""}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// Alt+Down opens the calendar on the box's date; the date chosen there is
// the box's.
TEST(DateEdit, TheCalendarShowsAndSetsTheDate)
{
    Window<DateEdit> window;
    window.box->setFocus();
    QTest::keyClick(window.box, Qt::Key_Down, Qt::AltModifier);
    // The calendar lives inside a popup, so it is looked up from the active popup; with no popup
    // the pointer is null and the assertion below ends the test.
    auto* calendar = QApplication::activePopupWidget()
        ? QApplication::activePopupWidget()->findChild<QCalendarWidget*>()
        : nullptr;
    ASSERT_NE(calendar, nullptr) << "no calendar opened";
    EXPECT_EQ(calendar->selectedDate(), QDate(2026, 2, 18));
    // Keys go to the calendar's inner focus widget when there is one, since that child handles
    // them. Right moves from the 18th to the 19th, and Return takes that day and closes the popup.
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Right);
    QTest::keyClick(calendar->focusWidget() ? calendar->focusWidget() : calendar, Qt::Key_Return);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(window.box->date(), QDate(2026, 2, 19));
    EXPECT_EQ(window.box->displayText(), QStringLiteral("19/02/2026"));
}

TEST(DateEdit, AReadOnlyBoxOpensNoCalendar)
{
    Window<DateEdit> window;
    window.box->setReadOnly(true);
    window.box->setFocus();
    QTest::keyClick(window.box, Qt::Key_F4);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(window.box->date(), QDate(2026, 2, 18));
}

// Over a date field: a date that does not exist is never written, a date
// that exists is, and an emptied box writes NULL.
TEST(DataDateEdit, WritesOnlyDatesThatExist)
{
    Window<DataDateEdit> window;
    // Differs from the 18/02/2026 the window starts with, so seeing 01/01/2000 after the bind
    // proves that the box loaded the field's value.
    QDate written(2000, 1, 1);
    bool writtenNull = false;
    int writes = 0;
    // A field kept in the test's own variables through references, so the test can read what the
    // box wrote without asking the field. Writes by text are ignored; setValue is the path that
    // counts.
    class Field : public FieldLink {
    public:
        Field(QDate& value, bool& null, int& writes) : value_(value), null_(null), writes_(writes) {}
        QString fieldName() const override { return QStringLiteral("DATA"); }
        bool isNull() const override { return null_; }
        QString text() const override { return value_.toString(QStringLiteral("dd/MM/yyyy")); }
        void setText(const QString&) override {}
        QString displayText() const override { return text(); }
        QVariant value() const override { return null_ ? QVariant() : QVariant(value_); }
        void setDisplayName(const QString&) override {}
        void setValue(const QVariant& value) override
        {
            ++writes_;
            // A null value sets the flag and leaves the last date untouched, so emptying the box
            // is checked through the flag and not through the date.
            null_ = value.isNull();
            if (!null_)
                value_ = value.toDate();
        }

    private:
        QDate& value_;
        bool& null_;
        int& writes_;
    };
    window.box->bind(new Field(written, writtenNull, writes));
    EXPECT_EQ(window.box->displayText(), QStringLiteral("01/01/2000"));

    window.typeAndLeave("31022026");
    // Zero also shows that binding the field did not write to it.
    EXPECT_EQ(writes, 0) << "a date that does not exist was written";
    EXPECT_EQ(window.messages.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), window.box);

    window.typeAndLeave("28022026");
    EXPECT_EQ(written, QDate(2026, 2, 28));
    window.typeAndLeave("\b");
    EXPECT_TRUE(writtenNull);
    // Still the one message from 31/02/2026: neither the valid date nor the emptied box added
    // another.
    EXPECT_EQ(window.messages.size(), 1);
}

} // namespace
