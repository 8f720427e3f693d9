#pragma once

#include "products/shared/Controles.h"

#include <optional>
#include <string>

namespace orbelan::products {

// What the product editor's show steps decide from the row, the user and
// the suite's configuration.
struct CondicoesExibicao {
    bool inserindo = false;
    bool pd = false;     // vPermissaoProdutoPD
    bool fiscal = false; // vPermissaoProdutoFISCAL
    std::string situacao = "A"; // vSituacaoAprovacao
    double permiteAlterarTara = 0; // V_PERMITE_ALTERAR_TARA_PRODUTO
    bool validarEan = false;       // VALIDAR_EAN_PRODUTO = 1
    bool possuiContaCorrente = false;
};

struct EstadoExibicao {
    bool areasPD = false;           // the product-development areas are editable
    bool areasFiscal = false;       // the fiscal areas are editable
    bool tipoClassificacao = false; // DBRGTipoClassificacao
    bool unidadePeso = false;       // DBEdit3 and b_unid_peso
    bool taras = false;             // the tare edits and b_embalagem
    bool codigoBarra = false;       // DBEdit2
    bool apuracaoSomenteLeitura = false; // rgApuracaoExpedicao
};

EstadoExibicao decideExibicao(const CondicoesExibicao& c);

// A colour the editor draws a control in, by what it means to the control.
enum class Cor {
    DoPai,     // the background of the control's parent
    FaceBotao, // the button face
    Janela,    // the background of an editable edit
    Marinho,   // navy
    Preto,
};

// The colours of the fields that depend on the quantity per box: greyed
// (text in the button face on the parent's background) for a product whose
// QUANTIDADE_CAIXA is not 1.
struct CoresQuantidadeCaixa {
    Cor fundoEdits;
    Cor textoEdits;
    Cor fundoCaixas;    // the check boxes
    Cor textoDescricao; // the ICMS group's description
    bool operator==(const CoresQuantidadeCaixa&) const = default;
};
// None (the controls keep their colours) without the product-development
// permission or with a pending approval.
std::optional<CoresQuantidadeCaixa> coresQuantidadeCaixa(bool pd, const std::string& situacao, double quantidadeCaixa);
// Whether the controls of a show-state rule of the page table are editable.
bool editavel(const EstadoExibicao& e, Regra regra);

// The approval panel pnlSituacao after the block history opens.
struct PainelSituacao {
    bool visivel = false;
    std::string texto;
    enum class Cor { Pendente, Reprovado, Aprovado } cor = Cor::Aprovado;
    std::string situacao = "A";
};
PainelSituacao painelSituacao(bool workflow, bool inserindo, const std::string& situacaoAprovacaoHistorico,
                              const std::string& ativo);

} // namespace orbelan::products
