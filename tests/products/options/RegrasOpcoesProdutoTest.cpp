// The product editor's option rules: the rule table (event x state ->
// values and disabled controls), the refusals, and both through the editor.
#include "tests/products/EditorProdutoFixture.h"

#include "platform/ui/DataControls.h"
#include "platform/ui/ErrorGuard.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/options/RegrasOpcoesProduto.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <functional>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

using A = Alvo;
using E = EventoOpcoes;
using Valores = std::vector<std::pair<std::string, std::string>>;

// A row with no option chosen: a boned product, no production movement,
// every box unchecked; `valores` replaces some of them.
LinhaOpcoes linha(const Valores& valores)
{
    // Holds the fields that the option rules may read or change. TabelaOpcoes looks up each
    // resulting field in this row with at(), so a rule that added a field missing here would make
    // the test fail with an exception.
    LinhaOpcoes l{{"TIPO_CLASSIFICACAO", "CSO"},
                  {"MOVIMENTACAO_PRODUCAO", ""},
                  {"FORMA_MOVIMENTACAO", ""},
                  {"FORMA_RECEBIMENTO", ""},
                  {"REGRA_SAIDA", ""},
                  {"IMPRIMIR_ETIQUETA_PRODUTO", "0"},
                  {"PALETIZACAO_OBRIGATORIA", "0"},
                  {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"},
                  {"TIPO_PECA", ""}};
    // Replaces defaults by name. A misspelled field would be added as a new entry and the default
    // would stay in force.
    for (const auto& [campo, valor] : valores)
        l[campo] = valor;
    return l;
}

// The receipt group, the shipping group and the two combos, which are locked together in many
// cases. A locked group is one entry here; its single buttons have entries of their own, such as
// RecebimentoBA.
const std::set<Alvo> grupos{A::GrupoRecebimento, A::GrupoExpedicao, A::ComboCodigoBarras, A::ComboSugestao};
// The three check boxes that the rules lock together when the production is manual or there is no
// barcode.
const std::set<Alvo> caixas{A::Imprime, A::Palete, A::Completa};

// Joins named sets with loose controls, so an expected state can be written as the groups plus a
// few extras. A control named in two of the sets counts once.
std::set<Alvo> uniao(std::initializer_list<std::set<Alvo>> conjuntos)
{
    std::set<Alvo> todos;
    for (const auto& c : conjuntos)
        todos.insert(c.begin(), c.end());
    return todos;
}

// One row of the rule table: an event and the state before it, then the changes and the locks that
// must follow.
struct CasoRegra {
    const char* nome;
    // What the user or the editor did. The same row can give different results per event: showing
    // the editor keeps stored options that a change of movement would overwrite.
    EventoOpcoes evento;
    Valores valores;                // the row before
    // Controls locked beforehand. Cases fill it to prove that a rule unlocks something, as
    // LoteGravaEtiquetaPalletComPaletizacaoFixa does with the receipt group.
    std::set<Alvo> desabilitadosAntes;
    // Whether the row is being edited. Some values are written only then, while the locks apply
    // either way.
    bool editando;
    Valores mudancas;               // the values the rules change
    std::set<Alvo> desabilitados;   // every control disabled after
};

class TabelaOpcoes : public ::testing::TestWithParam<CasoRegra> {};

// Applies one event to a state and compares the changed values and the full set of locked
// controls.
TEST_P(TabelaOpcoes, ValoresEControles)
{
    const auto& c = GetParam();
    const LinhaOpcoes antes = linha(c.valores);
    // The rules return a new state and leave the given row alone, so before and after can be
    // compared below.
    const EstadoOpcoes depois = RegrasOpcoesProduto::aplica(c.evento, {antes, c.desabilitadosAntes}, c.editando);
    Valores mudancas;
    // Collects just the fields whose value differs. A rule that writes the value already there
    // does not show up, and the case must not list it.
    for (const auto& [campo, valor] : depois.linha)
        if (antes.at(campo) != valor)
            mudancas.emplace_back(campo, valor);
    // Both lists are sorted, so a case may name its changes in any order.
    std::sort(mudancas.begin(), mudancas.end());
    Valores esperadas = c.mudancas;
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(mudancas, esperadas);
    // Compares whole sets, so a control locked too many fails the case as much as one locked too
    // few.
    EXPECT_EQ(depois.desabilitados, c.desabilitados);
}

// With the classification CSO from linha(), this is an automatic production moved by barcode. Two
// cases share it and differ in the editing flag alone.
const Valores naoTendalX{{"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "C"}};
const Valores tendalX{{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "C"}};
// The two scale options, one for receipt and one for shipping, which are locked in the movement
// cases where the classification is not CCO.
const std::set<Alvo> semBalanca{A::RecebimentoBA, A::ExpedicaoBA};

// The first two cases give the rules one row: the locks match, but EI and CI are written only
// while editing. Other corrections do not wait for an edit: in
// SemMovimentacaoSemEtiquetaForcaManual receipt SE turns shipping EL into MA although nothing is
// being edited. In PaletizacaoELoteNaoAceitamSemEtiqueta movement L with mandatory pallets moves
// the receipt from EL to EP. On display the stored EL stays, even where a change of movement would
// have replaced it.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaOpcoes,
    ::testing::Values(
        // the production movement changes while editing
        CasoRegra{"NaoTendalCodigoBarrasGravaEIeCI", E::Movimentacao, naoTendalX, {}, true,
                  {{"FORMA_RECEBIMENTO", "EI"}, {"REGRA_SAIDA", "CI"}}, uniao({grupos, semBalanca})},
        CasoRegra{"SemEditarNadaGravado", E::Movimentacao, naoTendalX, {}, false, {}, uniao({grupos, semBalanca})},
        CasoRegra{"TendalCodigoBarrasGravaBalanca", E::Movimentacao,
                  {{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "C"},
                   {"UTILIZA_ATUALIZACAO_ETQ_RECP", "1"}},
                  {}, true,
                  {{"FORMA_RECEBIMENTO", "BA"}, {"REGRA_SAIDA", "BA"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"}},
                  uniao({grupos, {A::Completa}})},
        CasoRegra{"ManualSemEtiquetaEManualTudoTravado", E::Movimentacao,
                  {{"MOVIMENTACAO_PRODUCAO", "M"}, {"IMPRIMIR_ETIQUETA_PRODUTO", "1"}, {"PALETIZACAO_OBRIGATORIA", "1"},
                   {"UTILIZA_ATUALIZACAO_ETQ_RECP", "1"}},
                  {}, true,
                  {{"FORMA_RECEBIMENTO", "SE"}, {"REGRA_SAIDA", "MA"}, {"IMPRIMIR_ETIQUETA_PRODUTO", "0"},
                   {"PALETIZACAO_OBRIGATORIA", "0"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"}},
                  uniao({grupos, caixas, semBalanca})},
        CasoRegra{"TendalAutomaticoSemCodigoBarras", E::Movimentacao,
                  {{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "S"}}, {}, true,
                  {{"FORMA_RECEBIMENTO", "BA"}, {"REGRA_SAIDA", "BA"}}, uniao({grupos, caixas})},
        CasoRegra{"LoteGravaEtiquetaPalletComPaletizacaoFixa", E::Movimentacao,
                  {{"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "L"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "1"}},
                  {A::GrupoRecebimento}, true,
                  {{"FORMA_RECEBIMENTO", "EP"}, {"REGRA_SAIDA", "EP"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"},
                   {"PALETIZACAO_OBRIGATORIA", "1"}},
                  uniao({semBalanca,
                         {A::Completa, A::RecebimentoEI, A::ExpedicaoCI, A::ComboCodigoBarras, A::ComboSugestao,
                          A::Palete}})},
        CasoRegra{"TendalLoteSemSerialNemBalanca", E::Movimentacao,
                  {{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "L"}}, {}, true,
                  {{"FORMA_RECEBIMENTO", "EP"}, {"REGRA_SAIDA", "EP"}, {"PALETIZACAO_OBRIGATORIA", "1"}},
                  {A::Completa, A::RecebimentoEI, A::RecebimentoBA, A::ExpedicaoCI, A::ExpedicaoBA,
                   A::ComboCodigoBarras, A::ComboSugestao, A::Palete}},
        CasoRegra{"SemMovimentacaoSemEtiquetaForcaManual", E::Movimentacao,
                  {{"FORMA_RECEBIMENTO", "SE"}, {"REGRA_SAIDA", "EL"}, {"PALETIZACAO_OBRIGATORIA", "1"},
                   {"UTILIZA_ATUALIZACAO_ETQ_RECP", "1"}},
                  {}, false,
                  {{"REGRA_SAIDA", "MA"}, {"PALETIZACAO_OBRIGATORIA", "0"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"}},
                  uniao({semBalanca,
                         {A::ExpedicaoEL, A::ExpedicaoEP, A::ExpedicaoCI, A::Palete, A::Completa,
                          A::ComboCodigoBarras}})},
        CasoRegra{"PaletizacaoELoteNaoAceitamSemEtiqueta", E::Movimentacao,
                  {{"FORMA_MOVIMENTACAO", "L"}, {"FORMA_RECEBIMENTO", "EL"}, {"REGRA_SAIDA", "CB"},
                   {"PALETIZACAO_OBRIGATORIA", "1"}},
                  {}, true, {{"FORMA_RECEBIMENTO", "EP"}},
                  uniao({semBalanca, {A::RecebimentoSE, A::ComboSugestao, A::Palete}})},

        // the editor is shown: control states, the stored options kept
        CasoRegra{"ExibicaoTravaSemMudarValores", E::Exibicao,
                  {{"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "C"}, {"FORMA_RECEBIMENTO", "EL"},
                   {"REGRA_SAIDA", "EL"}},
                  {A::Imprime}, true, {}, uniao({grupos, semBalanca})},
        CasoRegra{"ExibicaoTendalManualTudoTravado", E::Exibicao,
                  {{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "M"}, {"FORMA_RECEBIMENTO", "EL"}}, {},
                  true, {}, uniao({grupos, caixas})},
        CasoRegra{"ExibicaoLoteEtiquetaLoteEPallet", E::Exibicao,
                  {{"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "L"}, {"FORMA_RECEBIMENTO", "EL"},
                   {"REGRA_SAIDA", "EP"}, {"IMPRIMIR_ETIQUETA_PRODUTO", "1"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "1"}},
                  {}, true,
                  {{"PALETIZACAO_OBRIGATORIA", "1"}, {"IMPRIMIR_ETIQUETA_PRODUTO", "0"},
                   {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"}},
                  uniao({semBalanca, caixas,
                         {A::RecebimentoEI, A::ExpedicaoCI, A::ComboCodigoBarras, A::ComboSugestao}})},
        CasoRegra{"ExibicaoLoteEtiquetaLoteLiberaPaletizacaoEImpressao", E::Exibicao,
                  {{"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "L"}, {"FORMA_RECEBIMENTO", "EL"},
                   {"REGRA_SAIDA", "MA"}},
                  {A::Imprime, A::Palete}, true, {},
                  uniao({semBalanca, {A::Completa, A::RecebimentoEI, A::ExpedicaoCI, A::ComboCodigoBarras}})},
        CasoRegra{"ExibicaoEtiquetaPalletMarcaPaletizacao", E::Exibicao,
                  {{"FORMA_RECEBIMENTO", "EP"}, {"REGRA_SAIDA", "CB"}}, {A::GrupoExpedicao}, false,
                  {{"PALETIZACAO_OBRIGATORIA", "1"}}, uniao({semBalanca, {A::ComboSugestao, A::Palete}})},

        // receipt changed
        CasoRegra{"RecebimentoSemEtiquetaForcaManual", E::Recebimento,
                  {{"FORMA_RECEBIMENTO", "SE"}, {"REGRA_SAIDA", "EL"}, {"PALETIZACAO_OBRIGATORIA", "1"},
                   {"IMPRIMIR_ETIQUETA_PRODUTO", "1"}},
                  {}, true,
                  {{"REGRA_SAIDA", "MA"}, {"PALETIZACAO_OBRIGATORIA", "0"}, {"IMPRIMIR_ETIQUETA_PRODUTO", "0"}},
                  {A::ExpedicaoEL, A::ExpedicaoEP, A::ExpedicaoCI, A::Palete, A::Imprime}},
        CasoRegra{"RecebimentoLoteExpedicaoLote", E::Recebimento,
                  {{"FORMA_RECEBIMENTO", "EL"}, {"REGRA_SAIDA", "EL"}, {"IMPRIMIR_ETIQUETA_PRODUTO", "1"}},
                  {A::Palete}, true, {{"IMPRIMIR_ETIQUETA_PRODUTO", "0"}},
                  {A::ExpedicaoCI, A::ExpedicaoBA, A::Imprime, A::Completa}},
        CasoRegra{"RecebimentoLoteExpedicaoPallet", E::Recebimento,
                  {{"FORMA_RECEBIMENTO", "EL"}, {"REGRA_SAIDA", "EP"}}, {}, true, {{"PALETIZACAO_OBRIGATORIA", "1"}},
                  {A::ExpedicaoCI, A::ExpedicaoBA, A::Palete, A::Imprime, A::Completa}},
        CasoRegra{"RecebimentoPalletSempreComPaletizacaoFixa", E::Recebimento,
                  {{"FORMA_RECEBIMENTO", "EP"}, {"REGRA_SAIDA", "CB"}},
                  {A::ExpedicaoEL, A::ExpedicaoEP, A::Imprime}, true, {{"PALETIZACAO_OBRIGATORIA", "1"}},
                  {A::ExpedicaoCI, A::Palete}},

        // shipping changed
        CasoRegra{"ExpedicaoComPaletizacaoELoteVoltaAoPallet", E::Expedicao,
                  {{"FORMA_MOVIMENTACAO", "L"}, {"FORMA_RECEBIMENTO", "SE"}, {"REGRA_SAIDA", "CB"},
                   {"PALETIZACAO_OBRIGATORIA", "1"}},
                  {A::ComboCodigoBarras}, true, {{"FORMA_RECEBIMENTO", "EP"}},
                  {A::RecebimentoSE, A::ComboSugestao}},
        CasoRegra{"ExpedicaoManualLiberaSugestao", E::Expedicao, {{"REGRA_SAIDA", "MA"}},
                  {A::RecebimentoSE, A::ComboSugestao}, true, {}, {A::ComboCodigoBarras}},
        CasoRegra{"ExpedicaoCodigoBarrasComGrupoTravadoNaoLiberaPadrao", E::Expedicao, {{"REGRA_SAIDA", "CB"}},
                  {A::GrupoExpedicao}, true, {}, {A::GrupoExpedicao, A::ComboCodigoBarras, A::ComboSugestao}},
        CasoRegra{"ExpedicaoPalletELote", E::Expedicao,
                  {{"FORMA_RECEBIMENTO", "EP"}, {"REGRA_SAIDA", "EL"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "1"}}, {},
                  true, {{"PALETIZACAO_OBRIGATORIA", "1"}, {"UTILIZA_ATUALIZACAO_ETQ_RECP", "0"}},
                  {A::ComboCodigoBarras, A::ComboSugestao, A::ExpedicaoCI, A::ExpedicaoBA, A::Palete, A::Imprime,
                   A::Completa}},

        // pallet-mandatory clicked
        CasoRegra{"PaletizacaoMarcadaComLote", E::Palete,
                  {{"FORMA_MOVIMENTACAO", "L"}, {"FORMA_RECEBIMENTO", "SE"}, {"PALETIZACAO_OBRIGATORIA", "1"}}, {},
                  true, {{"FORMA_RECEBIMENTO", "EP"}}, {A::RecebimentoSE}},
        CasoRegra{"PaletizacaoDesmarcadaComLote", E::Palete, {{"FORMA_MOVIMENTACAO", "L"}}, {A::RecebimentoSE}, true,
                  {}, {}},
        CasoRegra{"PaletizacaoSemLoteNadaMuda", E::Palete,
                  {{"FORMA_MOVIMENTACAO", "C"}, {"FORMA_RECEBIMENTO", "SE"}, {"PALETIZACAO_OBRIGATORIA", "1"}},
                  {A::Imprime}, true, {}, {A::Imprime}},

        // classification changed
        CasoRegra{"ClassificacaoNaoTendalLimpaTipoPeca", E::Classificacao, {{"TIPO_PECA", "3"}}, {}, true,
                  {{"TIPO_PECA", ""}}, {A::TipoPeca}},
        CasoRegra{"ClassificacaoTendalAutomaticoBalanca", E::Classificacao,
                  {{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "A"}}, {A::TipoPeca}, true,
                  {{"FORMA_RECEBIMENTO", "BA"}, {"REGRA_SAIDA", "BA"}}, grupos},
        CasoRegra{"ClassificacaoTendalManualSoLiberaTipoPeca", E::Classificacao,
                  {{"TIPO_CLASSIFICACAO", "CCO"}, {"MOVIMENTACAO_PRODUCAO", "M"}}, {A::TipoPeca}, true, {}, {}},

        // a page of the movement shown
        CasoRegra{"PaginaCodigoBarras", E::Pagina, {{"REGRA_SAIDA", "CB"}}, {A::ComboCodigoBarras}, true, {},
                  {A::ComboSugestao}}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- controls that follow one option --------------------------------------------------

struct CasoDependente {
    // Becomes the suffix of the test name, so it has to be unique in the table and free of spaces.
    const char* nome;
    const char* origem; // "" for the rules run when the editor is shown
    // The fields that matter for the case. Those left out are empty strings, not "0".
    Valores valores;
    // Decides whether dependent values are written. The two EnderecarDesmarcado cases share their
    // controls and differ in the cleared fields.
    bool editando;
    Valores habilitados; // control -> "1" enabled, "0" disabled
    // Control and "1" for shown or "0" for hidden, kept apart from the enabled state because one
    // box is hidden and not greyed out.
    Valores visiveis;
    // Field and new value, where an empty string means that the field is cleared.
    Valores gravados;
};

// Needs no database or editor, since the rules take a plain row and return their effects as data.
class TabelaDependentes : public ::testing::TestWithParam<CasoDependente> {};

// Runs either the rules of one clicked control or those of the display, then compares the enabled
// controls, the visible controls and the written values.
TEST_P(TabelaDependentes, ControlesEValores)
{
    const auto& c = GetParam();
    LinhaOpcoes l;
    // The rules name the fields they need, and each is put in first as an empty string. A case can
    // then give only a few and the row is still complete.
    for (const std::string& campo : RegrasOpcoesProduto::camposDependentes())
        l[campo] = "";
    for (const auto& [campo, valor] : c.valores)
        l[campo] = valor;
    // An empty origin selects the display rules, which cover all the dependent controls at once. A
    // named one runs just the rules that hang on that control.
    const EfeitosDependentes e = *c.origem ? RegrasOpcoesProduto::cliqueDependentes(c.origem, l, c.editando)
                                           : RegrasOpcoesProduto::exibicaoDependentes(l, c.editando);
    // Turns the flags into the "1" and "0" of the table and sorts them, so that both sides have
    // one type and one order.
    const auto comoTexto = [](const std::vector<std::pair<std::string, bool>>& estados) {
        Valores v;
        for (const auto& [controle, ligado] : estados)
            v.emplace_back(controle, ligado ? "1" : "0");
        std::sort(v.begin(), v.end());
        return v;
    };
    // Takes its argument by value, because the parameters of the case are constant and cannot be
    // sorted in place.
    const auto ordenado = [](Valores v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    EXPECT_EQ(comoTexto(e.habilitados), ordenado(c.habilitados));
    EXPECT_EQ(comoTexto(e.visiveis), ordenado(c.visiveis));
    // The written values are compared in the order in which they are iterated, against a sorted
    // expectation. The other two lists are sorted on both sides.
    EXPECT_EQ(Valores(e.gravados.begin(), e.gravados.end()), ordenado(c.gravados));
}

// Chamber and storage address go together: id, code and description of both are emptied, so no
// half of an old address stays in the row.
const Valores enderecamentoLimpo{{"CODIGO_CAMARA", ""},      {"DESCRICAO_CAMARA", ""},   {"ID_CAMARA", ""},
                                 {"ID_ENDERECO_ALMOXARIFADO", ""}, {"DESCRICAO_ENDERECO", ""}, {"CODIGO_ENDERECO", ""}};

// Type V opens both variation fields, type A keeps them closed, and without standard weight V no
// longer counts. PERMITE_PEDIDO_SEM_LEITOR at "0" does nothing when its box is clicked, but on
// display it writes "L" into FORMA_EXPEDICAO_PADRAO. With that permission at "1" and automatic
// production, the shipping choice opens for movement S and stays closed for movement L.
INSTANTIATE_TEST_SUITE_P(
    Casos, TabelaDependentes,
    ::testing::Values(
        CasoDependente{"PesoPadraoVariavel", "cbxPesoPadrao",
                       {{"PERMITE_PESO_PADRAO", "1"}, {"TIPO_PESO_PADRAO", "V"}}, true,
                       {{"cxgTipoPeso", "1"}, {"dbeVariacaoMin", "1"}, {"dbeVariacaoMax", "1"}}, {}, {}},
        CasoDependente{"PesoPadraoAutomatico", "cbxPesoPadrao",
                       {{"PERMITE_PESO_PADRAO", "1"}, {"TIPO_PESO_PADRAO", "A"}}, true,
                       {{"cxgTipoPeso", "1"}, {"dbeVariacaoMin", "0"}, {"dbeVariacaoMax", "0"}}, {}, {}},
        CasoDependente{"SemPesoPadraoTudoDesabilitado", "cbxPesoPadrao",
                       {{"PERMITE_PESO_PADRAO", "0"}, {"TIPO_PESO_PADRAO", "V"}}, true,
                       {{"cxgTipoPeso", "0"}, {"dbeVariacaoMin", "0"}, {"dbeVariacaoMax", "0"}}, {}, {}},
        CasoDependente{"TipoPesoVariavel", "cxgTipoPeso", {{"TIPO_PESO_PADRAO", "V"}}, true,
                       {{"dbeVariacaoMin", "1"}, {"dbeVariacaoMax", "1"}}, {}, {}},
        CasoDependente{"EnderecarDesmarcadoLimpaCamaraEEndereco", "chkEnderecar",
                       {{"ENDERECAR_AUTOMATICAMENTE", "0"}}, true,
                       {{"edtCamara", "0"}, {"btnCamara", "0"}, {"edtEnderecoAlmoxarifado", "0"},
                        {"btnEnderecoAlmoxarifado", "0"}},
                       {}, enderecamentoLimpo},
        CasoDependente{"EnderecarDesmarcadoSemEditarNaoLimpa", "chkEnderecar", {{"ENDERECAR_AUTOMATICAMENTE", "0"}}, false,
                       {{"edtCamara", "0"}, {"btnCamara", "0"}, {"edtEnderecoAlmoxarifado", "0"},
                        {"btnEnderecoAlmoxarifado", "0"}},
                       {}, {}},
        CasoDependente{"EnderecarMarcado", "chkEnderecar", {{"ENDERECAR_AUTOMATICAMENTE", "1"}}, true,
                       {{"edtCamara", "1"}, {"btnCamara", "1"}, {"edtEnderecoAlmoxarifado", "1"},
                        {"btnEnderecoAlmoxarifado", "1"}},
                       {}, {}},
        CasoDependente{"LimitePeso", "chkValidarFaixaPeso", {{"VALIDAR_LIMITE_PESO", "1"}}, true,
                       {{"rdgTipoLimitePeso", "1"}, {"pnlMinMax", "1"}}, {}, {}},
        CasoDependente{"MultiplasEtiquetasMostraImpressao", "chkMultiplasEtiquetas",
                       {{"MULTIPLAS_ETQ_EXPEDICAO", "1"}}, true, {}, {{"chkMultiplasEtiquetasImrprime", "1"}}, {}},
        CasoDependente{"PedidoManualNaoMudaNoClique", "DBCheckBox10", {{"PERMITE_PEDIDO_SEM_LEITOR", "0"}}, true, {},
                       {}, {}},
        CasoDependente{"ExibicaoSemPedidoManualExpedePorLeitor", "",
                       {{"PERMITE_PEDIDO_SEM_LEITOR", "0"}, {"ENDERECAR_AUTOMATICAMENTE", "1"},
                        {"VALIDAR_LIMITE_PESO", "0"}, {"MULTIPLAS_ETQ_EXPEDICAO", "0"}},
                       true,
                       {{"edtCamara", "1"}, {"btnCamara", "1"}, {"edtEnderecoAlmoxarifado", "1"},
                        {"btnEnderecoAlmoxarifado", "1"}, {"rdgTipoLimitePeso", "0"}, {"pnlMinMax", "0"},
                        {"cxDBRadioGroupFormaPadrao", "0"}},
                       {{"chkMultiplasEtiquetasImrprime", "0"}}, {{"FORMA_EXPEDICAO_PADRAO", "L"}}},
        CasoDependente{"ExibicaoPedidoManualComProducaoAutomaticaPorLote", "",
                       {{"PERMITE_PEDIDO_SEM_LEITOR", "1"}, {"ENDERECAR_AUTOMATICAMENTE", "1"},
                        {"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "L"}},
                       true,
                       {{"edtCamara", "1"}, {"btnCamara", "1"}, {"edtEnderecoAlmoxarifado", "1"},
                        {"btnEnderecoAlmoxarifado", "1"}, {"rdgTipoLimitePeso", "0"}, {"pnlMinMax", "0"},
                        {"cxDBRadioGroupFormaPadrao", "0"}},
                       {{"chkMultiplasEtiquetasImrprime", "0"}}, {}},
        CasoDependente{"ExibicaoPedidoManualSemCodigoDeBarras", "",
                       {{"PERMITE_PEDIDO_SEM_LEITOR", "1"}, {"ENDERECAR_AUTOMATICAMENTE", "1"},
                        {"MOVIMENTACAO_PRODUCAO", "A"}, {"FORMA_MOVIMENTACAO", "S"}},
                       true,
                       {{"edtCamara", "1"}, {"btnCamara", "1"}, {"edtEnderecoAlmoxarifado", "1"},
                        {"btnEnderecoAlmoxarifado", "1"}, {"rdgTipoLimitePeso", "0"}, {"pnlMinMax", "0"},
                        {"cxDBRadioGroupFormaPadrao", "1"}},
                       {{"chkMultiplasEtiquetasImrprime", "0"}}, {}}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- refusals -------------------------------------------------------------------------

TEST(RecusasOpcoes, TextosEFormas)
{
    using F = Recusa::Forma;
    // Each rule returns an empty optional when the change may go on and a filled one, with text
    // and form, when it is refused. Here "M" is the wanted movement and 7 the warehouse that still
    // has active labels; the number is put into the text.
    const auto movimentacao = RegrasOpcoesProduto::recusaMovimentacao("M", 7);
    // Stops the test if there is no refusal, because reading the text through an empty optional
    // would be undefined.
    ASSERT_TRUE(movimentacao);
    EXPECT_EQ(movimentacao->texto,
              "Não foi possível alterar o tipo de movimentação da produção para \"Manual\" pois existem etiquetas "
              "ativas no estoque(Almoxarifado 7). Efetue um inventário para que as etiquetas sejam canceladas e então "
              "proceda com a alteração!");
    // The form decides how the editor reports the refusal. The editor tests below find this kind
    // among the shown dialogs, and F::Erro in the error handler.
    EXPECT_EQ(movimentacao->forma, F::Mensagem);
    // The labels stand in the way of manual movement alone, so "A" passes with the same warehouse.
    EXPECT_FALSE(RegrasOpcoesProduto::recusaMovimentacao("A", 7));
    // No warehouse means no active labels, and then manual is allowed.
    EXPECT_FALSE(RegrasOpcoesProduto::recusaMovimentacao("M", std::nullopt));

    // "0" asks for counting by labels, and 1 is the number of compositions. One is enough for the
    // refusal.
    const auto apuracao = RegrasOpcoesProduto::recusaApuracao("0", 1);
    ASSERT_TRUE(apuracao);
    EXPECT_EQ(apuracao->texto, "Este Produto possui \"Composição Produto\" cadastrada. Para Apurar Expedição \"Por "
                               "etiquetas\" lidas o produto não deve fazer parte de nenhuma composição.");
    EXPECT_EQ(apuracao->forma, F::Erro);
    // Another way of counting passes even with three compositions, so the number matters for "0"
    // alone.
    EXPECT_FALSE(RegrasOpcoesProduto::recusaApuracao("1", 3));
    EXPECT_FALSE(RegrasOpcoesProduto::recusaApuracao("0", 0));

    // False means that the box is being unchecked while two yield rows still exist. Checking it,
    // as below with true, is allowed with the same two rows.
    const auto rendimento = RegrasOpcoesProduto::recusaRendimentoComposto(false, 2);
    ASSERT_TRUE(rendimento);
    EXPECT_EQ(rendimento->texto, "Este Produto possui \"Rendimento Composto\" cadastrado nos parâmetros de "
                                 "Rendimentos.\nExclua a composição de rendimento para poder desmarcá-lo!");
    EXPECT_EQ(rendimento->forma, F::Erro);
    EXPECT_FALSE(RegrasOpcoesProduto::recusaRendimentoComposto(true, 2));
    EXPECT_FALSE(RegrasOpcoesProduto::recusaRendimentoComposto(false, 0));

    // The reverse of the yield rule: here switching on is refused, and only when no composition
    // exists. Switching off passes without one.
    const auto romaneio = RegrasOpcoesProduto::recusaRomaneioComposicao(true, false);
    ASSERT_TRUE(romaneio);
    EXPECT_EQ(romaneio->texto,
              "ATENÇÃO: Não é possível ativar este parametro pois não há Composições cadastradas para o produto!");
    EXPECT_EQ(romaneio->forma, F::Mensagem);
    EXPECT_FALSE(RegrasOpcoesProduto::recusaRomaneioComposicao(true, true));
    EXPECT_FALSE(RegrasOpcoesProduto::recusaRomaneioComposicao(false, false));
}

// --- through the editor -------------------------------------------------------------

class OpcoesNoEditor : public EditorProdutoFixture {
protected:
    // The SQL goes to the base fixture as setup. The first update has no WHERE and gives all
    // products the same options, automatic movement by barcode with EI and CI, so the tests know
    // what they start from. Addressing, chamber and hook go to product 10 alone, and the GTIN
    // codes are built from their row ids, which keeps them apart.
    OpcoesNoEditor()
        : EditorProdutoFixture("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);"
                               "UPDATE zorpa_ven.produto SET tipo_classificacao = 'CSO', movimentacao_producao = 'A', "
                               "forma_movimentacao = 'C', forma_recebimento = 'EI', regra_saida = 'CI', "
                               "apuracao_quantidade_expedida = 1, rendimento_composto = 1;"
                               "UPDATE zorpa_ven.produto SET enderecar_automaticamente = 1, id_camara = 1, "
                               "id_endereco_almoxarifado = 1, utiliza_gancheira = 1 WHERE codigo_produto = 10;"
                               "UPDATE zorpa_ven.produto_ean SET codigo_empresa = 1, codigo_ean = '789' || id_produto_ean")
    {
        // Collects errors as text so that a test can compare them. The handler captures this
        // object, and the previous one is kept to be put back.
        manipuladorAnterior = ui::setErrorHandler([this](const std::exception& e) { erros.emplace_back(e.what()); });
    }
    // The handler is shared by the whole process. Left in place, it would write into a fixture
    // that no longer exists.
    ~OpcoesNoEditor() override { ui::setErrorHandler(manipuladorAnterior); }

    // Reads the row as it stands in the editor, including changes that are not saved yet.
    static std::string campo(TF_ProdutosDetalhe& e, const char* nome)
    {
        return e.MainTable->fieldByName(nome).asString();
    }
    // Dereferences the lookup directly, so the name must belong to an existing radio group.
    static ui::DataRadioGroup& grupo(TF_ProdutosDetalhe& e, const char* nome)
    {
        return *e.controle<ui::DataRadioGroup>(nome);
    }
    // Clicks as a user would, by the position of the button counted from 0. Qt ignores click() on
    // a disabled button, so locked groups have to be opened first.
    static void escolhe(TF_ProdutosDetalhe& e, const char* nome, int item) { grupo(e, nome).button(item)->click(); }
    // The editor shown, as the checks that run only while it shows need.
    void noEditorNaTela(int codigo, const std::function<void(TF_ProdutosDetalhe&)>& acao)
    {
        // Shows the editor before the action and hides it afterwards, inside the call that keeps
        // it alive. The editor must not be used once this returns, which is why tests copy what
        // they need into local variables.
        noEditor(codigo, [&acao](TF_ProdutosDetalhe& e) {
            e.show();
            acao(e);
            e.hide();
        });
    }
    // Gives the dialog messages added after a remembered count, so those shown while the editor
    // opened do not disturb the comparison.
    std::vector<std::string> mensagensDesde(std::size_t desde) const
    {
        // Kept in a local variable because the begin and end iterators below must come from one
        // container.
        const auto todas = mensagens();
        // The start is capped at the size, so a count larger than the list gives an empty result
        // and not an iterator past the end.
        return {todas.begin() + static_cast<std::ptrdiff_t>(std::min(desde, todas.size())), todas.end()};
    }

    // What setErrorHandler returned in the constructor, needed to restore it in the destructor.
    ui::ErrorHandler manipuladorAnterior;
    // Texts of the reported errors in the order they came. Repeated errors appear repeatedly,
    // which the test with two refusals counts on.
    std::vector<std::string> erros;
};

// Follows one product from the locks on display to the values written when the movement becomes
// manual, this time through the real controls.
TEST_F(OpcoesNoEditor, ExibicaoTravaOsGruposEAMovimentacaoManualAplicaAsRegras)
{
    // The starting values are the opposite of what is expected, so the test also fails if the
    // action does not run.
    bool recebimentoNaExibicao = true, balancaNaExibicao = true, formaNaExibicao = false;
    std::string recebimento, expedicao;
    bool recebimentoDepois = true, caixasDepois = true, formaDepois = true;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        recebimentoNaExibicao = grupo(e, "rgFormaRecebimento").isEnabled();
        // Asks for the button's own state relative to its group. Plain isEnabled() would be false
        // just because the group is locked, and would prove nothing about the scale option.
        balancaNaExibicao = grupo(e, "rgFormaRecebimento").button(4)->isEnabledTo(&grupo(e, "rgFormaRecebimento"));
        formaNaExibicao = grupo(e, "grbMovimentacaoProduto").isEnabled();
        escolhe(e, "DBLookupComboBoxmoviment", 0); // Manual
        // Read directly after the click: the rules write into the row at once, without waiting for
        // a save.
        recebimento = campo(e, "FORMA_RECEBIMENTO");
        expedicao = campo(e, "REGRA_SAIDA");
        recebimentoDepois = grupo(e, "rgFormaRecebimento").isEnabled();
        caixasDepois = e.controle("cbPaletizacaoObrigatoria")->isEnabled();
        formaDepois = grupo(e, "grbMovimentacaoProduto").isEnabled();
        // Drops the changes, so the editor can close without saving or asking about them.
        e.Cancela();
    });
    EXPECT_FALSE(recebimentoNaExibicao);
    EXPECT_FALSE(balancaNaExibicao);
    EXPECT_TRUE(formaNaExibicao);
    EXPECT_EQ(recebimento, "SE");
    EXPECT_EQ(expedicao, "MA");
    EXPECT_FALSE(recebimentoDepois);
    EXPECT_FALSE(caixasDepois);
    EXPECT_FALSE(formaDepois);
    // Locking and rewriting the options must not raise an error on the way.
    EXPECT_TRUE(erros.empty());
}

// The refusal has to come before the option rules run, or receipt and shipping would already be SE
// and MA when the movement is put back.
TEST_F(OpcoesNoEditor, EtiquetasAtivasRecusamManualAntesDeQualquerRegra)
{
    std::string movimentacao, recebimento, expedicao;
    std::vector<std::string> avisos;
    int itemMostrado = -1;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        // The label is added while the editor is already open. Had it existed before, the movement
        // group would be locked on display, as the next test shows, and the click would do
        // nothing.
        banco.exec("INSERT INTO zorpa.etiqueta (id_etiqueta, sequencial_produto, codigo_almoxarifado, tipo) "
                   "SELECT 1, sequencial_produto, 7, 'E' FROM zorpa_ven.produto WHERE codigo_produto = 10");
        // Remembers how many dialogs there were, so that only those from the click are compared.
        const auto antes = dialogs->shown().size();
        escolhe(e, "DBLookupComboBoxmoviment", 0);
        avisos = mensagensDesde(antes);
        movimentacao = campo(e, "MOVIMENTACAO_PRODUCAO");
        recebimento = campo(e, "FORMA_RECEBIMENTO");
        expedicao = campo(e, "REGRA_SAIDA");
        // The group must show the old item again. The button was clicked, so without a reset the
        // screen would say manual while the row holds "A".
        itemMostrado = grupo(e, "DBLookupComboBoxmoviment").itemIndex();
        e.Cancela();
    });
    EXPECT_EQ(avisos, std::vector<std::string>{
                          "Não foi possível alterar o tipo de movimentação da produção para \"Manual\" pois existem "
                          "etiquetas ativas no estoque(Almoxarifado 7). Efetue um inventário para que as etiquetas "
                          "sejam canceladas e então proceda com a alteração!"});
    EXPECT_EQ(movimentacao, "A");
    EXPECT_EQ(itemMostrado, 1);
    EXPECT_EQ(recebimento, "EI");
    EXPECT_EQ(expedicao, "CI");
}

TEST_F(OpcoesNoEditor, EtiquetasAtivasTravamAMovimentacaoNaExibicao)
{
    // Here the label exists before the editor opens, so the display itself has to lock both the
    // movement and its form.
    banco.exec("INSERT INTO zorpa.etiqueta (id_etiqueta, sequencial_produto, codigo_almoxarifado, tipo) "
               "SELECT 1, sequencial_produto, 7, 'E' FROM zorpa_ven.produto WHERE codigo_produto = 10");
    // Both start as true, so a check that never ran would be noticed.
    bool movimentacao = true, forma = true;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        movimentacao = grupo(e, "DBLookupComboBoxmoviment").isEnabled();
        forma = grupo(e, "grbMovimentacaoProduto").isEnabled();
        e.Cancela();
    });
    EXPECT_FALSE(movimentacao);
    EXPECT_FALSE(forma);
}

TEST_F(OpcoesNoEditor, ApuracaoPorEtiquetaRecusadaVoltaAoItemAnterior)
{
    // Product 10 becomes the child in a composition of product 30. The rule concerns products that
    // are part of a composition, so being the child is what counts.
    banco.exec("INSERT INTO zorpa_ven.composicao (id, sequencial_produto, sequencial_produto_filho) "
               "SELECT 1, p.sequencial_produto, f.sequencial_produto FROM zorpa_ven.produto p, zorpa_ven.produto f "
               "WHERE p.codigo_produto = 30 AND f.codigo_produto = 10");
    std::string apuracao;
    int item = -1;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        // Item 0 is counting by labels, while the setup stores 1 for all products. The refusal
        // must leave the row at "1" and the group at item 1.
        escolhe(e, "rgApuracaoExpedicao", 0);
        apuracao = campo(e, "APURACAO_QUANTIDADE_EXPEDIDA");
        item = grupo(e, "rgApuracaoExpedicao").itemIndex();
        e.Cancela();
    });
    // This refusal arrives through the error handler and not as a dialog, as it has the form of an
    // error.
    EXPECT_EQ(erros, std::vector<std::string>{"Este Produto possui \"Composição Produto\" cadastrada. Para Apurar "
                                              "Expedição \"Por etiquetas\" lidas o produto não deve fazer parte de "
                                              "nenhuma composição."});
    EXPECT_EQ(apuracao, "1");
    EXPECT_EQ(item, 1);
}

TEST_F(OpcoesNoEditor, RendimentoCompostoRecusadoDuasVezesERomaneioSemComposicaoDesmarcado)
{
    // One yield row for product 10 is enough to keep its box from being unchecked.
    banco.exec("INSERT INTO zorpa_pcp.familia_composicao_produto (id_familia_composicao_produto, sequencial_produto) "
               "SELECT 1, sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 10");
    std::vector<bool> marcado;
    std::string rendimento, romaneio;
    std::vector<std::string> avisos;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        auto* caixa = e.controle<QAbstractButton>("dbCkRendComposto");
        // The second click proves that the first refusal restored the box. Had it stayed
        // unchecked, the second click would check it and pass without an error.
        for (int vez = 0; vez < 2; ++vez) {
            caixa->click();
            // Noted after each click, so both rounds are seen and not just the last one.
            marcado.push_back(caixa->isChecked());
        }
        rendimento = campo(e, "RENDIMENTO_COMPOSTO");
        // the complete-label-data box runs no yield check
        e.controle<QAbstractButton>("cbCompletarDadosEtqAposRecepcao")->setEnabled(true);
        // The box was enabled just before, because a click on a disabled one is ignored. The list
        // of errors must still hold two entries at the end.
        e.controle<QAbstractButton>("cbCompletarDadosEtqAposRecepcao")->click();
        const auto antes = dialogs->shown().size();
        // Product 10 has no composition here, so switching this box on is refused, with a dialog
        // and not through the error handler.
        e.controle<QAbstractButton>("DBCheckBox1")->click();
        avisos = mensagensDesde(antes);
        romaneio = campo(e, "ROMANEIO_COMPOSICAO");
        e.Cancela();
    });
    const std::string recusa = "Este Produto possui \"Rendimento Composto\" cadastrado nos parâmetros de "
                               "Rendimentos.\nExclua a composição de rendimento para poder desmarcá-lo!";
    // Exactly two equal errors, one for each click on the yield box.
    EXPECT_EQ(erros, (std::vector<std::string>{recusa, recusa}));
    EXPECT_EQ(marcado, (std::vector<bool>{true, true}));
    EXPECT_EQ(rendimento, "1");
    EXPECT_EQ(avisos, std::vector<std::string>{"ATENÇÃO: Não é possível ativar este parametro pois não há "
                                               "Composições cadastradas para o produto!"});
    EXPECT_EQ(romaneio, "0");
}

// Goes all the way to the table: one click on manual, the save button, then a look at the stored
// row.
TEST_F(OpcoesNoEditor, GravaAMovimentacaoManualComAsOpcoesQueAsRegrasEscreveram)
{
    // Uses product 30, which the setup gives the common options but no addressing or hook.
    noEditorNaTela(30, [&](TF_ProdutosDetalhe& e) {
        escolhe(e, "DBLookupComboBoxmoviment", 0);
        // Found by object name and clicked, so the save runs through the same path as for a user.
        e.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
    });
    EXPECT_TRUE(erros.empty()) << (erros.empty() ? "" : erros.front());
    // concat_ws leaves out nulls, so a column that was not written would shorten the text and fail
    // the comparison. The order is movement, receipt, shipping and then the three boxes, all "0".
    EXPECT_EQ(valor("SELECT concat_ws(',', movimentacao_producao, forma_recebimento, regra_saida, "
                    "imprimir_etiqueta_produto, paletizacao_obrigatoria, utiliza_atualizacao_etq_recp) "
                    "FROM zorpa_ven.produto WHERE codigo_produto = 30"),
              "M,SE,MA,0,0,0");
}

// Two separate effects in one session: unchecking the addressing locks and empties the chamber,
// and the second item of the sales group writes "V".
TEST_F(OpcoesNoEditor, EnderecarDesmarcadoLimpaACamaraEVendasGravaV)
{
    bool camaraNaExibicao = false, camaraDepois = true;
    std::string camara, idCamara, endereco, converte;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        // Open at the start because the setup stores addressing as 1 for product 10. The click
        // below therefore unchecks the box.
        camaraNaExibicao = e.controle("edtCamara")->isEnabled();
        e.controle<QAbstractButton>("chkEnderecar")->click();
        camaraDepois = e.controle("edtCamara")->isEnabled();
        // The fields are emptied in the row at once. Locking alone would leave an old chamber that
        // nobody can see or change, and the save would store it.
        camara = campo(e, "CODIGO_CAMARA");
        idCamara = campo(e, "ID_CAMARA");
        endereco = campo(e, "ID_ENDERECO_ALMOXARIFADO");
        escolhe(e, "AdrockDBRadioGroup3", 1);
        converte = campo(e, "CONVERTE_CAIXA");
        e.Cancela();
    });
    EXPECT_TRUE(camaraNaExibicao);
    EXPECT_FALSE(camaraDepois);
    EXPECT_EQ(camara, "");
    EXPECT_EQ(idCamara, "");
    EXPECT_EQ(endereco, "");
    EXPECT_EQ(converte, "V");
}

TEST_F(OpcoesNoEditor, GancheiraSemPermissaoDeTaraNaoLiberaATara)
{
    // Starts as true because the field is expected to be read-only.
    bool taraEditavel = true;
    std::string gancheira;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QAbstractButton>("chkUtilizaRecipienteIndustrial")->click();
        // The setup stores the hook as 1 for product 10, and it must still be 1 after the click on
        // the other box.
        gancheira = campo(e, "UTILIZA_GANCHEIRA");
        // The tare field is guarded by its read-only flag, so this is what is asked for and not
        // the enabled state.
        taraEditavel = !e.controle<QLineEdit>("dbTaraGancheira")->isReadOnly();
        e.Cancela();
    });
    EXPECT_EQ(gancheira, "1");
    EXPECT_FALSE(taraEditavel);
}

TEST_F(OpcoesNoEditor, MultiplasEtiquetasMostramAImpressao)
{
    // Both flags start at the opposite of what is expected, hidden on display and shown after the
    // click.
    bool naExibicao = true, depois = false;
    noEditorNaTela(10, [&](TF_ProdutosDetalhe& e) {
        auto* impressao = e.controle("chkMultiplasEtiquetasImrprime");
        // Asks whether the box would be visible if its tab were. The tab may not be the current
        // page, and isVisible() would then be false in both cases.
        naExibicao = impressao->isVisibleTo(e.controle("tabExpedicao"));
        e.controle<QAbstractButton>("chkMultiplasEtiquetas")->click();
        depois = impressao->isVisibleTo(e.controle("tabExpedicao"));
        e.Cancela();
    });
    EXPECT_FALSE(naExibicao);
    EXPECT_TRUE(depois);
}

// The chosen pattern must outlast two things that could reset it, a change of page and the opening
// of the list, and the combo must close when shipping is no longer by barcode.
TEST_F(OpcoesNoEditor, PadraoCodigoBarrasSoParaCodigoDeBarrasEMantidoAoReabrirALista)
{
    std::string antes, depoisDaPagina, depoisDaLista;
    bool habilitadoCB = false, habilitadoManual = true, sugestaoManual = false;
    noEditorNaTela(30, [&](TF_ProdutosDetalhe& e) {
        // Gives the row a chosen GTIN, so the combo has a text to lose. The sequence number serves
        // as the id here, and the check below that the text is not empty confirms that it names a
        // row.
        e.MainTable->fieldByName("ID_PRODUTO_EAN").setValue(e.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
        // Automatic movement by barcode locks both groups and their combos, so the groups are
        // opened by hand. Otherwise the clicks below would be ignored.
        grupo(e, "rgFormaRecebimento").setEnabled(true);
        grupo(e, "rgFormaExpedicao").setEnabled(true);
        grupo(e, "rgFormaExpedicao").button(3)->setEnabled(true);
        // Item 3 is shipping by barcode, the option for which the pattern combo is open.
        escolhe(e, "rgFormaExpedicao", 3);
        auto* combo = e.controle<QComboBox>("comboCodigoBarras");
        habilitadoCB = combo->isEnabled();
        antes = combo->currentText().toStdString();
        // Showing another page runs rules of its own and may fill the controls again, so the text
        // is read once more.
        e.controle<QTabWidget>("pgMovimentacao")->setCurrentIndex(1);
        depoisDaPagina = combo->currentText().toStdString();
        // The press is sent straight to the combo with a local and a global position. sendEvent
        // handles it before returning, so an event on the stack is enough.
        QMouseEvent clique(QEvent::MouseButtonPress, QPointF(2, 2), combo->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(combo, &clique);
        // Closes the list before the next steps, as an open popup would hold the mouse and
        // keyboard.
        combo->hidePopup();
        depoisDaLista = combo->currentText().toStdString();
        grupo(e, "rgFormaExpedicao").button(4)->setEnabled(true);
        // Item 4 is manual shipping. It closes the pattern combo and opens the one for manual
        // suggestions, the reverse of item 3.
        escolhe(e, "rgFormaExpedicao", 4);
        habilitadoManual = combo->isEnabled();
        sugestaoManual = e.controle("comboSugestaoManual")->isEnabled();
        e.Cancela();
    });
    EXPECT_TRUE(habilitadoCB);
    EXPECT_FALSE(antes.empty());
    EXPECT_EQ(depoisDaPagina, antes);
    EXPECT_EQ(depoisDaLista, antes);
    EXPECT_FALSE(habilitadoManual);
    EXPECT_TRUE(sugestaoManual);
}

// One way of opening a combo list, as a name and the action that does it.
struct AberturaLista {
    const char* nome;
    // Receives the combo of the running editor and has to open its list before it returns, because
    // the test counts the entries right after the call.
    std::function<void(QComboBox&)> abre;
};

// Inherits the setup of the editor tests, so each way of opening starts from a fresh product with
// one pattern.
class ListaDePadroes : public OpcoesNoEditor, public ::testing::WithParamInterface<AberturaLista> {};

// A GTIN row saved meanwhile appears in the pattern list however it opens.
TEST_P(ListaDePadroes, ReabreAoAbrirPeloMouseOuPeloTeclado)
{
    int antes = 0, depois = 0;
    noEditorNaTela(30, [&](TF_ProdutosDetalhe& e) {
        // The same unlocking as in the test above: the pattern combo opens only after shipping by
        // barcode is chosen.
        grupo(e, "rgFormaRecebimento").setEnabled(true);
        grupo(e, "rgFormaExpedicao").setEnabled(true);
        grupo(e, "rgFormaExpedicao").button(3)->setEnabled(true);
        escolhe(e, "rgFormaExpedicao", 3);
        auto* combo = e.controle<QComboBox>("comboCodigoBarras");
        // Counted before the new row exists, which shows that the second entry comes from opening
        // the list and not from the first load.
        antes = combo->count();
        // Goes straight to the database, past the editor, as another session would do it. The
        // editor learns of it only by reading the table again.
        banco.exec("INSERT INTO zorpa_ven.produto_ean (id_produto_ean, sequencial_produto, padrao, codigo_ean) "
                   "SELECT 900, sequencial_produto, '14', '17891234000012' FROM zorpa_ven.produto "
                   "WHERE codigo_produto = 30");
        GetParam().abre(*combo);
        // Read while the list is open, before hidePopup(), so it is what the user would see.
        depois = combo->count();
        combo->hidePopup();
        e.Cancela();
    });
    // One entry before and two after. If the list were not read again on opening, the second count
    // would stay at 1.
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depois, 2);
}

// Sends one key press to the combo itself, so the result does not depend on which window has the
// focus. The modifiers default to none, as for F4.
void tecla(QComboBox& combo, int tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    // Lives on the stack, which is allowed because sendEvent delivers directly and does not take
    // ownership. A posted event would have to be on the heap.
    QKeyEvent evento(QEvent::KeyPress, tecla, modificadores);
    QApplication::sendEvent(&combo, &evento);
}

// A mouse press, F4 and Alt+Down reach the combo as different events, so the reading of new
// patterns must not hang on the mouse alone.
INSTANTIATE_TEST_SUITE_P(
    Aberturas, ListaDePadroes,
    ::testing::Values(AberturaLista{"Mouse",
                                    [](QComboBox& combo) {
                                        // Positions near the top left corner, inside the combo,
                                        // given once in its own coordinates and once on the
                                        // screen.
                                        QMouseEvent clique(QEvent::MouseButtonPress, QPointF(2, 2),
                                                           combo.mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                                                           Qt::LeftButton, Qt::NoModifier);
                                        // Returns after the combo has handled the press, so the
                                        // list is already open when the test counts its entries.
                                        QApplication::sendEvent(&combo, &clique);
                                    }},
                      AberturaLista{"F4", [](QComboBox& combo) { tecla(combo, Qt::Key_F4); }},
                      AberturaLista{"AltParaBaixo", [](QComboBox& combo) { tecla(combo, Qt::Key_Down, Qt::AltModifier); }}),
    [](const auto& info) { return std::string(info.param.nome); });

} // namespace
