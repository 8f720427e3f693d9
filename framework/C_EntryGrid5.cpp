/*
 * Runs a list window over its own MainTable: showing it opens the kept criteria, reads the user's
 * rights and opens the list, and closing it drops the criteria. The buttons are set again after
 * the query opens, posts or deletes, from the rights flags and the presence of rows, and the menu
 * items copy their state. Filtering goes through a modal dialog that borrows the window's criteria
 * rows and gives them back on OK. Title clicks rewrite the order part of the query's SQL and open
 * it, while printing takes the first grid that is set.
 */
#include "framework/C_EntryGrid5.h"

#include "framework/FiltroGlobal2.h"
#include "framework/Listing.h"
#include "framework/MarkerSort.h"
#include "framework/MenuItem.h"
#include "framework/Rights.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/EnterNavigation.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Language.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

#include <memory>

namespace orbelan::framework {

namespace {

using Caption = ui::TranslatedText;

// Keyed by object name, with the Portuguese, Spanish and English texts in turn. A button and its
// menu item have separate rows, so a new wording has to be entered in both.
constexpr Caption kCaptions[] = {
    {"B_Altera", Caption::Property::Caption, "&Altera", "&Edita", "&Edit"},
    {"Altera1", Caption::Property::Caption, "&Altera", "&Edita", "&Edit"},
    {"B_Exclui", Caption::Property::Caption, "&Exclui", "&Borra", "&Delete"},
    {"Exclui1", Caption::Property::Caption, "&Exclui", "&Borra", "&Delete"},
    {"B_Filtro", Caption::Property::Caption, "&Filtro", "&Filtro", "&Filter"},
    {"Filtro1", Caption::Property::Caption, "&Filtro", "&Filtro", "&Filter"},
    {"B_Localiza", Caption::Property::Caption, "&Localiza", "En&contra", "&Find"},
    {"B_Novo", Caption::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"Novo1", Caption::Property::Caption, "&Novo", "&Nuevo", "&New"},
    {"B_Print", Caption::Property::Caption, "&Imprime", "&Imprime", "&Print"},
    {"Imprime1", Caption::Property::Caption, "&Imprime", "&Imprime", "&Print"},
    {"B_Sair", Caption::Property::Caption, "&Sair", "&Salir", "E&xit"},
    {"Sair1", Caption::Property::Caption, "&Sair", "&Salir", "E&xit"},
};

constexpr ui::TranslatedMessage kMessages[] = {
    {"IDS_0", "Listagem ", "Listado", "Report"},
};

// The order part of the text: cut from the last order marker after the
// first line, the WHERE marker only when the text has none, then the order.
void sortLines(db::SqlLines& sql, std::string_view fieldName, std::string_view direction)
{
    std::vector<std::string> lines = sql.lines();
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (lines[i].find(kClausulaOrderBy) != std::string::npos) {
            lines.resize(i);
            break;
        }
    }
    // The test reads the text as it was before the cut: lines is a copy, and sql changes only at
    // the assign below.
    if (sql.text().find(kClausulaWhere) == std::string::npos)
        lines.emplace_back(kClausulaWhere);
    lines.emplace_back(kClausulaOrderBy);
    std::string order = "ORDER BY " + quotedName(fieldName);
    // No direction leaves the word out, and SQL then sorts ascending.
    if (!direction.empty())
        order += " " + std::string(direction);
    lines.push_back(std::move(order));
    sql.assign(std::move(lines));
}

std::function<db::FieldType(int)> fieldTypes(const QTableView& view)
{
    // Holds the view by reference and looks the model up at call time, so the function must not
    // outlive the view. A column without a field, or a view over another kind of model, gives
    // Unknown.
    return [&view](int column) {
        const auto* model = qobject_cast<const ui::DatasetModel*>(view.model());
        const db::Field* field = model ? model->fieldAt(column) : nullptr;
        return field ? field->type() : db::FieldType::Unknown;
    };
}

} // namespace

