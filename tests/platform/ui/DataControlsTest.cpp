/*
 * Tests the controls that show and edit one field each, using a field held in memory and a real
 * window. Data goes both ways: a field's changed signal makes its control show the value, and
 * leaving the control, clicking it or calling writePending on the field writes the user's input
 * back. The fixture collects errors reported through the error handler, while errors during
 * writePending reach the caller. Tests about focus need the window shown and active before they
 * move it.
 */
#include "platform/ui/DataControls.h"
#include "platform/ui/ErrorGuard.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orbelan::ui;

namespace {

// A field held in memory; it can be told to refuse what is written.
class MemoryField : public FieldLink {
public:
    // Without an argument the value is an invalid QVariant, which isNull() reports as null.
    explicit MemoryField(QVariant value = {}) : value_(std::move(value)) {}

    QString fieldName() const override { return QStringLiteral("CAMPO"); }
    bool isNull() const override { return value_.isNull(); }
    QString text() const override { return value_.toString(); }
    // Goes through setValue so that writes made as text are counted and can be refused too.
    void setText(const QString& text) override { setValue(text); }
    QString displayText() const override { return shownAs.isEmpty() ? text() : shownAs.arg(text()); }
    QVariant value() const override { return value_; }
    void setDisplayName(const QString& name) override { displayName = name; }
    void setValue(const QVariant& value) override
    {
        // Counted before the refusal, so writes tells the attempts and not the successes.
        ++writes;
        // Throwing here leaves the old value in place and sends no changed signal, so the control
        // itself has to return to the field's value where it should.
        if (refuse)
            throw std::runtime_error("valor inválido");
        value_ = value;
        emit changed();
    }
    // The dataset moved to a row holding `value`.
    void moveTo(const QVariant& value)
    {
        // Sets the value directly: a move to another row is no write by the user, so it is neither
        // counted nor refused.
        value_ = value;
        emit changed();
    }

    int writes = 0;
    bool refuse = false;
    QString displayName;
    // How the value is shown outside editing ("%1 kg"); empty: as its text.
    QString shownAs;

private:
    QVariant value_;
};

class DataControlsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The handler captures this fixture, so TearDown has to put the previous one back before
        // the fixture is destroyed.
        previous_ = setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
        // The window owns the layout through the parent argument, and add() relies on it being
        // there.
        new QVBoxLayout(&window);
    }
    void TearDown() override { setErrorHandler(previous_); }

    template <class Control>
    Control* add(MemoryField* field)
    {
        // The control is a child of the window and is destroyed with it; tests keep the returned
        // pointer without deleting it.
        auto* control = new Control(&window);
        window.layout()->addWidget(control);
        control->bind(field);
        return control;
    }
    void showWindow()
    {
        window.show();
        // Qt gives the keyboard focus only to widgets of the active window; without this the focus
        // changes in the tests would not reach the controls.
        QApplication::setActiveWindow(&window);
    }

    QWidget window;
    std::vector<std::string> handled;

private:
    ErrorHandler previous_;
};

TEST_F(DataControlsTest, EditShowsTheFieldAndWritesWhatTheUserTypedOnExit)
{
    auto* field = new MemoryField(QStringLiteral("Presunto"));
    auto* edit = add<DataEdit>(field);
    auto* other = new QLineEdit(&window);
    showWindow();
    EXPECT_EQ(edit->text(), QStringLiteral("Presunto"));

    // Focus enters and leaves without a key pressed. A write here would mark an untouched record
    // as changed.
    edit->setFocus();
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->writes, 0) << "nothing typed, nothing written";

    // Unlike Tab, a plain setFocus() selects nothing, so the typed " cru" is added at the end of
    // "Presunto".
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral(" cru"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->value(), QStringLiteral("Presunto cru"));

    field->moveTo(QStringLiteral("Bacon"));
    EXPECT_EQ(edit->text(), QStringLiteral("Bacon"));
}

