/*
 * Runs a list window: a grid over MainTable with buttons to create, change, delete, filter and
 * print. Showing the window reads the user's rights, keeps the unfiltered statement and opens the
 * table; a data source then watches it and switches the row buttons. Filters are built from that
 * kept statement together with the last criteria, order and extra condition, and a title click
 * records its field as the order for the next filter. AtualizaValueFields uses the same statement
 * to read one row again without reopening the list.
 */
#include "framework/C_EntryGrid2.h"

#include "framework/FiltroGlobal.h"
#include "framework/Listing.h"
#include "framework/MarkerSort.h"
#include "framework/MenuItem.h"
#include "framework/Rights.h"
#include "framework/TitleSort.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace orbelan::framework {

namespace {

// Sorts the query behind the grid's column; returns that query.
db::Query& sortByTitle(ui::DataGrid& grid, int column, TitleOrder order)
{
    ui::WaitCursor wait;
    // The column must have a field, as it is used without a test. The query is taken from the
    // field itself, not from the grid's source.
    const db::Field& field = *grid.fieldAt(column);
    db::Query& query = field.query();
    query.sql().setText(titleSortedText(query.sql().text(), field.name(), order));
    query.open();
    return query;
}

// The returned function refers to the grid, so it must not outlive it. A column without a field
// gives Unknown.
std::function<db::FieldType(int)> fieldTypes(const ui::DataGrid& grid)
{
    return [&grid](int column) {
        const db::Field* field = grid.fieldAt(column);
        return field ? field->type() : db::FieldType::Unknown;
    };
}

} // namespace

