/*
 * Edits one product on the list's own query, so the row being changed here is the list's current
 * row. The constructor builds the header and pages from layout tables and connects them to the
 * list's data source and to the editor's own queries. On each show, the editable state is worked
 * out in layers, each relying on the one before: approval and permissions by area, then rules for
 * groups of controls, then the tare field. Saving and closing run the list's rules around the base
 * class's work, and an exception on the way keeps the window open.
 */
#include "products/list_and_editor/TF_ProdutosDetalhe.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Errors.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "platform/ui/WindowSize.h"
#include "products/fuel_origin/ComportamentosCombustivel.h"
#include "products/list_and_editor/ComportamentosProduto.h"
#include "products/fuel_origin/DadosCombustivel.h"
#include "products/shared/Controles.h"
#include "products/list_and_editor/GravacaoProduto.h"
#include "products/list_and_editor/PaginasProdutoDetalhe.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "technical_sheet/DocumentoFicha.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>


namespace orbelan::products {

namespace {

// Accepts null and does nothing. A line edit becomes read-only instead of disabled, so its text
// can still be selected and copied.
void setEditavel(QWidget* controle, bool editavel)
{
    if (!controle)
        return;
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        edit->setReadOnly(!editavel);
    else
        controle->setEnabled(editavel);
}

// Opening size: the pages scroll when the screen is smaller.
constexpr QSize TamanhoInicial(1000, 760);

} // namespace

// The list must already have its query and DSQ_Produto, since both are read here; the list
// therefore builds the editor after them.
TF_ProdutosDetalhe::TF_ProdutosDetalhe(TF_Produtos& lista, QWidget* parent)
    : TF_DetailGrid2(parent), lista_(lista), dados_(lista.Q_Produto().database()),
      combustivel_(std::make_unique<DadosCombustivel>(lista.Q_Produto().database())), comportamentos_(comportamentosProdutoDetalhe())
{
    setObjectName(QStringLiteral("F_ProdutosDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Produto"));
    MainTable = &lista_.Q_Produto();
    reservado(*B_Novo);
    Novo1->setEnabled(false);
    B_ImprimirFichaTecnica = ToolBar1->addButton(QStringLiteral("B_ImprimirFichaTecnica"), QStringLiteral("&Imprimir"),
                                                 QStringLiteral("Imprimir Ficha Técnica do Produto"));
    reservado(*B_ImprimirFichaTecnica);

    // One data source for each of the editor's queries, under the query's name. The map must be
    // full before the pages are built, because they look their sources up in it.
    for (const auto& [nome, consulta] : dados_.consultas())
        fontes_[nome] = std::make_unique<ui::DataSource>(*consulta, this);
    montagem_ = std::make_unique<MontagemPaginas>(*lista_.DSQ_Produto,
                                                  [this](const std::string& consulta) -> ui::DataSource& {
                                                      // at() throws for an unknown name, so a layout that
                                                      // mentions a query dados_ does not have fails at
                                                      // construction.
                                                      return *fontes_.at(consulta);
                                                  });
    body()->addWidget(montagem_->monta(cabecalhoProdutoDetalhe(), *this));
    // The cast is unchecked: the page table's outermost element has to be a tab widget.
    PageControl2 = static_cast<QTabWidget*>(montagem_->monta(paginasProdutoDetalhe(), *this));
    body()->addWidget(PageControl2, 1);

    // Controls are found by name, which works only after both layouts have been built.
    pnlSituacao = controle<QLabel>("pnlSituacao");
    pnlSituacao->setAlignment(Qt::AlignCenter);
    pnlSituacao->setAutoFillBackground(true);
    lblNomeDocumento = controle<QLabel>("lblNomeDocumento");
    dedtDataInicial = controle<ui::DateEdit>("dedtDataInicial");
    dedtDataFinal = controle<ui::DateEdit>("dedtDataFinal");
    FirstTabField = controle("DBEdit1");
    edicao.IncluiOrigemCombustivel = 0;
    // Connected last, when every control and member a behaviour may look for is in place.
    for (const auto& comportamento : comportamentos_)
        comportamento->liga(*this);
    ui::fitToScreen(*this, TamanhoInicial);
}

TF_ProdutosDetalhe::~TF_ProdutosDetalhe() = default;

// --- show -------------------------------------------------------------------

void TF_ProdutosDetalhe::reabreConsultas()
{
    // Reloads the editor's queries for the product under the cursor. The keys come from the
    // current row, so the row must be settled before this call.
    dados_.reabre(MainTable->fieldByName("SEQUENCIAL_PRODUTO").value(), MainTable->fieldByName("CODIGO_MATERIAL").value());
    aplicaPainelSituacao();
}

void TF_ProdutosDetalhe::aplicaPainelSituacao()
{
    const auto painel = painelSituacao(lista_.estado.vUtilizaAprovacaoWorkflow,
                                       MainTable->state() == db::DatasetState::Insert,
                                       MainTable->fieldByName("SITUACAO_APROVACAO_HISTORICO").asString(),
                                       MainTable->fieldByName("ATIVO").asString());
    // A first value for the situation; AplicaSituacaoAprovacao replaces it later in FormShow with
    // the one the rules return.
    vSituacaoAprovacao = painel.situacao;
    pnlSituacao->setVisible(painel.visivel);
    pnlSituacao->setText(QString::fromStdString(painel.texto));
    QPalette cores = pnlSituacao->palette();
    using Cor = PainelSituacao::Cor;
    // Pending is yellow with black text, rejected red and anything else dark green, both with
    // white text. The background shows because the constructor turned on autoFillBackground.
    cores.setColor(QPalette::Window, painel.cor == Cor::Pendente ? Qt::yellow
                                     : painel.cor == Cor::Reprovado ? Qt::red
                                                                    : Qt::darkGreen);
    cores.setColor(QPalette::WindowText, painel.cor == Cor::Pendente ? Qt::black : Qt::white);
    pnlSituacao->setPalette(cores);
}

// Switches whole areas, found by their rule in the layout. Single controls are adjusted
// afterwards, so calling this later would undo those adjustments.
void TF_ProdutosDetalhe::habilitaAreas(bool pd, bool fiscal)
{
    for (QWidget* area : montagem_->comRegra(Regra::AreaPD))
        HabilitaControles(*area, pd);
    for (QWidget* area : montagem_->comRegra(Regra::AreaFiscal))
        HabilitaControles(*area, fiscal);
}

void TF_ProdutosDetalhe::HabilitaPorPermissao()
{
    habilitaAreas(lista_.estado.vPermissaoProdutoPD, lista_.estado.vPermissaoProdutoFISCAL);
}

void TF_ProdutosDetalhe::AplicaSituacaoAprovacao()
{
    // Asks the rules for the situation by material code. Anything but "P" falls back to the user's
    // permissions; "P" locks both areas whatever the user may do.
    vSituacaoAprovacao = lista_.retornaSituacaoAprovacao(MainTable->fieldByName("CODIGO_MATERIAL").asFloat());
    if (vSituacaoAprovacao != "P") {
        HabilitaPorPermissao();
        return;
    }
    habilitaAreas(false, false);
    // These two controls are locked by name, in addition to the areas.
    setEditavel(controle("cxgRegistroRotulo"), false);
    setEditavel(controle("DBEdit4"), false);
}

// Reads estado_, so aplicaExibicao must have run for this product. The field opens when
// UTILIZA_GANCHEIRA is 1 and the tare rule allows it; with 1 but no tare permission it stays
// read-only.
void TF_ProdutosDetalhe::HabilitaTaraGancheira()
{
    // Never past the tare permission.
    if (MainTable && MainTable->active())
        setEditavel(controle("dbTaraGancheira"),
                    MainTable->fieldByName("UTILIZA_GANCHEIRA").asInteger() == 1 && editavel(estado_, Regra::Taras));
}

// Collects the facts, lets decideExibicao judge them and applies the result to five groups of
// controls. It needs vSituacaoAprovacao and V_PERMITE_ALTERAR_TARA_PRODUTO already set, and must
// follow habilitaAreas, whose broader setting it refines.
void TF_ProdutosDetalhe::aplicaExibicao()
{
    auto& produto = *MainTable;
    CondicoesExibicao c;
    c.inserindo = produto.state() == db::DatasetState::Insert;
    c.pd = lista_.estado.vPermissaoProdutoPD;
    c.fiscal = lista_.estado.vPermissaoProdutoFISCAL;
    c.situacao = vSituacaoAprovacao;
    c.permiteAlterarTara = V_PERMITE_ALTERAR_TARA_PRODUTO;
    c.validarEan = frame::RetornaConfiguracao("VALIDAR_EAN_PRODUTO").toInteger() == 1;
    c.possuiContaCorrente = dados_.possuiContaCorrente(produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat());
    estado_ = decideExibicao(c);
    for (Regra regra : {Regra::TipoClassificacao, Regra::UnidadePeso, Regra::Taras, Regra::CodigoBarra, Regra::Apuracao})
        for (QWidget* controle : montagem_->comRegra(regra))
            setEditavel(controle, editavel(estado_, regra));
}

void TF_ProdutosDetalhe::FormShow()
{
    // The list's rules were given this same edicao record, so what is reset here is what they see
    // when the product is posted. The old code is taken before the user can change it.
    edicao.V_ALTERANDO_ESTOQUE = false;
    edicao.v_codigo_produto_old = MainTable->fieldByName("CODIGO_PRODUTO").asFloat();
    FirstTabField = controle("DBEdit1");
    TF_DetailGrid2::FormShow();
    const QDate hoje = frame::RetornaDataServidor().date();
    // The period is the last 30 days by the server's date, not the local clock: on 31 March it
    // starts on 1 March.
    dedtDataInicial->setDate(hoje.addDays(-30));
    dedtDataFinal->setDate(hoje);
    // Leaves the product notice to the moment the base class reports a commit, with a flag telling
    // a deletion from a save.
    OnCommit = [this](bool Excluindo) { EnviaWebHooksProduto(Excluindo); };
    reabreConsultas();
    auto& bloqueio = consulta("Q_Bloqueio");
    // This only informs the user; the locking itself is done by AplicaSituacaoAprovacao just
    // below.
    if (lista_.estado.vUtilizaAprovacaoWorkflow && !bloqueio.isEmpty() &&
        bloqueio.fieldByName("SITUACAO_APROVACAO").asString() == "P")
        ui::showMessage(QStringLiteral("Existem Solicitações Pendentes de Aprovação para Este Produto! Aguarde passar pelo "
                                       "Processo de Aprovação para realizar novas alterações!"),
                        ui::MessageKind::Warning);
    AplicaSituacaoAprovacao();

    // From here the order counts: the tare permission feeds aplicaExibicao, and its result feeds
    // HabilitaTaraGancheira.
    V_PERMITE_ALTERAR_TARA_PRODUTO = dados_.permiteAlterarTaraProduto();
    aplicaExibicao();
    HabilitaTaraGancheira();

    // The behaviours run after the general rules, so they find the controls in their decided
    // state.
    for (const auto& comportamento : comportamentos_)
        comportamento->exibe(*this);
    lblNomeDocumento->setText(
        technical_sheet::rotuloDocumento(QString::fromStdString(MainTable->fieldByName("CAMINHO_DOCUMENTO").asString())));
    // The editor is reused from product to product, so every tab widget, nested ones included,
    // goes back to its first page.
    for (auto* paginas : findChildren<QTabWidget*>())
        paginas->setCurrentIndex(0);
}

// --- save, leave, close -----------------------------------------------------------

void TF_ProdutosDetalhe::B_GravaClick()
{
    // The barcode and fuel percentage checks come before the base class saves, so an exception
    // from either stops the save.
    lista_.regras().checaPadraoCodigoBarras(*MainTable, !controle<QComboBox>("comboCodigoBarras")->currentText().isEmpty());
    lista_.estado.ValidarTabelasFilhasProduto = true;
    ValidaPercentualOrigemCombustivel(*this);
    TF_DetailGrid2::B_GravaClick();
    // A row still being inserted after the base call switches the child table check off; the next
    // save, or a Yes on closing, switches it on again.
    if (MainTable->state() == db::DatasetState::Insert)
        lista_.estado.ValidarTabelasFilhasProduto = false;
}

void TF_ProdutosDetalhe::Grava()
{
    try {
        TF_DetailGrid2::Grava();
    } catch (const db::SqlError& erro) {
        // The rules may answer a database error by proposing another product code. If they do not,
        // the original error goes on unchanged. If they do, nothing has been saved, so the silent
        // abort stops the callers, such as FormCloseProduto, from carrying on as after a save.
        if (!lista_.regras().propoeOutroCodigo(*MainTable, erro))
            throw;
        throw SilentAbort();
    }
}

// Returns whether the window may close. With no pending change it says yes without asking.
bool TF_ProdutosDetalhe::FormCloseProduto()
{
    ValidaPercentualOrigemCombustivel(*this);
    auto* produto = MainTable;
    // Text still in a control would not count as a change, so the controls are written to the row
    // before the comparison.
    if (produto && !NO_Update)
        writeControls();
    if (produto && !NO_Update && produto->cachedUpdates() &&
        (produto->updatesPending() || frame::RegistroAlterado(produto))) {
        switch (ui::showMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::MessageKind::Confirmation,
                                ui::Button::Yes | ui::Button::No | ui::Button::Cancel)) {
        case ui::ModalResult::Yes:
            // The save comes first: if it throws, neither the child table check nor the new
            // revision number of the technical sheet is reached.
            Grava();
            lista_.estado.ValidarTabelasFilhasProduto = true;
            lista_.validaTabelasFilhasProduto();
            lista_.atualizaNumeroRevisaoFichaTecnica(produto->fieldByName("SEQUENCIAL_PRODUTO").asFloat());
            break;
        case ui::ModalResult::No:
            Cancela();
            break;
        // Cancel, or dismissing the question, keeps the editor open with the changes untouched.
        default:
            return false;
        }
    }
    return true;
}