TEST_F(DataControlsTest, EditShowsTheDisplayTextExceptWhileBeingEdited)
{
    auto* field = new MemoryField(QStringLiteral("1,5"));
    field->shownAs = QStringLiteral("%1 kg");
    auto* edit = add<DataEdit>(field);
    auto* other = new QLineEdit(&window);
    showWindow();
    // The edit must be without the focus to show the display text, so the focus is put elsewhere
    // first.
    other->setFocus();
    EXPECT_EQ(edit->text(), QStringLiteral("1,5 kg"));

    // Entering swaps "1,5 kg" for the plain "1,5", so that the unit is neither edited nor written
    // back to the field.
    edit->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1,5")) << "Tab selects the text to type over";
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(edit->text(), QStringLiteral("1,5 kg"));
    EXPECT_EQ(field->writes, 0) << "showing the plain text is no change";

    edit->setFocus(Qt::TabFocusReason);
    // Tab selected the old text, so typing replaces it. The field receives "2,25", and on leaving
    // the edit shows it again with its unit.
    QTest::keyClicks(edit, QStringLiteral("2,25"));
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->value(), QStringLiteral("2,25"));
    EXPECT_EQ(edit->text(), QStringLiteral("2,25 kg"));
}

TEST_F(DataControlsTest, ARefusedValueKeepsTheFocusAndReachesTheErrorHandler)
{
    auto* field = new MemoryField(QStringLiteral("1"));
    auto* edit = add<DataEdit>(field);
    auto* other = new QLineEdit(&window);
    showWindow();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("x"));
    // Set after the typing, so the refusal meets the write made when the focus leaves.
    field->refuse = true;
    other->setFocus(Qt::TabFocusReason);
    // Exactly one error: giving the focus back to the edit must not try the write again.
    EXPECT_EQ(handled, (std::vector<std::string>{"valor inválido"}));
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(DataControlsTest, PostWritesWhatTheFocusedControlsStillHold)
{
    auto* editField = new MemoryField(QStringLiteral("a"));
    auto* memoField = new MemoryField(QStringLiteral("linha"));
    auto* edit = add<DataEdit>(editField);
    auto* memo = add<DataMemo>(memoField);
    showWindow();
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("b"));
    // The memo gets its text from code and does not have the focus at this point; writePending has
    // to pick the text up all the same.
    memo->setPlainText(QStringLiteral("uma\nduas"));

    // Stands for what happens before a record is posted: the field asks its control for input not
    // yet written, without waiting for the focus to leave.
    editField->writePending();
    memoField->writePending();
    EXPECT_EQ(editField->value(), QStringLiteral("ab"));
    EXPECT_EQ(memoField->value(), QStringLiteral("uma\nduas"));

    editField->refuse = true;
    QTest::keyClicks(edit, QStringLiteral("c"));
    // The error goes to the caller and not to the error handler, so that posting can stop.
    EXPECT_THROW(editField->writePending(), std::runtime_error) << "the poster sees the error";
}

TEST_F(DataControlsTest, CheckBoxCustomStoredValues)
{
    // Stored values are a list separated by semicolons and match whole entries without regard to
    // case: "s" and "Sim" check the box. A value in neither list, like "x", and a null leave it
    // unchecked.
    const std::pair<QVariant, bool> cases[] = {
        {QStringLiteral("S"), true}, {QStringLiteral("s"), true},  {QStringLiteral("Sim"), true},
        {QStringLiteral("N"), false}, {QStringLiteral("x"), false}, {QVariant(), false},
    };
    auto* field = new MemoryField;
    auto* check = add<DataCheckBox>(field);
    check->setStoredValues(QStringLiteral("S;Sim"), QStringLiteral("N"));
    for (const auto& [value, checked] : cases) {
        field->moveTo(value);
        EXPECT_EQ(check->isChecked(), checked) << value.toString().toStdString();
    }
    field->moveTo(QStringLiteral("N"));
    // A click writes the first entry of the list, so checking gives "S" and not "Sim".
    check->click();
    EXPECT_EQ(field->value(), QStringLiteral("S"));
    check->click();
    EXPECT_EQ(field->value(), QStringLiteral("N"));

    // The field holds "N" and the click checks the box, but the write fails, so the box must go
    // back to unchecked or it would show a value the field does not have.
    field->refuse = true;
    check->click();
    EXPECT_FALSE(check->isChecked()) << "shows the field again";
    EXPECT_EQ(handled.size(), 1u);
}

