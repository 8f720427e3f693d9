/*
 * Runs the list window of the technical sheets: editing through a detail window, copying, batch
 * replacement, and printing of the marked rows. The list and the detail window work on the same
 * MainTable, while the copy and maintenance dialogs are followed by closing and reopening it so
 * that their changes appear. Printing collects the keys whose IMPRIMIR is "1" and gives
 * ImpressaoFichas a callback that rebuilds the detail window's tree for a sheet and stores its
 * positions.
 */
#include "technical_sheet/TF_FichaTecnica.h"

#include "frame/GlobalRoutines.h"
#include "framework/ToolBar.h"
#include "platform/SilentAbort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/ModalRunner.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/Grades.h"
#include "technical_sheet/ImpressaoFichas.h"
#include "technical_sheet/Marcas.h"
#include "technical_sheet/TF_FichaTecnicaCopiar.h"
#include "technical_sheet/TF_FichaTecnicaDetalhe.h"
#include "technical_sheet/TF_FichaTecnicaManutencao.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QToolButton>

namespace orbelan::technical_sheet {

namespace {

// The caption is read as UTF-8 because texts such as "Inverter Seleção" have accents; the object
// name is plain ASCII. `pai` owns the button.
QToolButton* botao(const char* nome, const char* texto, QWidget* pai)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(120);
    return b;
}

} // namespace