TF_EntryGrid2::TF_EntryGrid2(QWidget* parent) : TF_Global_Form5(parent)
{
    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = ToolBar1->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                   QStringLiteral("Altera o registro corrente"));
    B_Exclui = ToolBar1->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                   QStringLiteral("Exclui o registro corrente"));
    ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprime relatório de conferência"));
    // Nothing in this class enables it again; a window that can print its list must do so.
    B_Print->setEnabled(false);
    ToolBar1->addDivider(QStringLiteral("ToolButton2"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a tela"));

    addListWindowMenu(*this, {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair},
                      {PopupMenu1, Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1});
    Permisses1 = addMenuItem(*PopupMenu1, "Permisses1", QStringLiteral("Permissões"), {});
    // With the menu's actions also on the window, their shortcuts work while the menu is closed.
    addActions(PopupMenu1->actions());

    ui::guardedConnect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    // Enabled only while the list has a row (an edit of none would insert one).
    ui::guardedConnect(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    ui::guardedConnect(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    ui::guardedConnect(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    ui::guardedConnect(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    new ui::EnterNavigator(
        *this, ui::EnterRule{ui::EnterRule::InGrid::NextControl, ui::EnterRule::InMemo::NextControl, true});
}

// MainTable must be set before the window is shown. MainTableFiltro defaults to it and differs
// only when a window sets another query to filter.
void TF_EntryGrid2::FormShow()
{
    if (!MainTableFiltro)
        MainTableFiltro = MainTable;
    SQL_INICIAL_Filtro = MainTableFiltro->sql().text();
    const UserRights rights = readUserRights(db::Database::named("Data_Base"));
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    B_Novo->setEnabled(!NO_Insert);
    // Without the right to update, the button stays usable for viewing and only its caption
    // changes.
    B_Altera->setText(NO_Update ? QStringLiteral("&Visualiza") : QStringLiteral("&Altera"));
    Novo1->setEnabled(B_Novo->isEnabled());
    // The watch is in place before the open, so the changes the open brings reach the buttons. The
    // direct call covers a table that was already open.
    watchMainTable();
    enableRowActions();
    if (!MainTable->active()) {
        const ui::WaitCursor wait;
        MainTable->open();
    }
}

// Does nothing while the source already watches MainTable, so repeated shows add no second
// connection; another table replaces the source.
void TF_EntryGrid2::watchMainTable()
{
    if (mainRows_ && &mainRows_->query() == MainTable)
        return;
    delete mainRows_;
    mainRows_ = new ui::DataSource(*MainTable, this);
    connect(mainRows_, &ui::DataSource::changed, this, &TF_EntryGrid2::enableRowActions);
}

// The menu item may be null, the button may not. These actions follow only the presence of a row,
// not the user's rights.
void TF_EntryGrid2::addRowAction(QToolButton* button, QAction* menuItem)
{
    rowActions_.emplace_back(button, menuItem);
    enableRowActions();
}

void TF_EntryGrid2::enableRowActions()
{
    // Set from the rows and rights, not read back from the buttons: while
    // the window itself is disabled (a refresh) they read disabled.
    const bool row = MainTable && MainTable->active() && !MainTable->isEmpty();
    B_Altera->setEnabled(row);
    Altera1->setEnabled(row);
    B_Exclui->setEnabled(row && !NO_Delete);
    Exclui1->setEnabled(row && !NO_Delete);
    for (const auto& [button, menuItem] : rowActions_) {
        button->setEnabled(row);
        if (menuItem)
            menuItem->setEnabled(row);
    }
}

void TF_EntryGrid2::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // Qt does not support exceptions leaving an event handler, so FormShow runs under the guard.
    ui::guard([this] { FormShow(); });
}

void TF_EntryGrid2::keyPressEvent(QKeyEvent* event)
{
    // Accepting Esc here keeps it from the base class and from the parent widgets.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

void TF_EntryGrid2::B_FiltroClick()
{
    // Passes on the last hidden condition, so a filter chosen by the user still keeps within it.
    filter(ULTIMA_CONDICAO_EXTRA, false);
}

void TF_EntryGrid2::AplicaFiltro(const std::string& Condicao)
{
    filter(Condicao, true);
}

// Starts from SQL_INICIAL_Filtro each time, not from the current text, so successive filters
// replace one another and do not pile up.
void TF_EntryGrid2::filter(const std::string& extraCondition, bool hidden)
{
    db::Query& filtered = *MainTableFiltro;
    const std::string kept = filtered.sql().text();
    TF_FiltroGlobal dialog;
    dialog.SQL_MAINTABLE = SQL_INICIAL_Filtro;
    dialog.MemoWhere->setPlainText(QString::fromStdString(ULTIMO_CRITERIO_Filtro));
    dialog.CONDICAO_EXTRA = QString::fromStdString(extraCondition);
    dialog.setOrderCommaText(QString::fromStdString(ULTIMO_ORDER_BY_Filtro));
    const std::string statement = dialog.Filtro(filtered, hidden);
    // The same statement, letter case aside: nothing is stored or reloaded.
    if (QString::fromStdString(statement).compare(QString::fromStdString(kept), Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = dialog.MemoWhere->toPlainText().toStdString();
    ULTIMO_ORDER_BY_Filtro = dialog.orderCommaText().toStdString();
    // Only a hidden filter sets the extra condition; the visible one was given the stored value.
    if (hidden)
        ULTIMA_CONDICAO_EXTRA = extraCondition;
    ui::WaitCursor wait;
    // The order matters: the new text comes first, then the values for its parameters, then the
    // open. A value whose name is not among the query's parameters is skipped.
    filtered.sql().setText(statement);
    for (const FilterParameter& parameter : dialog.ParametersValues)
        if (db::Param* param = filtered.params().find(parameter.name))
            param->setValue(parameter.value);
    filtered.open();
}

// Uses the first grid that is set, in the order Grid, cxGridTV, cxGridBandTV; with none of them
// nothing is printed.
void TF_EntryGrid2::B_PrintClick()
{
    const QString title = QStringLiteral("Listagem ") + windowTitle();
    if (Grid) {
        TF_Listagem listing;
        listing.CriaRelatorio(*Grid, fieldTypes(*Grid));
        listing.setTitle(title);
        listing.Preview();
    } else if (cxGridTV || cxGridBandTV) {
        const QTableView& view = cxGridTV ? *cxGridTV : *cxGridBandTV;
        // Field types are known only for a DataGrid; another kind of view passes an empty
        // function.
        const auto* grid = qobject_cast<const ui::DataGrid*>(&view);
        TF_Listagem5 listing;
        listing.CriaRelatorio(view, cxGridTV ? GridKind::TableView : GridKind::BandedView,
                              grid ? fieldTypes(*grid) : std::function<db::FieldType(int)>());
        listing.setTitle(title);
        listing.Preview();
    }
}

void TF_EntryGrid2::B_SairClick()
{
    close();
}

void TF_EntryGrid2::OnCliqueTitulo(ui::DataGrid& grid, int column)
{
    const db::Query& query = sortByTitle(grid, column, TitleOrder::Toggle);
    // Only a sort of the filtered query is remembered, and only by its quoted field name, without
    // the direction.
    if (&query == MainTableFiltro)
        ULTIMO_ORDER_BY_Filtro = quotedName(grid.fieldAt(column)->name());
}

// Sorts ascending on every call, where a title click toggles, and leaves the remembered order
// alone.
void OrdenaColuna(ui::DataGrid& grid, int column)
{
    sortByTitle(grid, column, TitleOrder::Ascending);
}

// Reads the current row again by its key and puts the values into MainTable's cached row, without
// reopening the list. pChaveUnica must name a field of both the table and the initial statement.
void TF_EntryGrid2::AtualizaValueFields(const std::string& pChaveUnica)
{
    db::UpdateSql& update = *MainTable->updateObject();
    const std::vector<std::string> keptModify = update.modifySql().lines();
    // Puts the real update statement back on every way out, exceptions included. It refers to
    // keptModify, which is declared earlier and so is destroyed later.
    struct Restore {
        db::UpdateSql& update;
        const std::vector<std::string>& lines;
        ~Restore() { update.modifySql().assign(lines); }
    } restore{update, keptModify};

    db::Query refresh(db::Database::named("Data_Base"));
    // As a subquery, the initial statement can have its own WHERE and still take the key condition
    // outside.
    refresh.sql().setText("SELECT * FROM ( " + SQL_INICIAL_Filtro + " )");
    refresh.sql().add(" WHERE " + pChaveUnica + " = :pChaveUnica");
    db::Params& params = refresh.params();
    // Values are copied by position: with two parameters in the initial statement, 0 and 1 come
    // from MainTable and 2 is the key. MainTable's parameters must therefore keep that statement's
    // order.
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (db::sameName(params[i].name(), "pChaveUnica"))
            params[i].setValue(MainTable->fieldByName(pChaveUnica).value());
        else
            params[i].setValue(MainTable->params()[i].value());
    }
    refresh.open();
    // When the row is no longer found, the cached one stays as it was.
    if (refresh.isEmpty())
        return;
    // Applying the edit now runs this harmless statement in place of the real update, so values
    // just read are not written back to their table.
    update.modifySql().setText("UPDATE DUAL SET DUMMY = DUMMY");
    MainTable->edit();
    // Fields are matched by position, so both queries must return them in the same order.
    for (int i = 0; i < refresh.fieldCount(); ++i)
        MainTable->field(i).setValue(refresh.field(i).value());
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

} // namespace orbelan::framework