TEST_F(DataControlsTest, RadioGroupMapsItemsToCodes)
{
    auto* field = new MemoryField;
    auto* group = add<DataRadioGroup>(field);
    group->setItems({QStringLiteral("Compra"), QStringLiteral("Venda"), QStringLiteral("Ambos")}, 2);
    // Two codes for three items: the third has none, so its own text "Ambos" serves as its code.
    group->setValues({QStringLiteral("C"), QStringLiteral("V")});
    // The order matters: "X" follows a selected item, and so does the null. Both must clear the
    // selection and not merely leave it alone.
    const std::pair<QVariant, int> cases[] = {
        {QStringLiteral("V"), 1}, {QStringLiteral("Ambos"), 2}, {QStringLiteral("X"), -1},
        {QStringLiteral("C"), 0}, {QVariant(), -1},
    };
    for (const auto& [value, index] : cases) {
        field->moveTo(value);
        EXPECT_EQ(group->itemIndex(), index) << value.toString().toStdString();
    }
    int clicked = -1;
    QObject::connect(group, &DataRadioGroup::itemClicked, [&](int i) { clicked = i; });
    // Button 1 is "Venda". The click has to write its code "V" and also report the index through
    // itemClicked.
    group->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(field->value(), QStringLiteral("V"));
    EXPECT_EQ(clicked, 1);
}

// Rows of a list of units: key, name.
void fillUnits(QStandardItemModel& list, std::initializer_list<std::pair<int, const char*>> units)
{
    for (const auto& [key, name] : units) {
        // The key is set as a number under DisplayRole; building the item from a string would make
        // it text. appendRow hands both items to the model, which deletes them.
        auto* keyItem = new QStandardItem;
        keyItem->setData(key, Qt::DisplayRole);
        list.appendRow({keyItem, new QStandardItem(QString::fromUtf8(name))});
    }
}

TEST_F(DataControlsTest, LookupComboShowsTheListTextOfTheKey)
{
    QStandardItemModel list(0, 2);
    fillUnits(list, {{1, "Quilo"}, {2, "Peça"}, {3, "Caixa"}});
    // The combo keeps this proxy as its model throughout, so replacing the source further down
    // resets the list under it as a reopened query would.
    QSortFilterProxyModel shown;
    shown.setSourceModel(&list);
    auto* field = new MemoryField(2.0); // a number column comes as a double
    auto* combo = add<DataLookupCombo>(field);
    // The numbers are the key column and the name column of the list, counted from 0.
    combo->setListSource(&shown, 0, 1);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Peça"));

    // A null and a key missing from the list, 7 here, both leave nothing selected, so no wrong
    // name is shown.
    field->moveTo(QVariant());
    EXPECT_EQ(combo->currentIndex(), -1);
    field->moveTo(7);
    EXPECT_EQ(combo->currentIndex(), -1);

    combo->setCurrentIndex(2);
    // setCurrentIndex is a change from code. Qt emits activated when the user picks an item, so
    // the test emits it to trigger the write. Row 2 holds key 3.
    emit combo->activated(2);
    EXPECT_EQ(field->value(), QVariant(3));

    // The list read again in another order (a reopened query resets its model).
    QStandardItemModel again(0, 2);
    // Caixa moves from row 2 to row 1. The combo has to search for key 3 again; keeping the old
    // row would show Peça.
    fillUnits(again, {{1, "Quilo"}, {3, "Caixa"}, {2, "Peça"}});
    shown.setSourceModel(&again);
    EXPECT_EQ(combo->currentText(), QStringLiteral("Caixa"));
}

// A list like a query's: no columns while closed; once read again, its rows
// come only as a view asks for them. Key, name.
class QueryLikeList : public QAbstractTableModel {
public:
    void readAgain()
    {
        // A reset, because the columns change from 0 to 2. The rows start at 0 again and are
        // announced later by fetchMore.
        beginResetModel();
        open_ = true;
        rows_ = 0;
        endResetModel();
    }
    // A table has no rows below its cells, hence 0 for a valid parent.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() || !open_ ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        // Keys follow the rows: row 0 has key 1, row 2 has key 3.
        return index.column() == 0 ? QVariant(index.row() + 1) : QVariant(names_.at(index.row()));
    }
    bool canFetchMore(const QModelIndex& parent) const override
    {
        return !parent.isValid() && open_ && rows_ < names_.size();
    }
    void fetchMore(const QModelIndex& parent) override
    {
        // With all rows fetched, the insertion below would run from 3 to 2, a range that
        // beginInsertRows does not accept.
        if (!canFetchMore(parent))
            return;
        beginInsertRows({}, rows_, static_cast<int>(names_.size()) - 1);
        // The count changes between the begin and end calls, as Qt requires, so that views see the
        // rows exactly when they are announced.
        rows_ = static_cast<int>(names_.size());
        endInsertRows();
    }

