/*
 * Runs a modal lookup on the statement in Query and hands back a field of the row the user
 * accepts. Open binds the word parameter if it is in use, opens the query and shows the window;
 * search() binds the typed text again and reopens it. A title click rewrites the statement's order
 * and reopens the query through the grid's data source. The caller has to set the statement,
 * WordSearch and ResultField before calling Open.
 */
#include "framework/PesquisaGlobal.h"

#include "framework/LookupSql.h"
#include "platform/SilentAbort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace orbelan::framework {

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

namespace {

QRadioButton* radio(QWidget* parent, const char* name, const QString& caption, const QString& hint)
{
    auto* button = new QRadioButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget* parent) : LookupDialog("F_PesquisaGlobal", QSize(426, 336), parent)
{
    auto* panel = new QHBoxLayout(Panel1);
    panel->addWidget(new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1));
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    panel->addWidget(Word_Search);
    auto* B_Pesquisa = new QToolButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setText(QStringLiteral("&Pesquisar"));
    panel->addWidget(B_Pesquisa);
    RadioButton1 = radio(Panel1, "RadioButton1", QStringLiteral("Conteúdo"),
                         QStringLiteral("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2 = radio(Panel1, "RadioButton2", QStringLiteral("Iniciado por"),
                         QStringLiteral("Considera o início do campo para executar a pesquisa"));
    RadioButton3 = radio(Panel1, "RadioButton3", QStringLiteral("Finalizado por"),
                         QStringLiteral("Considera o final do campo para executar a pesquisa"));
    RadioButton1->setChecked(true);
    panel->addWidget(RadioButton1);
    panel->addWidget(RadioButton2);
    panel->addWidget(RadioButton3);

    ui::guardedConnect(B_Pesquisa, &QToolButton::clicked, this, [this] { search(); });
    ui::guardedConnect(DBGrid1, &ui::DataGrid::titleClicked, this,
                       [this](int column) { OrdenaPelaColuna(*DBGrid1, column); });
}

db::Value TF_PesquisaGlobal::Open()
{
    // Lives until the function ends, so the return value is read from the row before the query is
    // closed, and an exception closes it too.
    ClosesQuery closes{Query};

    setSearchKeyEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The parameter needs a value before the first opening. The box was just cleared, so the
        // pattern is "%%" or, in the other two modes, "%". The mode chosen last time stays.
        bindWordSearch();
    }
    Query.close();
    Query.open();
    if (!runModal())
        return {};
    // Replaced on acceptance only; after a cancel GetResults still gives the row accepted before.
    Results.clear();
    for (int i = 0; i < Query.fieldCount(); ++i)
        Results.push_back(Query.field(i).value());
    return Query.field(ResultField - 1).value();
}

db::Value TF_PesquisaGlobal::GetResults(int index) const
{
    // An index of 0, or one past the last field, makes at() throw std::out_of_range, as does a
    // call before a row was accepted.
    return Results.at(index - 1);
}

void TF_PesquisaGlobal::bindWordSearch()
{
    // Typing " ana " gives "%ANA%", "ANA%" or "%ANA" by mode. The first radio button is the
    // default and needs no test of its own.
    const std::string text = Word_Search->text().trimmed().toUpper().toStdString();
    std::string value = "%" + text + "%";
    if (RadioButton2->isChecked())
        value = text + "%";
    else if (RadioButton3->isChecked())
        value = "%" + text;
    Query.paramByName("WordSearch").setText(value);
}

void TF_PesquisaGlobal::search()
{
    bindWordSearch();
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::OrdenaPelaColuna(ui::DataGrid& Grid, int Column)
{
    // The query comes from the grid passed in, not from the member Query, so the method works on
    // whatever grid it is given.
    db::Query& query = Grid.dataSource()->query();
    ui::WaitCursor wait;
    const std::string kept = query.sql().text();
    query.sql().setText(columnSortedText(kept, Grid.fieldAt(Column)->name()));
    try {
        query.close();
        query.open();
    } catch (const std::exception&) {
        ui::showMessage(QStringLiteral("Erro no filtro!"), ui::MessageKind::Error);
        // Reopening the old text brings the rows back before the abort. If that fails as well, its
        // exception leaves in place of SilentAbort.
        query.sql().setText(kept);
        query.close();
        query.open();
        throw SilentAbort();
    }
}

} // namespace orbelan::framework