TF_EntryGrid5::TF_EntryGrid5(QWidget* parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_EntryGrid5"));
    setWindowTitle(QStringLiteral("EntryGrid5"));

    MainTable.setObjectName("MainTable");
    // Edits stay in the query's cache and are written with the statements of UPD_MainTable, which
    // the subclass fills in.
    MainTable.setCachedUpdates(true);
    MainTable.setUpdateObject(&UPD_MainTable);
    // These three events are the ones that refresh the buttons. Code that changes the rows or the
    // rights in another way has to call Ativa_Desativa_Botoes itself.
    const auto buttons = [this](db::Query&) { Ativa_Desativa_Botoes(); };
    MainTable.events().afterOpen = buttons;
    MainTable.events().afterPost = buttons;
    MainTable.events().afterDelete = buttons;
    Q_Criterio_Filtro2.setObjectName("Q_Criterio_Filtro2");
    prepareCriteriaDataset(Q_Criterio_Filtro2, Upd_Criterio);

    B_Novo = ToolBar1->addButton(QStringLiteral("B_Novo"), QStringLiteral("&Novo"), QStringLiteral("Cria um novo registro"));
    B_Altera = ToolBar1->addButton(QStringLiteral("B_Altera"), QStringLiteral("&Altera"),
                                   QStringLiteral("Altera o registro corrente"));
    B_Exclui = ToolBar1->addButton(QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"),
                                   QStringLiteral("Exclui o registro corrente"));
    ToolBar1->addDivider(QStringLiteral("ToolButton1"));
    B_Localiza = ToolBar1->addButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localiza"),
                                     QStringLiteral("Localiza um registro"));
    B_Pesquisa_Principal = ToolBar1->addButton(QStringLiteral("B_Pesquisa_Principal"), QStringLiteral("&Pesquisa"));
    // Created hidden and without a click handler here; a subclass that wants it shows and connects
    // it.
    B_Pesquisa_Principal->hide();
    B_Filtro = ToolBar1->addButton(QStringLiteral("B_Filtro"), QStringLiteral("&Filtro"), QStringLiteral("Filtra os dados"));
    B_Print = ToolBar1->addButton(QStringLiteral("B_Print"), QStringLiteral("&Imprime"),
                                  QStringLiteral("Imprime relatório de conferência"));
    ToolBar1->addDivider(QStringLiteral("ToolButton2"));
    B_Sair = ToolBar1->addButton(QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));

    // Fills in PopupMenu1 and the menu actions, so it must come after the buttons it is given and
    // before any use of those pointers. B_Localiza is not in the list and gets no menu item.
    addListWindowMenu(*this, {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair},
                      {PopupMenu1, Novo1, Altera1, Exclui1, Filtro1, Imprime1, Sair1});
    // A shortcut works only in a widget that owns the action, so the window takes the menu's
    // actions too.
    addActions(PopupMenu1->actions());

    // The lambdas call the virtual handlers at click time, so an override in a subclass is reached
    // without connecting again.
    ui::guardedConnect(B_Novo, &QToolButton::clicked, this, [this] { B_NovoClick(); });
    ui::guardedConnect(B_Altera, &QToolButton::clicked, this, [this] { B_AlteraClick(); });
    ui::guardedConnect(B_Exclui, &QToolButton::clicked, this, [this] { B_ExcluiClick(); });
    ui::guardedConnect(B_Localiza, &QToolButton::clicked, this, [this] { B_LocalizaClick(); });
    ui::guardedConnect(B_Filtro, &QToolButton::clicked, this, [this] { B_FiltroClick(); });
    ui::guardedConnect(B_Print, &QToolButton::clicked, this, [this] { B_PrintClick(); });
    ui::guardedConnect(B_Sair, &QToolButton::clicked, this, [this] { close(); });

    siLang_F_EntryGrid5 = new ui::WindowTranslator(*this, kCaptions, kMessages);
    siLang_F_EntryGrid5->setObjectName(QStringLiteral("siLang_F_EntryGrid5"));
}

TF_EntryGrid5::~TF_EntryGrid5()
{
    // Closes the list while UPD_MainTable and DS_MainTable still exist: they are declared after
    // MainTable and therefore destroyed before it.
    MainTable.close();
}

void TF_EntryGrid5::showEvent(QShowEvent* event)
{
    TF_Global_Form5::showEvent(event);
    // The guard keeps an exception of FormShow from leaving the event handler, since Qt does not
    // support exceptions passing through its event loop.
    ui::guard([this] { FormShow(); });
}

void TF_EntryGrid5::FormShow()
{
    Q_Criterio_Filtro2.open();
    // The rights are read before the list opens, because the afterOpen event already uses them to
    // set the buttons. Reading them at each show picks up rights changed since the last one.
    const UserRights rights = readUserRights(db::Database::named("Data_Base"));
    NO_Insert = rights.NO_Insert;
    NO_Update = rights.NO_Update;
    NO_Delete = rights.NO_Delete;
    MainTable.open();
    Ativa_Desativa_Botoes();
}

void TF_EntryGrid5::closeEvent(QCloseEvent* event)
{
    // The criteria are forgotten with the window.
    Q_Criterio_Filtro2.close();
    TF_Global_Form5::closeEvent(event);
}

