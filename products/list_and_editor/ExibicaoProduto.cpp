/*
 * Turns the user's permissions, the approval state and the row into display decisions, with plain
 * functions that keep no state. decideExibicao fills the flags, and editavel reads them for a
 * control's rule. A pending approval locks both the product-development and the fiscal areas.
 */
#include "products/list_and_editor/ExibicaoProduto.h"

namespace orbelan::products {

EstadoExibicao decideExibicao(const CondicoesExibicao& c)
{
    const bool pendente = c.situacao == "P";
    const bool edita = c.pd && !pendente;
    EstadoExibicao e;
    e.areasPD = edita;
    e.areasFiscal = c.fiscal && !pendente;
    e.tipoClassificacao = c.inserindo && edita;
    e.unidadePeso = c.inserindo && edita;
    // Any nonzero permission value counts, but it does not override a pending approval or a
    // missing pd.
    e.taras = c.permiteAlterarTara != 0 && edita;
    e.codigoBarra = !c.validarEan && edita;
    e.apuracaoSomenteLeitura = c.possuiContaCorrente;
    return e;
}

std::optional<CoresQuantidadeCaixa> coresQuantidadeCaixa(bool pd, const std::string& situacao, double quantidadeCaixa)
{
    if (!pd || situacao == "P")
        return std::nullopt;
    if (quantidadeCaixa != 1)
        return CoresQuantidadeCaixa{Cor::DoPai, Cor::FaceBotao, Cor::DoPai, Cor::FaceBotao};
    return CoresQuantidadeCaixa{Cor::Janela, Cor::Preto, Cor::FaceBotao, Cor::Marinho};
}

bool editavel(const EstadoExibicao& e, Regra regra)
{
    switch (regra) {
    case Regra::TipoClassificacao:
        return e.tipoClassificacao;
    case Regra::UnidadePeso:
        return e.unidadePeso;
    case Regra::Taras:
        return e.taras;
    case Regra::CodigoBarra:
        return e.codigoBarra;
    case Regra::Apuracao:
        // The read-only flag covers the current account alone, so areasPD has to be checked too.
        return !e.apuracaoSomenteLeitura && e.areasPD;
    default:
        return true;
    }
}

PainelSituacao painelSituacao(bool workflow, bool inserindo, const std::string& situacaoAprovacaoHistorico,
                              const std::string& ativo)
{
    PainelSituacao p;
    p.visivel = workflow;
    if (!workflow)
        return p;
    // The order decides: a new row is pending even with history "R", while ativo "B" with "R"
    // falls to the next branch and shows as "Reprovado".
    if (inserindo || situacaoAprovacaoHistorico == "P" || (ativo == "B" && situacaoAprovacaoHistorico != "R")) {
        p.texto = "Aguardando Aprovação";
        p.cor = PainelSituacao::Cor::Pendente;
        p.situacao = "P";
    } else if (situacaoAprovacaoHistorico == "R") {
        p.texto = "Reprovado";
        p.cor = PainelSituacao::Cor::Reprovado;
        p.situacao = "R";
    } else {
        p.texto = "Aprovado";
    }
    return p;
}

} // namespace orbelan::products