void TF_ProdutosDetalhe::closeEvent(QCloseEvent* event)
{
    bool fecha = false;
    try {
        // An exception must not escape from a Qt event handler, so it is reported here. fecha is
        // then still false and the event is ignored, which leaves the window open.
        fecha = FormCloseProduto();
    } catch (...) {
        ui::handleCurrentException();
    }
    if (fecha)
        TF_Global_Form5::closeEvent(event);
    else
        event->ignore();
}

void TF_ProdutosDetalhe::EnviaWebHooksProduto(bool Excluindo)
{
    // Deletions send no notice. For a save, decideGravacao looks at the row and says whether one
    // is due.
    if (Excluindo)
        return;
    const DecisaoGravacao decisao = decideGravacao(*MainTable);
    if (!decisao.avisoDevido)
        return;
    // The request may wait for its time-out.
    const ui::WaitCursor espera;
    enviaAvisoProduto(*MainTable, decisao);
}

// --- what the list's checks ask ------------------------------------------------

void TF_ProdutosDetalhe::focaControle(std::string_view nome)
{
    // An unknown name is ignored. The length is passed because a string_view need not end in a
    // null character.
    if (auto* c = findChild<QWidget*>(QString::fromUtf8(nome.data(), static_cast<int>(nome.size()))))
        ui::focusControl(*c);
}

