/*
 * Runs a modal search dialog over an SQL statement given by the caller and returns one field of
 * the accepted row. openLookup wraps the statement, opens it, fits the dialog to the requested
 * style and waits for the user. While the dialog is up, a search or a title click rewrites its
 * part of the text in the shared Query and opens it again, so the grid and the final result come
 * from the same query. The settings fixed at construction decide where the search button sits,
 * whether ROWID is hidden and whether a single match is accepted at once.
 */
#include "framework/FieldSearchLookup.h"

#include "platform/SilentAbort.h"
#include "platform/db/Field.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace orbelan::framework {

namespace {

bool isRowid(std::string_view name)
{
    return db::sameName(name, "ROWID");
}

} // namespace

// The body must read settings_, since the settings parameter has already been moved from when it
// runs.
FieldSearchLookup::FieldSearchLookup(const char* objectName, QSize clientSize, Settings settings, QWidget* parent)
    : LookupDialog(objectName, clientSize, parent), settings_(std::move(settings))
{
    auto* panel = new QGridLayout(Panel1);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->addItems(settings_.operators);
    QFont bold = ComboBox2->font();
    bold.setBold(true);
    ComboBox2->setFont(bold);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    RadioMaiuscula = new QRadioButton(QStringLiteral("&Maiúsculas"), Panel1);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    // Radio buttons with the same parent exclude one another, so this start value holds until the
    // user picks another.
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(QStringLiteral("Mi&núsculas"), Panel1);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(QStringLiteral("&Idêntico"), Panel1);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    panel->addWidget(ComboBox1, 0, 0);
    panel->addWidget(ComboBox2, 0, 1);
    panel->addWidget(Word_Search, 0, 2);
    panel->addWidget(RadioMaiuscula, 1, 0);
    panel->addWidget(RadioMinuscula, 1, 1);
    panel->addWidget(RadioIdentico, 1, 2);

    if (settings_.searchInToolBar) {
        searchButton_ = addToolButton("B_Localiza", QStringLiteral("&Localizar"));
        searchButton_->setToolTip(QStringLiteral("Localiza um registro"));
        // Matches the empty search text at the start; from then on textChanged keeps the button
        // enabled only while there is text.
        searchButton_->setEnabled(false);
        connect(Word_Search, &QLineEdit::textChanged, searchButton_,
                [this](const QString& text) { searchButton_->setEnabled(!text.isEmpty()); });
    } else {
        searchButton_ = new QToolButton(Panel1);
        searchButton_->setObjectName(QStringLiteral("B_Pesquisa"));
        searchButton_->setText(QStringLiteral("&Pesquisar"));
        panel->addWidget(searchButton_, 0, 3);
    }
    ui::guardedConnect(searchButton_, &QToolButton::clicked, this, [this] { search(); });
    ui::guardedConnect(DBGrid1, &ui::DataGrid::titleClicked, this, [this](int column) { titleClick(column); });
    // Hooked to the query instead of called once, because search() and titleClick() open it again
    // while the dialog is showing.
    if (settings_.hidesRowid)
        Query.events().afterOpen = [this](db::Query&) { hideRowid(); };
}

db::Value FieldSearchLookup::openLookup(const std::string& sql, int resultField, int defaultField,
                                        int defaultOperator, pgStyle style, std::string_view orderField)
{
    // Closes the query on each way out, exceptions included. The return value is built before this
    // guard is destroyed, so the field is still read from the open query.
    ClosesQuery closes{Query};
    Query.close();
    Query.sql().assign(wrappedLookupLines(sql, orderField));
    // Opened before applyStyle, which fills the field list from the open query's fields.
    Query.open();
    applyStyle(style, defaultField, defaultOperator);
    if (!runModal())
        return {};
    // Positions count from 1 and fields from 0, so resultField 1 reads field 0 of the row the user
    // stopped on.
    return Query.field(resultField - 1).value();
}

Comparison FieldSearchLookup::Predicado(const QString& operador, const QString& valor) const
{
    return lookupComparison(operador.toStdString(), valor.toStdString());
}