void TF_EntryGrid5::Ativa_Desativa_Botoes()
{
    B_Novo->setEnabled(!NO_Insert);
    // An inactive query counts as having no rows, and isEmpty is asked only of an active one.
    const bool rows = MainTable.active() && !MainTable.isEmpty();
    // A hidden button keeps its state.
    for (QToolButton* button : {B_Altera, B_Exclui, B_Print}) {
        // With rows and NO_Delete set, B_Altera and B_Print are enabled and B_Exclui is not;
        // without rows all three are disabled, unless hidden.
        if (!button->isHidden())
            button->setEnabled(rows && (button != B_Exclui || !NO_Delete));
    }
    // Copied last, so that the items follow the final state of the buttons, including that of a
    // hidden one.
    Novo1->setEnabled(B_Novo->isEnabled());
    Altera1->setEnabled(B_Altera->isEnabled());
    Exclui1->setEnabled(B_Exclui->isEnabled());
    Imprime1->setEnabled(B_Print->isEnabled());
}

void TF_EntryGrid5::B_LocalizaClick()
{
    // Leaving the current control lets its pending exit check run. An override that needs this has
    // to call the base method.
    ui::takeFocusAway(*this);
}

void TF_EntryGrid5::B_FiltroClick()
{
    std::unique_ptr<TF_FiltroGlobal2> dialog(F_FiltroGlobal2 = new TF_FiltroGlobal2(this));
    // Declared after the dialog and so destroyed before it: F_FiltroGlobal2 is null again by the
    // time the dialog is deleted, also when an exception leaves the method.
    struct Forget {
        TF_FiltroGlobal2*& held;
        ~Forget() { held = nullptr; }
    } forget{F_FiltroGlobal2};
    // The kept criteria go into the dialog before it runs and come back only after OK, so a
    // cancelled dialog leaves them as they were.
    CopiaCriterios(dialog->Q_Criterio, Q_Criterio_Filtro2);
    dialog->Filtro(MainTable);
    if (dialog->OK)
        CopiaCriterios(Q_Criterio_Filtro2, dialog->Q_Criterio);
}

QString TF_EntryGrid5::listingTitle() const
{
    return siLang_F_EntryGrid5->message("IDS_0") + windowTitle();
}

void TF_EntryGrid5::B_PrintClick()
{
    // The order of this array is the priority: with both Grid and cxGridTV set, only Grid is
    // printed. With none set the click does nothing.
    const struct {
        const QTableView* view;
        GridKind kind;
    } sources[] = {{Grid, GridKind::DataGrid}, {cxGridTV, GridKind::TableView}, {cxGridBandTV, GridKind::BandedView}};
    for (const auto& source : sources) {
        if (!source.view)
            continue;
        TF_Listagem5 listing;
        listing.CriaRelatorio(*source.view, source.kind, fieldTypes(*source.view));
        listing.setTitle(listingTitle());
        listing.Preview();
        return;
    }
}

void TF_EntryGrid5::CliqueTitulo(ui::DataGrid& grid, int column)
{
    ui::WaitCursor wait;
    db::Field* field = grid.fieldAt(column);
    if (!field)
        return;
    // The field leads to its own query, so this sorts whatever query feeds the grid, which need
    // not be MainTable.
    sortLines(field->query().sql(), field->name(), {});
    field->query().open();
}

void TF_EntryGrid5::CliqueTituloCxGrid(QTableView& pGrid, int)
{
    ui::WaitCursor wait;
    // The column comes from the header's sort indicator; the column argument is not used.
    const QHeaderView& header = *pGrid.horizontalHeader();
    // Prefers the window's own view of the same name for the model and falls back to the view
    // passed in. The sort state is still read from the header of pGrid.
    const auto* view = findChild<QTableView*>(pGrid.objectName());
    const auto* model = qobject_cast<const ui::DatasetModel*>((view ? view : &pGrid)->model());
    const db::Field* field = model ? model->fieldAt(header.sortIndicatorSection()) : nullptr;
    if (!field)
        return;
    // The indicator shows the present order, so the click reverses it: ascending gives DESC, while
    // descending or no indicator gives ASC.
    const bool ascending = header.isSortIndicatorShown() && header.sortIndicatorOrder() == Qt::AscendingOrder;
    db::Query& query = model->source()->query();
    sortLines(query.sql(), field->name(), ascending ? "DESC" : "ASC");
    query.open();
}

void TF_EntryGrid5::keyPressEvent(QKeyEvent* event)
{
    // Only keys no control used reach here: the window has no key preview.
    const ui::EnterRule rule{ui::EnterRule::InGrid::NextColumn, ui::EnterRule::InMemo::NextControl, true};
    // An Enter that the rule does not handle falls through to the base class like other keys.
    if (ui::isEnterKey(*event) && ui::handleEnter(*this, focusWidget(), rule))
        return;
    if (event->matches(QKeySequence::Cancel)) {
        event->accept(); // Esc is no key of a list window: it does not close it
        return;
    }
    TF_Global_Form5::keyPressEvent(event);
}

} // namespace orbelan::framework