private:
    const QStringList names_{QStringLiteral("Congelado"), QStringLiteral("Resfriado"), QStringLiteral("Ambiente")};
    bool open_ = false;
    int rows_ = 0;
};

TEST_F(DataControlsTest, LookupComboReadAgainOpensWithItsItemsVisible)
{
    QueryLikeList list;
    auto* combo = add<DataLookupCombo>(new MemoryField);
    combo->setListSource(&list, 0, 1);
    // The list is read only after the combo was given it, so the combo first meets a model without
    // columns and must set itself up again on the reset.
    list.readAgain();
    showWindow();
    combo->showPopup();
    QAbstractItemView* items = combo->view();
    ASSERT_TRUE(items->isVisible());
    // Three items show that opening the popup made the model fetch its rows; right after the reset
    // it had none.
    EXPECT_EQ(combo->count(), 3);
    EXPECT_GT(items->visualRect(list.index(0, 1)).height(), 0) << "the popup shows the names";
    // The popup must be sized after the rows have arrived. Sized for the empty list, it would be
    // too low for the three items.
    EXPECT_GE(items->height(), 3 * items->sizeHintForRow(0)) << "every item shows";
    combo->hidePopup();
}

// A label names the field of its edit, also through a compound control that
// passes its focus on to the edit; an unlabelled field keeps no name.
TEST_F(DataControlsTest, LabelsNameTheFieldsOfTheirControls)
{
    auto* direct = new MemoryField;
    auto* inside = new MemoryField;
    auto* unlabelled = new MemoryField;
    auto* edit = add<DataEdit>(direct);
    auto* compound = new QWidget(&window);
    auto* code = new DataEdit(compound);
    code->bind(inside);
    // The label's buddy is the outer widget, which is not bound to a field. Its focus proxy is the
    // way from there to the edit that is.
    compound->setFocusProxy(code);
    add<DataEdit>(unlabelled);
    (new QLabel(QStringLiteral("&Descrição"), &window))->setBuddy(edit);
    (new QLabel(QStringLiteral("Família"), &window))->setBuddy(compound);
    nameFieldsByTheirLabels(window);
    // The ampersand marks the shortcut key in the label and must not become part of the field's
    // name.
    EXPECT_EQ(direct->displayName, QStringLiteral("Descrição"));
    EXPECT_EQ(inside->displayName, QStringLiteral("Família"));
    EXPECT_EQ(unlabelled->displayName, QString());
}

TEST_F(DataControlsTest, SpinAndDateEditsWriteTypedValues)
{
    auto* number = new MemoryField(12.0);
    auto* date = new MemoryField;
    auto* spin = add<DataSpinEdit>(number);
    auto* dateEdit = add<DataDateEdit>(date);
    EXPECT_EQ(spin->value(), 12.0);
    EXPECT_TRUE(dateEdit->isNull());
    EXPECT_EQ(dateEdit->displayText(), QStringLiteral("  /  /    ")) << "the empty mask";

    // Setting the values from code leaves them in the controls; the fields receive them at
    // writePending.
    spin->setValue(15);
    dateEdit->setDate(QDate(2024, 2, 29));
    number->writePending();
    date->writePending();
    EXPECT_EQ(number->value(), QVariant(15.0));
    EXPECT_EQ(date->value(), QVariant(QDate(2024, 2, 29)));
    EXPECT_EQ(dateEdit->text(), QStringLiteral("29/02/2024"));

    // Clearing the date must write a null to the field, not some earliest or current date.
    dateEdit->setNull();
    date->writePending();
    EXPECT_TRUE(date->isNull());
}

// A key may be an int in a list and a double in a field, so 2 and 2.0 must be the same. Text is
// compared with regard to case, and a null equals another null but not 0, although converting it
// to a number would give 0.
TEST(SameValue, NumbersByValueTheRestByText)
{
    struct Case {
        QVariant a, b;
        bool same;
    };
    const Case cases[] = {
        {2, 2.0, true},         {QVariant(qlonglong(5)), 5.0, true}, {2, 3, false},
        {QString("2"), 2, true}, {QVariant(), QVariant(), true},       {QVariant(), 0, false},
        {QString("a"), QString("A"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sameValue(c.a, c.b), c.same) << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
}

} // namespace