void FieldSearchLookup::applyStyle(pgStyle style, int defaultField, int defaultOperator)
{
    const bool wordSearch = style == pgWordSearch;
    searchButton_->setVisible(wordSearch);
    Panel1->setVisible(wordSearch);
    setSearchKeyEnabled(wordSearch);
    // showEvent reads this to choose the focus, so it must be set before the dialog is shown.
    Tag = wordSearch ? 1 : 0;
    if (!wordSearch)
        return;
    fillFieldList();
    // Selected before ROWID is removed, because defaultField counts it. With ROWID, CODIGO and
    // NOME, a defaultField of 3 selects NOME at index 2; removing ROWID then leaves NOME selected
    // at index 1.
    ComboBox1->setCurrentIndex(defaultField - 1);
    ComboBox2->setCurrentIndex(defaultOperator - 1);
    if (settings_.hidesRowid)
        for (int i = ComboBox1->count(); i-- > 0;)
            if (isRowid(ComboBox1->itemText(i).toStdString()))
                ComboBox1->removeItem(i);
}

void FieldSearchLookup::fillFieldList()
{
    // The dialog can be opened again with another statement, whose fields must not be added to the
    // earlier ones.
    ComboBox1->clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        ComboBox1->addItem(QString::fromStdString(Query.field(i).name()));
}

void FieldSearchLookup::hideRowid()
{
    // A statement without a ROWID field is left as it is.
    if (db::Field* rowid = Query.findField("ROWID")) {
        rowid->setVisible(false);
        DBGrid1->setColumnHidden(rowid->index(), true);
    }
}

// Upper is the answer whenever neither of the other two buttons is checked.
LetterCase FieldSearchLookup::letterCase() const
{
    if (RadioMinuscula->isChecked())
        return LetterCase::Lower;
    if (RadioIdentico->isChecked())
        return LetterCase::Identical;
    return LetterCase::Upper;
}

void FieldSearchLookup::search()
{
    ui::WaitCursor wait;
    const SearchCondition condition = searchCondition(ComboBox1->currentText().toStdString(), letterCase(),
                                                      ComboBox2->currentText().toStdString(), Word_Search->text());
    replaceSearchCondition(Query.sql(), condition.line);
    // Set after the condition line is in the text, as that line is what brings the parameter in.
    // The typed value travels only through it.
    Query.paramByName(kSearchParam).setText(condition.value);
    Query.open();
    if (settings_.acceptsSingleRow)
        acceptSingleRow();
}

void FieldSearchLookup::acceptSingleRow()
{
    if (Query.isEmpty())
        return;
    Query.first();
    // Two rows are enough to tell one match from several, so a search with 500 matches stops
    // fetching at the second.
    while (Query.fetchedCount() < 2 && !Query.allFetched())
        Query.fetchMore(1);
    if (Query.fetchedCount() == 1) {
        B_OKClick();
        return;
    }
    // Leaves the dialog open on the first match, so the user can choose among the rows.
    throw SilentAbort();
}

QWidget* FieldSearchLookup::searchArea() const
{
    return settings_.searchInToolBar ? static_cast<QWidget*>(Word_Search) : Panel1;
}

// Changes the order in the text that the last search left in the query, then opens it again.
void FieldSearchLookup::titleClick(int column)
{
    ui::WaitCursor wait;
    replaceLookupOrder(Query.sql(), DBGrid1->fieldAt(column)->name());
    Query.open();
}

void FieldSearchLookup::showEvent(QShowEvent* event)
{
    LookupDialog::showEvent(event);
    // Without the word search there is nothing to type into, so the grid takes the keyboard.
    if (settings_.searchInToolBar && Tag != 1) {
        DBGrid1->setFocus();
        return;
    }
    // isVisibleTo asks about hiding inside the dialog, so it gives false when applyStyle has
    // hidden Panel1, even though Word_Search itself was not hidden.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus();
        // Selects any text kept from an earlier opening, so typing replaces it.
        if (settings_.searchInToolBar)
            Word_Search->selectAll();
    }
}

} // namespace orbelan::framework