TF_FichaTecnica::TF_FichaTecnica(QWidget* parent) : TF_EntryGrid5(parent)
{
    setObjectName(QStringLiteral("F_FichaTecnica"));
    setWindowTitle(QStringLiteral("Ficha Técnica"));
    MainTable.sql().assign(sql::fichas());
    UPD_MainTable.insertSql().assign(sql::insereFicha());
    UPD_MainTable.modifySql().assign(sql::alteraFicha());
    UPD_MainTable.deleteSql().assign(sql::excluiFicha());
    // Fills a new row before the user sees it. The key is drawn here rather than at post and also
    // serves as the first code: a key of 250 gives ID and code 250, type "P", factor 1 and no
    // print mark.
    MainTable.events().afterInsert = [](db::Query& q) {
        const double chave = frame::ProximoSequencial(QStringLiteral("zorpa_pcp.sq_ficha_tecnica"));
        q.fieldByName("ID_FICHA_TECNICA").setFloat(chave);
        q.fieldByName("TIPO").setString("P");
        q.fieldByName("FATOR").setFloat(1);
        q.fieldByName("CODIGO_FICHA_TECNICA").setFloat(chave);
        q.fieldByName("IMPRIMIR").setString("0");
    };
    // Keeps the description shown in the grid in step with TIPO without reading the row again. For
    // a type other than "C" or "P" the description is left as it is.
    MainTable.events().beforePost = [](db::Query& q) {
        const std::string tipo = q.fieldByName("TIPO").asString();
        if (tipo == "C")
            q.fieldByName("DESCRICAO_TIPO").setString("Componente");
        else if (tipo == "P")
            q.fieldByName("DESCRICAO_TIPO").setString("Produto Acabado");
    };

    // The base's search button is reused for the copy, so its click leads to
    // B_Pesquisa_PrincipalClick.
    B_Pesquisa_Principal->setText(QStringLiteral("&Copiar"));
    B_Pesquisa_Principal->setToolTip(QStringLiteral("Copiar Ficha Técnica"));
    B_Pesquisa_Principal->show();
    B_Localiza->hide();
    btnManutencao = ToolBar1->addButton(QStringLiteral("btnManutencao"), QStringLiteral("&Manutenção"),
                                        QStringLiteral("Alterar em Lote o Material ou o Componete das Fichas Técnicas "
                                                       "Selecionadas"));
    btnManutencao->setFixedWidth(90);
    // Moves the button to the place right after print. In a layout that is not a box it stays
    // where addButton put it.
    if (auto* barra = qobject_cast<QBoxLayout*>(ToolBar1->layout()))
        barra->insertWidget(barra->indexOf(B_Print) + 1, btnManutencao);
    // The print of the marked sheets replaces the base's listing.
    disconnect(B_Print, &QToolButton::clicked, this, nullptr);
    // Has to follow the disconnect, which cuts the links from this signal to this window and would
    // cut this one as well.
    ui::guardedConnect(B_Print, &QToolButton::clicked, this, [this] { imprime(); });
    ui::guardedConnect(B_Pesquisa_Principal, &QToolButton::clicked, this, [this] { B_Pesquisa_PrincipalClick(); });
    ui::guardedConnect(btnManutencao, &QToolButton::clicked, this, [this] { btnManutencaoClick(); });

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(&DS_MainTable);
    DBGrid1->setReadOnly(true);
    ligaColunaMarca(*DBGrid1, "IMPRIMIR");
    body()->addWidget(DBGrid1, 1);
    Grid = DBGrid1;
    ui::guardedConnect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& indice) {
        const db::Field* f = DBGrid1->fieldAt(indice.column());
        // A double click edits the row only while the alter button is enabled, and not on the mark
        // column, where quick clicks on the mark would otherwise open the detail window. A column
        // without a field counts as an ordinary one.
        if (B_Altera->isEnabled() && !(f && db::sameName(f->name(), "IMPRIMIR")))
            B_AlteraClick();
    });

    auto* rodape = new QHBoxLayout;
    btnSelecionarTodos = botao("btnSelecionarTodos", "Selecionar Todos", this);
    btnDesmarcarTodos = botao("btnDesmarcarTodos", "Desmarcar Todos", this);
    btnInverterSelecao = botao("btnInverterSelecao", "Inverter Seleção", this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    for (QWidget* w : std::initializer_list<QWidget*>{btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        rodape->addWidget(w);
    rodape->addWidget(ProgressBar1, 1);
    body()->addLayout(rodape);
    // Each connection below keeps its own copy of this lambda, because the local one is gone once
    // the constructor returns.
    const auto marca = [this](AcaoMarca acao) {
        marcaLinhas(MainTable, "IMPRIMIR", "ID_FICHA_TECNICA", acao, *ProgressBar1);
    };
    ui::guardedConnect(btnSelecionarTodos, &QToolButton::clicked, this, [marca] { marca(AcaoMarca::Marca); });
    ui::guardedConnect(btnDesmarcarTodos, &QToolButton::clicked, this, [marca] { marca(AcaoMarca::Desmarca); });
    ui::guardedConnect(btnInverterSelecao, &QToolButton::clicked, this, [marca] { marca(AcaoMarca::Inverte); });

    F_FichaTecnicaDetalhe = new TF_FichaTecnicaDetalhe(MainTable, this);
    resize(900, 600);
}

// The detail window was built on MainTable and must go while that still exists. QWidget deletes
// child widgets only in its own destructor, after the members of the classes derived from it are
// destroyed.
TF_FichaTecnica::~TF_FichaTecnica()
{
    delete F_FichaTecnicaDetalhe;
}

void TF_FichaTecnica::FormShow()
{
    TF_EntryGrid5::FormShow();
    mostraColunas();
}

// Looks IMPRIMIR up in MainTable, so the query must have its fields by the time this runs.
void TF_FichaTecnica::mostraColunas()
{
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function.
    technical_sheet::mostraColunas(*DBGrid1, MainTable,
                                   {{"CODIGO_FICHA_TECNICA", "Ficha Técnica", 100},
                                    {"DESCRICAO", "Descrição", 380},
                                    {"CODIGO_UNIDADE_MEDIDA", "Und", 60},
                                    {"FATOR", "Fator", 90, ",0.0000"},
                                    {"DESCRICAO_TIPO", "Tipo", 130},
                                    {"IMPRIMIR", "Imprimir", 70}});
    // The field's index serves as the grid column, so it follows the field order of the query, not
    // the order of the list above. The view does not own the delegate; as its parent, DBGrid1
    // deletes it.
    DBGrid1->setItemDelegateForColumn(MainTable.fieldByName("IMPRIMIR").index(), new DelegateMarca(DBGrid1));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
}

void TF_FichaTecnica::B_NovoClick()
{
    F_FichaTecnicaDetalhe->NovoRegistro(MainTable);
}

void TF_FichaTecnica::B_AlteraClick()
{
    if (MainTable.isEmpty())
        return;
    F_FichaTecnicaDetalhe->AlteraRegistro(MainTable);
}

void TF_FichaTecnica::B_ExcluiClick()
{
    if (MainTable.isEmpty())
        return;
    F_FichaTecnicaDetalhe->ExcluiRegistro(MainTable);
    // The deletion may have removed the last sheet, so the buttons are brought in line with what
    // is left.
    Ativa_Desativa_Botoes();
}

void TF_FichaTecnica::B_Pesquisa_PrincipalClick()
{
    TF_FichaTecnicaCopiar copia(this);
    // The current sheet is offered as the origin; with a closed or empty list the dialog starts
    // without one.
    if (MainTable.active() && !MainTable.isEmpty()) {
        copia.EdFichaOrigem->setText(QString::fromStdString(MainTable.fieldByName("CODIGO_FICHA_TECNICA").asString()));
        copia.lblDescricaoOrigem->setText(QString::fromStdString(MainTable.fieldByName("DESCRICAO").asString()));
    }
    if (ui::showModal(copia) != ui::ModalResult::Ok)
        return;
    ui::showMessage(QStringLiteral("Cópia efetuada com sucesso !"), ui::MessageKind::Information);
    // Only reached after Ok. Reopening is what brings the new sheet into the list, since the copy
    // is not made through MainTable.
    MainTable.close();
    MainTable.open();
}

void TF_FichaTecnica::btnManutencaoClick()
{
    // Reopens the list however the dialog ends, also when showModal throws. It is declared before
    // the dialog, and locals are destroyed in reverse order, so the dialog is gone by the time the
    // query closes.
    struct Reabre {
        db::Query& q;
        ~Reabre()
        {
            q.close();
            q.open();
        }
    } reabre{MainTable};
    TF_FichaTecnicaManutencao manutencao(this);
    ui::showModal(manutencao);
}

// Returns the keys in row order, empty when the query is closed or nothing is marked. Rows are
// read by number, so the current record does not have to move.
std::vector<double> TF_FichaTecnica::fichasMarcadas()
{
    std::vector<double> marcadas;
    if (!MainTable.active())
        return marcadas;
    const int marca = MainTable.fieldByName("IMPRIMIR").index();
    const int chave = MainTable.fieldByName("ID_FICHA_TECNICA").index();
    for (int i = 0; i < MainTable.recordCount(); ++i)
        if (MainTable.valueAt(i, marca).toString() == "1")
            marcadas.push_back(MainTable.valueAt(i, chave).toFloat());
    return marcadas;
}

// The tree must be built first: gravaPosicoesArvore works on what the detail window's tree holds
// at that moment, which would otherwise be the sheet shown before.
void TF_FichaTecnica::FiltraItensTreeView(double vIdFichaTecnica)
{
    F_FichaTecnicaDetalhe->create_menu(vIdFichaTecnica);
    gravaPosicoesArvore(MainTable.database(), F_FichaTecnicaDetalhe->arvore());
}

void TF_FichaTecnica::imprime()
{
    ui::takeFocusAway(*this);
    const auto marcadas = fichasMarcadas();
    if (marcadas.empty()) {
        ui::showMessage(QStringLiteral("É necessário selecionar a(s) ficha(s) técnica que deseja imprimir."),
                        ui::MessageKind::Error);
        DBGrid1->setFocus();
        // The user has already been told, so the exception carries no text and only ends the
        // action.
        throw SilentAbort();
    }
    // The callback captures this window; it is held by a local object and so does not outlive this
    // call.
    ImpressaoFichas impressao(MainTable.database(), [this](double ficha) { FiltraItensTreeView(ficha); });
    impressao.visualiza(marcadas, this);
}

} // namespace orbelan::technical_sheet
