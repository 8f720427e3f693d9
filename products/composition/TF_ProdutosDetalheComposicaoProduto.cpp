/*
 * Builds the form that edits one component row and ties its fields to the columns of `linhas`. The
 * two search fields take their statements from DadosComposicao, and each has an exit step that
 * turns the typed code into the description shown beside it.
 */
#include "products/composition/TF_ProdutosDetalheComposicaoProduto.h"

#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QToolButton>

namespace orbelan::products {

TF_ProdutosDetalheComposicaoProduto::TF_ProdutosDetalheComposicaoProduto(db::Query& linhas, ContextoFilho contexto,
                                                                         QWidget* parent)
    : EditorFilhoProduto("F_ProdutosDetalheComposicaoProduto", "Detalhes Composição Produto", linhas, contexto, parent),
      dados_(linhas.database())
{
    // Reads the parent product's key each time a lookup statement is built, not once at
    // construction. The lambdas below hold a copy of it because this local ends with the
    // constructor.
    const auto produto = [this] { return contexto_.produto.fieldByName("SEQUENCIAL_PRODUTO").value(); };
    edtProduto = pesquisa(
        "edtProduto", "Produto", "CODIGO_PRODUTO", "DESCRICAO",
        [produto] { return DadosComposicao::pesquisaComponente(produto()); }, [this] { saidaProduto(); });
    edtProduto->botao()->setObjectName(QStringLiteral("b_material"));
    campo("edtQuantidade", "Quantidade", "QUANTIDADE");
    caixa("chkBonificado", "Bonificado", "BONIFICADO");
    campo("edtPercentualFinanceiro", "Participação Financeira (%)", "PERCENTUAL_FINANCEIRO");
    campo("edtPercentualPeso", "Percentual Peso (%)", "PERCENTUAL_PESO");
    caixa("chkBaixaEstoque", "Baixa Estoque", "BAIXA_ESTOQUE");
    DBEdit1 = pesquisa(
        "DBEdit1", "Almoxarifado", "CODIGO_ALMOXARIFADO", "NOME",
        [produto] { return DadosComposicao::pesquisaAlmoxarifado(produto()); },
        [this] {
            // Only the name is filled in here, since the row stores the warehouse by the code
            // typed.
            linhas_.fieldByName("NOME").setValue(
                descricaoDe("ZORPA_MAT.v_almoxarifado", "Nome", "Codigo_Almoxarifado", "CODIGO_ALMOXARIFADO"));
        });
    DBEdit1->botao()->setObjectName(QStringLiteral("b_almoxarifado"));
    FirstTabField = edtProduto->edit();
    resize(600, 300);
}

// The component by the code typed: its description and key, or the
// message and neither.
void TF_ProdutosDetalheComposicaoProduto::saidaProduto()
{
    const db::Value codigo = linhas_.fieldByName("CODIGO_PRODUTO").value();
    if (codigo.isNull())
        return;
    const auto componente = dados_.produtoPorCodigo(codigo);
    // Both fields are written whether or not a product was found. Otherwise a wrong code would
    // leave the previous component's key in the row under the new code.
    linhas_.fieldByName("DESCRICAO").setValue(componente ? componente->descricao : db::Value());
    linhas_.fieldByName("SEQUENCIAL_PRODUTO_FILHO").setValue(componente ? componente->sequencial : db::Value());
    // Shown last, so the row is already cleared while the message is open.
    if (!componente)
        ui::showMessage(QStringLiteral("Produto não encontrado! "), ui::MessageKind::Error);
}

} // namespace orbelan::products
