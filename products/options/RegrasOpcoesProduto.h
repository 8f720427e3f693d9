#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace orbelan::products {

// The controls the movement rules enable and disable: the receipt and
// shipping groups as a whole and item by item, the two combos and the three
// check boxes.
enum class Alvo {
    GrupoRecebimento,
    GrupoExpedicao,
    ComboCodigoBarras,
    ComboSugestao,
    Imprime,  // cbImprimirEtiquetaProduto
    Palete,   // cbPaletizacaoObrigatoria
    Completa, // cbCompletarDadosEtqAposRecepcao
    RecebimentoEP,
    RecebimentoEL,
    RecebimentoSE,
    RecebimentoEI,
    RecebimentoBA,
    ExpedicaoEL,
    ExpedicaoEP,
    ExpedicaoE2,
    ExpedicaoCB,
    ExpedicaoMA,
    ExpedicaoCI,
    ExpedicaoBA,
    TipoPeca, // cmbTipoPeca
};

// When the rules run.
enum class EventoOpcoes {
    Movimentacao, // the production movement or the movement form changed (AplicaRegrasMovimentacao)
    Exibicao,     // the editor is shown (CarregaRegrasMovimentacao)
    Recebimento,  // rgFormaRecebimento changed
    Expedicao,    // rgFormaExpedicao changed
    Palete,       // cbPaletizacaoObrigatoria clicked
    Classificacao, // DBRGTipoClassificacao changed
    Pagina,       // a page of pgMovimentacao shown: the two combos
};

// The option columns the rules read and write, by column name, with the
// codes the row stores ("1"/"0" for the check boxes): TIPO_CLASSIFICACAO,
// MOVIMENTACAO_PRODUCAO, FORMA_MOVIMENTACAO, FORMA_RECEBIMENTO, REGRA_SAIDA,
// IMPRIMIR_ETIQUETA_PRODUTO, PALETIZACAO_OBRIGATORIA, UTILIZA_ATUALIZACAO_ETQ_RECP,
// TIPO_PECA.
using LinhaOpcoes = std::map<std::string, std::string>;

// What the controls show: the row's option values and the disabled controls.
struct EstadoOpcoes {
    LinhaOpcoes linha;
    std::set<Alvo> desabilitados;
};

// A refusal of a handler: its text and whether it is shown as an error
// message (then the handler stops silently) or raised to the error window.
struct Recusa {
    enum class Forma { Mensagem, Erro };
    std::string texto;
    Forma forma;
};

// What a rule on one option does to the controls that follow it: each
// control enabled (or shown) or not, and the values written into the row
// while editing.
struct EfeitosDependentes {
    std::vector<std::pair<std::string, bool>> habilitados;
    std::vector<std::pair<std::string, bool>> visiveis;
    LinhaOpcoes gravados;
};

// The option-consistency rules of the product editor as a table of
// condition -> effect rows per event, and the refusals of the handlers that
// read the database.
class RegrasOpcoesProduto {
public:
    // Runs the rows of `evento` over `estado`. Fixed values are written into
    // the row only while `editando`; checking a box or choosing a group's item
    // always changes the value shown (the caller writes it into the row).
    static EstadoOpcoes aplica(EventoOpcoes evento, EstadoOpcoes estado, bool editando);

    // The rules of the controls that follow one option (weights, automatic
    // addressing, weight limits, multiple labels, default shipping form):
    // what a click on `origem` does, and what the rules run when the editor is
    // shown do. `linha` holds the columns of camposDependentes().
    static EfeitosDependentes cliqueDependentes(const std::string& origem, const LinhaOpcoes& linha, bool editando);
    static EfeitosDependentes exibicaoDependentes(const LinhaOpcoes& linha, bool editando);
    // The controls whose click runs a rule of cliqueDependentes().
    static std::vector<std::string> origensDependentes();
    static std::vector<std::string> camposDependentes();

    // Production switched to manual while labels of the product are alive in
    // stock (`almoxarifado` is the warehouse holding one).
    static std::optional<Recusa> recusaMovimentacao(const std::string& movimentacao, std::optional<double> almoxarifado);
    // Shipped quantity counted by label (`codigo` "0") for a product that is
    // part of `composicoes` compositions.
    static std::optional<Recusa> recusaApuracao(const std::string& codigo, int composicoes);
    // "Rendimento Composto" cleared while the product has yield compositions.
    static std::optional<Recusa> recusaRendimentoComposto(bool marcado, int composicoesRendimento);
    // "Por Composição Produto" checked for a product without compositions.
    static std::optional<Recusa> recusaRomaneioComposicao(bool marcado, bool possuiComposicao);
};

} // namespace orbelan::products