void TF_ProdutosDetalhe::verificaCamposObrigatorios(db::Query& produto, const std::vector<std::string>& campos)
{
    QStringList nomes;
    for (const auto& campo : campos)
        nomes << QString::fromStdString(campo);
    frame::VerificaCamposObrigatorios(produto, nomes, this);
}

bool TF_ProdutosDetalhe::abaVisivel(std::string_view aba) const
{
    auto* pagina = findChild<QWidget*>(QString::fromUtf8(aba.data(), static_cast<int>(aba.size())));
    // A page's parent is the tab widget's inner stack, and the stack's parent is the tab widget,
    // hence the two steps. The answer is whether the tab is shown in the bar, not whether it is
    // the current one; an unknown name gives false.
    auto* paginas = pagina ? qobject_cast<QTabWidget*>(pagina->parentWidget()->parentWidget()) : nullptr;
    return paginas && paginas->isTabVisible(paginas->indexOf(pagina));
}

void TF_ProdutosDetalhe::mostraFichaTecnicaGeral()
{
    // The outer page is selected first, then the inner one that lies on it.
    PageControl2->setCurrentWidget(controle("TabFichaTecnica"));
    controle<QTabWidget>("pgFichaTecnica")->setCurrentWidget(controle("TabGeral"));
}

bool TF_ProdutosDetalhe::ProdutoComTributacaoMonofasica()
{
    return combustivel_->tributacaoMonofasica(MainTable->fieldByName("CODIGO_PRODUTO_ANP").value()).has_value();
}

int TF_ProdutosDetalhe::OrigemCombustivelTributacaoMonofasica()
{
    // Without a matching record the result is 0; ProdutoComTributacaoMonofasica tells whether
    // there is one.
    return combustivel_->tributacaoMonofasica(MainTable->fieldByName("CODIGO_PRODUTO_ANP").value()).value_or(0);
}

bool TF_ProdutosDetalhe::CombustivelTributacaoMonofasicaPercentualOrigemUF()
{
    return combustivel_->possuiPercentualZerado(MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
}

bool TF_ProdutosDetalhe::origemCombustivelVazia()
{
    auto& origem = consulta("Qr_OrigemCombustivel");
    // A query that was not opened counts as empty, and isEmpty is not asked in that case.
    return !origem.active() || origem.isEmpty();
}

} // namespace orbelan::products
