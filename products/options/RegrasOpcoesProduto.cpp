/*
 * Decides which product option controls are disabled and which option values change, working from
 * two tables of conditions and effects. aplica walks the movement table for one event, testing
 * rows with vale and carrying out their effects with executa on one state, so a later row sees
 * what an earlier one wrote. The click and display functions run the smaller table of dependent
 * controls through executaDependentes, which reads the caller's row and returns the outcome
 * without changing it. Both tables are built on first use and then shared. The recusa functions
 * stand apart: they test their arguments and return a message, or nothing when the change may go
 * ahead.
 */
#include "products/options/RegrasOpcoesProduto.h"

#include <cstdio>

namespace orbelan::products {

namespace {

// Column names shared by the conditions in vale and the effects in tabela. In the table the bare
// name is the column and A:: marks the control, so Palete is the stored value while A::Palete is
// the check box.
constexpr const char* Recebimento = "FORMA_RECEBIMENTO";
constexpr const char* Expedicao = "REGRA_SAIDA";
constexpr const char* Imprime = "IMPRIMIR_ETIQUETA_PRODUTO";
constexpr const char* Palete = "PALETIZACAO_OBRIGATORIA";
constexpr const char* Completa = "UTILIZA_ATUALIZACAO_ETQ_RECP";

// The production cases: X automatic with bar codes, Y automatic by batch,
// Z manual or automatic without bar codes.
enum class Caso { X, Y, Z, Outro };

std::string valor(const LinhaOpcoes& linha, const char* campo)
{
    // find keeps the const row unchanged and makes an absent column read as an empty string, so
    // conditions need no separate test for a missing value.
    const auto i = linha.find(campo);
    return i == linha.end() ? std::string() : i->second;
}

// Reduces two columns to one case. For example "A" with "C" gives X, "A" with "S" gives Z, and "M"
// gives Z whatever the form is. An empty row, or "A" with another form, falls to Outro, which has
// rows of its own in the table.
Caso casoDe(const LinhaOpcoes& linha)
{
    const std::string mp = valor(linha, "MOVIMENTACAO_PRODUCAO");
    const std::string fm = valor(linha, "FORMA_MOVIMENTACAO");
    if (mp == "A" && fm == "C")
        return Caso::X;
    if (mp == "A" && fm == "L")
        return Caso::Y;
    if (mp == "M" || (mp == "A" && fm == "S"))
        return Caso::Z;
    return Caso::Outro;
}

// A row's condition: every member given must hold.
struct Quando {
    // An unset optional or a null pointer leaves that member out of the test. False is not the
    // same as unset: tendal = false demands a classification other than CCO, while an unset tendal
    // accepts both.
    std::optional<bool> tendal = {}; // TIPO_CLASSIFICACAO is CCO
    std::optional<Caso> caso = {};
    const char* recebimento = nullptr; // FORMA_RECEBIMENTO
    const char* expedicao = nullptr;   // REGRA_SAIDA
    std::optional<bool> palete = {};   // pallet-mandatory checked
    const char* forma = nullptr;       // FORMA_MOVIMENTACAO
    const char* movimentacao = nullptr; // MOVIMENTACAO_PRODUCAO
};

enum class Acao {
    HabilitaTudo, // both groups, every item, both combos, the three boxes (not the piece type)
    Habilita,
    Desabilita,
    Escolhe, // checks a box, unchecks it or chooses a group's item: the value shown changes
    Grava,   // a fixed value written into the row while editing
    Combos,  // comboCodigoBarras for shipping CB, comboSugestaoManual for MA, with the shipping group enabled
};

struct Efeito {
    Acao acao;
    // Read for Habilita and Desabilita. The other actions ignore it, so the builders below pass
    // GrupoRecebimento merely to fill the place.
    Alvo alvo = Alvo::GrupoRecebimento;
    // Column and new value for Escolhe and Grava, which need both to be non-null. The pointers are
    // not owned; the table fills them with string literals, which live as long as the program.
    const char* campo = nullptr;
    const char* valor = nullptr;
};

using Efeitos = std::vector<Efeito>;

// Joins two effect lists, left before right. executa runs them in that order, and taking the left
// side by value leaves shared lists such as grupos unchanged.
Efeitos operator+(Efeitos a, const Efeitos& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Efeitos habilita(std::initializer_list<Alvo> alvos)
{
    Efeitos e;
    for (Alvo a : alvos)
        e.push_back({Acao::Habilita, a});
    return e;
}

Efeitos desabilita(std::initializer_list<Alvo> alvos)
{
    Efeitos e;
    for (Alvo a : alvos)
        e.push_back({Acao::Desabilita, a});
    return e;
}

// Builds a change of value that executa applies even when the row is not being edited, unlike
// grava.
Efeitos escolhe(const char* campo, const char* valor)
{
    return {{Acao::Escolhe, Alvo::GrupoRecebimento, campo, valor}};
}

Efeitos marca(const char* caixa)
{
    return escolhe(caixa, "1");
}

Efeitos desmarca(const char* caixa)
{
    return escolhe(caixa, "0");
}

// Builds writes that executa drops unless the row is being edited, so merely showing a product
// does not alter these columns.
Efeitos grava(std::initializer_list<std::pair<const char*, const char*>> valores)
{
    Efeitos e;
    for (const auto& [campo, valor] : valores)
        e.push_back({Acao::Grava, Alvo::GrupoRecebimento, campo, valor});
    return e;
}

// The two combos are listed with the groups because the Classificacao rows use this list with no
// Combos row after it. Where a Combos row does follow, it reaches the same result, since a
// disabled shipping group disables both combos.
const Efeitos grupos = desabilita({Alvo::GrupoRecebimento, Alvo::GrupoExpedicao, Alvo::ComboCodigoBarras,
                                   Alvo::ComboSugestao});
// Disables the three boxes and leaves their values alone. A row that must also clear them, such as
// case Z of Movimentacao, writes the zeros itself.
const Efeitos caixas = desabilita({Alvo::Imprime, Alvo::Palete, Alvo::Completa});

// One row of the table. Consecutive rows of one event sharing a nonzero
// `escolha` form a choice: only the first that holds runs.
struct Regra {
    EventoOpcoes evento;
    // Zero means the row stands alone and is tested whatever ran before it.
    int escolha;
    Quando quando;
    Efeitos efeitos;
};

std::vector<Regra> tabela()
{
    using E = EventoOpcoes;
    using A = Alvo;
    const Efeitos tudo{{Acao::HabilitaTudo}};
    const Efeitos combos{{Acao::Combos}};
    // Checks the pallet box and locks it. It goes with receipt EP, and with receipt EL when
    // shipping is EP.
    const Efeitos paleteMarcadaFixa = marca(Palete) + desabilita({A::Palete});
    // Unchecks both boxes as well as disabling them, so that neither stays locked while still
    // showing "1".
    const Efeitos semImprimirNemCompletar =
        desmarca(Imprime) + desabilita({A::Imprime}) + desmarca(Completa) + desabilita({A::Completa});
    const Efeitos semBalanca = desabilita({A::RecebimentoBA, A::ExpedicaoBA});
    // Order matters within an event. The Movimentacao and Exibicao rows first enable everything
    // and then take controls away. Say a row that is not CCO, with production "A" and form "L", is
    // edited under Movimentacao: the BA items are disabled, case Y writes EP to receipt and
    // shipping and "0" to Completa, the Combos row disables both combos because shipping is EP,
    // and the last row finds receipt EP, checks the pallet box and locks it. Were that last row
    // placed before the case rows, it would test the old receipt.
    return {
        // AplicaRegrasMovimentacao
        {E::Movimentacao, 0, {}, tudo},
        {E::Movimentacao, 0, {.tendal = false}, semBalanca},
        {E::Movimentacao, 0, {.tendal = false, .caso = Caso::X}, grava({{Recebimento, "EI"}, {Expedicao, "CI"}}) + grupos},
        {E::Movimentacao, 0, {.tendal = false, .caso = Caso::Y},
         grava({{Recebimento, "EP"}, {Expedicao, "EP"}, {Completa, "0"}}) +
             desabilita({A::Completa, A::RecebimentoEI, A::ExpedicaoCI})},
        {E::Movimentacao, 0, {.tendal = false, .caso = Caso::Z},
         grava({{Recebimento, "SE"}, {Expedicao, "MA"}, {Imprime, "0"}, {Palete, "0"}, {Completa, "0"}}) + grupos +
             caixas},
        {E::Movimentacao, 1, {.tendal = false, .caso = Caso::Outro, .recebimento = "SE"},
         desabilita({A::ExpedicaoEL, A::ExpedicaoEP, A::ExpedicaoCI}) + desmarca(Palete) + desabilita({A::Palete}) +
             desmarca(Completa) + desabilita({A::Completa}) + escolhe(Expedicao, "MA")},
        {E::Movimentacao, 1, {.tendal = false, .caso = Caso::Outro, .palete = true, .forma = "L"},
         desabilita({A::RecebimentoSE}) + escolhe(Recebimento, "EP")},
        {E::Movimentacao, 0, {.tendal = true, .caso = Caso::X},
         grava({{Recebimento, "BA"}, {Expedicao, "BA"}}) + grupos + desmarca(Completa) + desabilita({A::Completa})},
        {E::Movimentacao, 0, {.tendal = true, .caso = Caso::Y},
         grava({{Recebimento, "EP"}, {Expedicao, "EP"}, {Completa, "0"}}) +
             desabilita({A::Completa, A::RecebimentoEI, A::RecebimentoBA, A::ExpedicaoCI, A::ExpedicaoBA})},
        {E::Movimentacao, 0, {.tendal = true, .caso = Caso::Z},
         grava({{Recebimento, "BA"}, {Expedicao, "BA"}, {Imprime, "0"}, {Palete, "0"}, {Completa, "0"}}) + grupos +
             caixas},
        {E::Movimentacao, 0, {}, combos},
        {E::Movimentacao, 0, {.recebimento = "EP"}, paleteMarcadaFixa},

        // CarregaRegrasMovimentacao: control states only
        {E::Exibicao, 0, {}, tudo},
        {E::Exibicao, 0, {.recebimento = "EP"}, marca(Palete)},
        {E::Exibicao, 0, {.tendal = false}, semBalanca},
        {E::Exibicao, 0, {.tendal = false, .caso = Caso::X}, grupos},
        {E::Exibicao, 0, {.tendal = false, .caso = Caso::Y}, desabilita({A::Completa}) + desmarca(Completa)},
        {E::Exibicao, 1, {.tendal = false, .caso = Caso::Y, .recebimento = "EL", .expedicao = "EL"},
         habilita({A::Palete}) + semImprimirNemCompletar},
        {E::Exibicao, 1, {.tendal = false, .caso = Caso::Y, .recebimento = "EL", .expedicao = "EP"},
         paleteMarcadaFixa + semImprimirNemCompletar},
        {E::Exibicao, 1, {.tendal = false, .caso = Caso::Y, .recebimento = "EP"},
         paleteMarcadaFixa + semImprimirNemCompletar},
        {E::Exibicao, 1, {.tendal = false, .caso = Caso::Y, .recebimento = "EL"}, habilita({A::Palete, A::Imprime})},
        {E::Exibicao, 1, {.tendal = false, .caso = Caso::Y, .recebimento = "SE"},
         desabilita({A::Palete}) + desmarca(Palete) + desabilita({A::Imprime}) + desmarca(Imprime)},
        {E::Exibicao, 0, {.tendal = false, .caso = Caso::Y}, desabilita({A::RecebimentoEI, A::ExpedicaoCI})},
        {E::Exibicao, 0, {.tendal = false, .caso = Caso::Z}, grupos + caixas},
        {E::Exibicao, 2, {.tendal = false, .caso = Caso::Outro, .recebimento = "SE"},
         desabilita({A::ExpedicaoEL, A::ExpedicaoEP, A::ExpedicaoCI, A::Palete, A::Completa})},
        {E::Exibicao, 2, {.tendal = false, .caso = Caso::Outro, .palete = true, .forma = "L"},
         desabilita({A::RecebimentoSE})},
        {E::Exibicao, 0, {.tendal = true, .caso = Caso::X}, grupos + desmarca(Completa) + desabilita({A::Completa})},
        {E::Exibicao, 0, {.tendal = true, .caso = Caso::Y},
         desabilita({A::Completa, A::RecebimentoEI, A::RecebimentoBA, A::ExpedicaoCI, A::ExpedicaoBA})},
        {E::Exibicao, 0, {.tendal = true, .caso = Caso::Z}, grupos + caixas},
        {E::Exibicao, 0, {}, combos},
        {E::Exibicao, 0, {.recebimento = "EP"}, paleteMarcadaFixa},

        // rgFormaRecebimento changed
        {E::Recebimento, 1, {.recebimento = "SE"},
         desabilita({A::ExpedicaoEL, A::ExpedicaoEP, A::ExpedicaoCI}) + desmarca(Palete) + desabilita({A::Palete}) +
             desmarca(Imprime) + desabilita({A::Imprime}) + escolhe(Expedicao, "MA")},
        {E::Recebimento, 1, {.recebimento = "EL", .expedicao = "EL"},
         desabilita({A::ExpedicaoCI, A::ExpedicaoBA}) + habilita({A::Palete}) + semImprimirNemCompletar},
        {E::Recebimento, 1, {.recebimento = "EL", .expedicao = "EP"},
         desabilita({A::ExpedicaoCI, A::ExpedicaoBA}) + paleteMarcadaFixa + semImprimirNemCompletar},
        {E::Recebimento, 1, {},
         habilita({A::ExpedicaoEL, A::ExpedicaoEP}) + desabilita({A::ExpedicaoCI}) + habilita({A::Palete, A::Imprime})},
        {E::Recebimento, 0, {.recebimento = "EP"}, paleteMarcadaFixa},

        // rgFormaExpedicao changed
        {E::Expedicao, 1, {.palete = true, .forma = "L"}, desabilita({A::RecebimentoSE}) + escolhe(Recebimento, "EP")},
        {E::Expedicao, 1, {}, habilita({A::RecebimentoSE})},
        {E::Expedicao, 0, {}, combos},
        {E::Expedicao, 0, {.recebimento = "EP", .expedicao = "EL"},
         desabilita({A::ExpedicaoCI, A::ExpedicaoBA}) + paleteMarcadaFixa + semImprimirNemCompletar},

        // cbPaletizacaoObrigatoria clicked
        {E::Palete, 1, {.palete = true, .forma = "L"}, desabilita({A::RecebimentoSE}) + escolhe(Recebimento, "EP")},
        {E::Palete, 1, {.palete = false, .forma = "L"}, habilita({A::RecebimentoSE})},

        // DBRGTipoClassificacao changed: the piece type is a carcass's
        {E::Classificacao, 0, {.tendal = false}, desabilita({A::TipoPeca}) + grava({{"TIPO_PECA", ""}})},
        {E::Classificacao, 0, {.tendal = true}, habilita({A::TipoPeca})},
        {E::Classificacao, 0, {.tendal = true, .movimentacao = "A"},
         grava({{Recebimento, "BA"}, {Expedicao, "BA"}}) + grupos},

        // a page of pgMovimentacao shown
        {E::Pagina, 0, {}, combos},
    };
}

const std::vector<Regra>& regras()
{
    // Built once, on the first call. tabela copies grupos and caixas, so that call must come after
    // this file's constants have been initialised.
    static const std::vector<Regra> lista = tabela();
    return lista;
}

// Tests one condition against the row as it stands at that moment. No effect in the table writes
// the classification, production or movement form columns, so tendal and caso keep their result
// through a run, while receipt, shipping and pallet may change between rows.
bool vale(const Quando& q, const LinhaOpcoes& linha)
{
    const auto igual = [&linha](const char* campo, const char* esperado) {
        // A null expectation passes without reading the row. Otherwise the std::string comparison
        // is by content, not by pointer.
        return !esperado || valor(linha, campo) == esperado;
    };
    // The yes/no members compare a test result with the wanted value, so false matches an absent
    // column too: palete = false holds for "0", for an empty value and for no value.
    return (!q.tendal || (valor(linha, "TIPO_CLASSIFICACAO") == "CCO") == *q.tendal) &&
           (!q.caso || casoDe(linha) == *q.caso) && igual(Recebimento, q.recebimento) &&
           igual(Expedicao, q.expedicao) && (!q.palete || (valor(linha, Palete) == "1") == *q.palete) &&
           igual("FORMA_MOVIMENTACAO", q.forma) && igual("MOVIMENTACAO_PRODUCAO", q.movimentacao);
}

void executa(const Efeito& efeito, EstadoOpcoes& estado, bool editando)
{
    auto& d = estado.desabilitados;
    switch (efeito.acao) {
    case Acao::HabilitaTudo:
        // The piece type follows the classification, not the movement, so its state survives the
        // reset. Without the exception, a movement change would enable cmbTipoPeca for a product
        // that is not CCO.
        std::erase_if(d, [](Alvo a) { return a != Alvo::TipoPeca; });
        break;
    case Acao::Habilita:
        d.erase(efeito.alvo);
        break;
    case Acao::Desabilita:
        d.insert(efeito.alvo);
        break;
    case Acao::Escolhe:
        // Not tied to editando: this is a value the screen shows, and later rows of the same run
        // must see it.
        estado.linha[efeito.campo] = efeito.valor;
        break;
    case Acao::Grava:
        if (editando)
            estado.linha[efeito.campo] = efeito.valor;
        break;
    case Acao::Combos: {
        // Reads the group's state at this point, so a Combos row has to come after the rows that
        // enable or disable the shipping group.
        const bool expedicao = !d.count(Alvo::GrupoExpedicao);
        const std::string regra = valor(estado.linha, Expedicao);
        // At most one combo ends up enabled. With the group enabled and REGRA_SAIDA "CB", the bar
        // code combo leaves the disabled set and the suggestion combo enters it; with "EP" both
        // enter it.
        for (const auto& [combo, codigo] : {std::pair{Alvo::ComboCodigoBarras, "CB"}, {Alvo::ComboSugestao, "MA"}}) {
            if (expedicao && regra == codigo)
                d.erase(combo);
            else
                d.insert(combo);
        }
        break;
    }
    }
}

// A rule of controls that follow one option: enabled (or shown) exactly when
// `quando` holds; `senao` written while editing when it does not.
struct RegraDependente {
    // Name of the control as the caller passes it to cliqueDependentes. Rules with the same origem
    // must stand next to each other, since origensDependentes drops repeats only between
    // neighbours.
    const char* origem;
    bool clique;    // runs when `origem` is clicked
    bool exibicao;  // runs when the editor is shown
    // A plain function pointer, so the lambdas in the list cannot capture; whatever they need must
    // come from the row.
    bool (*quando)(const LinhaOpcoes&);
    std::vector<const char*> controles;
    // Sends the result to visiveis instead of habilitados: the controls are shown or hidden, not
    // enabled or disabled.
    bool visibilidade = false;
    // Columns and values for the false case. When the condition holds nothing is written, so
    // turning the option back on does not restore what was cleared.
    std::vector<std::pair<const char*, const char*>> senao = {};
};

bool marcado(const LinhaOpcoes& linha, const char* campo)
{
    return valor(linha, campo) == "1";
}

const std::vector<RegraDependente>& dependencias()
{
    // The weight rules run on a click alone and the DBCheckBox10 rules on display alone; the rest
    // run on both. A click on cbxPesoPadrao runs two rules: with the box checked and
    // TIPO_PESO_PADRAO other than "V", cxgTipoPeso is enabled but the two variation edits are not.
    static const std::vector<RegraDependente> lista{
        {"cbxPesoPadrao", true, false, [](const LinhaOpcoes& l) { return marcado(l, "PERMITE_PESO_PADRAO"); },
         {"cxgTipoPeso"}},
        {"cbxPesoPadrao", true, false,
         [](const LinhaOpcoes& l) { return marcado(l, "PERMITE_PESO_PADRAO") && valor(l, "TIPO_PESO_PADRAO") == "V"; },
         {"dbeVariacaoMin", "dbeVariacaoMax"}},
        {"cxgTipoPeso", true, false, [](const LinhaOpcoes& l) { return valor(l, "TIPO_PESO_PADRAO") == "V"; },
         {"dbeVariacaoMin", "dbeVariacaoMax"}},
        // Without automatic addressing the chamber and the address are
        // cleared, the chamber's key with them (it would stay stored).
        {"chkEnderecar", true, true, [](const LinhaOpcoes& l) { return marcado(l, "ENDERECAR_AUTOMATICAMENTE"); },
         {"edtCamara", "btnCamara", "edtEnderecoAlmoxarifado", "btnEnderecoAlmoxarifado"}, false,
         {{"CODIGO_CAMARA", ""}, {"DESCRICAO_CAMARA", ""}, {"ID_CAMARA", ""}, {"ID_ENDERECO_ALMOXARIFADO", ""},
          {"DESCRICAO_ENDERECO", ""}, {"CODIGO_ENDERECO", ""}}},
        {"chkValidarFaixaPeso", true, true, [](const LinhaOpcoes& l) { return marcado(l, "VALIDAR_LIMITE_PESO"); },
         {"rdgTipoLimitePeso", "pnlMinMax"}},
        // ControlaMultiplasEtiquetas
        {"chkMultiplasEtiquetas", true, true,
         [](const LinhaOpcoes& l) { return marcado(l, "MULTIPLAS_ETQ_EXPEDICAO"); }, {"chkMultiplasEtiquetasImrprime"},
         true},
        // ControlaFormaExpedicaoPadrao: without manual orders the default
        // shipping form is the reader; automatic production by bar code or
        // batch ships by reader too.
        {"DBCheckBox10", false, true, [](const LinhaOpcoes& l) { return marcado(l, "PERMITE_PEDIDO_SEM_LEITOR"); },
         {}, false, {{"FORMA_EXPEDICAO_PADRAO", "L"}}},
        {"DBCheckBox10", false, true,
         [](const LinhaOpcoes& l) {
             // With manual orders permitted, production "A" and form "C" or "L" give false and
             // disable the group, while "A" with "S", or production "M", gives true.
             const std::string forma = valor(l, "FORMA_MOVIMENTACAO");
             return marcado(l, "PERMITE_PEDIDO_SEM_LEITOR") &&
                    !(valor(l, "MOVIMENTACAO_PRODUCAO") == "A" && (forma == "C" || forma == "L"));
         },
         {"cxDBRadioGroupFormaPadrao"}},
    };
    return lista;
}

// Runs the rules picked by roda, in table order. The conditions read the row as it was passed in;
// values collected in gravados are not fed back, so unlike in aplica one rule cannot influence the
// next.
template <class Filtro>
EfeitosDependentes executaDependentes(Filtro roda, const LinhaOpcoes& linha, bool editando)
{
    EfeitosDependentes efeitos;
    for (const RegraDependente& regra : dependencias()) {
        if (!roda(regra))
            continue;
        // This local hides the function vale, which belongs to the movement table and plays no
        // part here.
        const bool vale = regra.quando(linha);
        for (const char* controle : regra.controles)
            (regra.visibilidade ? efeitos.visiveis : efeitos.habilitados).emplace_back(controle, vale);
        // Writes need both a false condition and editing. Viewing a product without automatic
        // addressing disables its chamber and address controls but leaves gravados empty.
        if (!vale && editando)
            for (const auto& [campo, novo] : regra.senao)
                efeitos.gravados[campo] = novo;
    }
    return efeitos;
}

} // namespace

EfeitosDependentes RegrasOpcoesProduto::cliqueDependentes(const std::string& origem, const LinhaOpcoes& linha,
                                                         bool editando)
{
    // The comparison is by content, since one side is a std::string. An origem without a click
    // rule gives an empty result.
    return executaDependentes([&origem](const RegraDependente& r) { return r.clique && r.origem == origem; }, linha,
                              editando);
}

EfeitosDependentes RegrasOpcoesProduto::exibicaoDependentes(const LinhaOpcoes& linha, bool editando)
{
    // The weight controls are absent from this result because their rules do not run on display.
    return executaDependentes([](const RegraDependente& r) { return r.exibicao; }, linha, editando);
}

std::vector<std::string> RegrasOpcoesProduto::origensDependentes()
{
    std::vector<std::string> origens;
    // Comparing with the last name added is enough because rules of one control are neighbours;
    // the two cbxPesoPadrao rules yield one entry. DBCheckBox10 has no click rule and is left out.
    for (const RegraDependente& regra : dependencias())
        if (regra.clique && (origens.empty() || origens.back() != regra.origem))
            origens.emplace_back(regra.origem);
    return origens;
}

std::vector<std::string> RegrasOpcoesProduto::camposDependentes()
{
    // These are the columns the conditions of dependencias read, not the ones they write. A
    // condition on a new column needs it added here; otherwise a row filled from this list lacks
    // it and valor returns an empty string.
    return {"PERMITE_PESO_PADRAO", "TIPO_PESO_PADRAO", "ENDERECAR_AUTOMATICAMENTE", "VALIDAR_LIMITE_PESO",
            "MULTIPLAS_ETQ_EXPEDICAO", "PERMITE_PEDIDO_SEM_LEITOR", "MOVIMENTACAO_PRODUCAO", "FORMA_MOVIMENTACAO"};
}

// Works on its own copy of the state and returns it, so the caller's state changes only if the
// result is assigned back.
EstadoOpcoes RegrasOpcoesProduto::aplica(EventoOpcoes evento, EstadoOpcoes estado, bool editando)
{
    // Number of the choice already settled, or zero when none is.
    int escolhaFeita = 0;
    for (const Regra& regra : regras()) {
        if (regra.evento != evento)
            continue;
        // Leaving a block of rows with one number ends that choice, so the same number can serve
        // again further down the event.
        if (regra.escolha != escolhaFeita)
            escolhaFeita = 0;
        // On display with case Y, not CCO, and both receipt and shipping EL, the EL/EL row runs.
        // The later row for EL alone would hold as well, but is skipped here because its choice is
        // settled; it is left for shipping values such as "CB". Specific rows must therefore stand
        // before general ones.
        if ((regra.escolha != 0 && regra.escolha == escolhaFeita) || !vale(regra.quando, estado.linha))
            continue;
        for (const Efeito& efeito : regra.efeitos)
            executa(efeito, estado, editando);
        // Reached only by a row that ran. A row whose condition failed leaves the choice open for
        // the next one.
        escolhaFeita = regra.escolha;
    }
    return estado;
}

std::optional<Recusa> RegrasOpcoesProduto::recusaMovimentacao(const std::string& movimentacao,
                                                              std::optional<double> almoxarifado)
{
    // An empty almoxarifado means no warehouse holds a live label, so the switch to manual passes.
    if (movimentacao != "M" || !almoxarifado)
        return std::nullopt;
    char numero[32];
    // %g prints a whole number without decimals, so 12.0 appears as 12 in the message.
    std::snprintf(numero, sizeof numero, "%g", *almoxarifado);
    return Recusa{"Não foi possível alterar o tipo de movimentação da produção para \"Manual\" pois existem etiquetas "
                  "ativas no estoque(Almoxarifado " +
                      std::string(numero) +
                      "). Efetue um inventário para que as etiquetas sejam canceladas e então proceda com a alteração!",
                  Recusa::Forma::Mensagem};
}

std::optional<Recusa> RegrasOpcoesProduto::recusaApuracao(const std::string& codigo, int composicoes)
{
    // Code "0" with 2 compositions is refused; another code, or a count of zero, passes.
    if (composicoes <= 0 || codigo != "0")
        return std::nullopt;
    return Recusa{"Este Produto possui \"Composição Produto\" cadastrada. Para Apurar Expedição \"Por etiquetas\" lidas "
                  "o produto não deve fazer parte de nenhuma composição.",
                  Recusa::Forma::Erro};
}

std::optional<Recusa> RegrasOpcoesProduto::recusaRendimentoComposto(bool marcado, int composicoesRendimento)
{
    // marcado is the state being asked for: unchecking with 1 yield composition is refused,
    // checking is not.
    if (composicoesRendimento <= 0 || marcado)
        return std::nullopt;
    return Recusa{"Este Produto possui \"Rendimento Composto\" cadastrado nos parâmetros de Rendimentos.\n"
                  "Exclua a composição de rendimento para poder desmarcá-lo!",
                  Recusa::Forma::Erro};
}

std::optional<Recusa> RegrasOpcoesProduto::recusaRomaneioComposicao(bool marcado, bool possuiComposicao)
{
    // The reverse case: here checking is what can be refused, and unchecking passes.
    if (!marcado || possuiComposicao)
        return std::nullopt;
    return Recusa{"ATENÇÃO: Não é possível ativar este parametro pois não há Composições cadastradas para o produto!",
                  Recusa::Forma::Mensagem};
}

} // namespace orbelan::products
