/*
 * Runs the product list: one query whose text is rebuilt from a kept copy at each refresh, plus
 * small reads for permissions, the workflow switch and the technical sheet's revision. prepara
 * turns a filter into SQL text and parameters, and reabre then opens the query. The ATIVO value
 * takes a longer way: prepara stores it in ativo_, and the handler set in the constructor binds it
 * just before the query opens.
 */
#include "products/list_and_editor/DadosProdutos.h"

#include "products/list_and_editor/ProdutoSql.h"
#include "products/shared/RevisaoFichaTecnica.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/FieldText.h"

namespace orbelan::products {

// SQLProduto keeps the untouched list text, so each refresh starts from it and an earlier search
// leaves nothing behind.
DadosProdutos::DadosProdutos(db::Database& database)
    : Q_Produto(database), TB_Unidade_Medida(database), SQLProduto(ProdutoSql::listaProdutos())
{
    TB_Unidade_Medida.setObjectName("TB_Unidade_Medida");
    TB_Unidade_Medida.sql().assign({"SELECT * FROM ZORPA_MAT.UNIDADE_MEDIDA"});
    Q_Produto.setObjectName("Q_Produto");
    Q_Produto.sql().assign(SQLProduto);
    Q_Produto.setCachedUpdates(true);
    Q_Produto.setPlanForFirstRows(true);
    Q_Produto.setJoinCollapseLimit(ProdutoSql::JuncoesPlanejadasJuntas);
    Q_Produto.setUpdateObject(&Upd_Produto);
    ProdutoSql::preencheUpdProduto(Upd_Produto);
    // Reads ativo_ at open time, so prepara must run first for a new situation to count. It
    // captures this: the object has to stay at its address while the query can still open.
    Q_Produto.events().beforeOpen = [this](db::Query& q) { q.paramByName("ATIVO").setText(ativo_); };
}

// A text that gives an empty valorPesquisa adds no search condition. The date conversion below is
// run for its exception alone; its result is dropped.
void DadosProdutos::prepara(const FiltroProdutos& filtro)
{
    const std::string valor = ProdutoSql::valorPesquisa(filtro.texto);
    // A date that does not exist never reaches the server: refused with the
    // library's message while the list still shows what it showed.
    if (!valor.empty() && ProdutoSql::comparaData(filtro.campo, filtro.operador))
        ui::valueFromText(QString::fromStdString(valor), db::FieldType::DateTime);
    Q_Produto.close();
    std::vector<std::string> linhas = SQLProduto;
    if (!valor.empty()) {
        // The ordering is cut from every line that has it, since a condition appended after it
        // would not be valid SQL; it goes back on as the last line.
        for (auto& linha : linhas)
            for (auto pos = linha.find(ProdutoSql::OrdemCodigo); pos != std::string::npos;
                 pos = linha.find(ProdutoSql::OrdemCodigo))
                linha.erase(pos, ProdutoSql::OrdemCodigo.size());
        const auto comparacao = ProdutoSql::Predicado(filtro.operador, valor);
        linhas.push_back(" AND " + ProdutoSql::NomeCampo(filtro.campo) + " " + comparacao.sql);
        const auto indexadas = ProdutoSql::condicoesIndexadas(filtro.campo, filtro.operador);
        linhas.insert(linhas.end(), indexadas.begin(), indexadas.end());
        linhas.push_back(" " + std::string(ProdutoSql::OrdemCodigo) + " ");
        Q_Produto.sql().assign(linhas);
        // Bound after the new text is assigned, because the parameter belongs to the search
        // condition just added.
        Q_Produto.paramByName("ValorPesquisa").setText(comparacao.valor);
    } else {
        Q_Produto.sql().assign(linhas);
    }
    ativo_ = ProdutoSql::parametroAtivo(filtro.situacao);
    Q_Produto.paramByName("SITUACAO_APROVACAO_HISTORICO").setText(ProdutoSql::situacaoDaAba(filtro.aba));
    Q_Produto.paramByName("UTILIZA_WORKFLOW").setInteger(filtro.workflow ? 1 : 0);
}

// Each flag is true for a stored 1 and nothing else; a user without a row gets both flags false.
PermissoesProduto DadosProdutos::lePermissoes(const std::string& usuario)
{
    db::Query permissao(Q_Produto.database());
    permissao.sql().assign(
        {"SELECT PP.PESQUISA_DESENVOLVIMENTO ,PP.FISCAL FROM ZORPA_VEN.PERMISSAO_PRODUTO PP WHERE PP.USUARIO = :USUARIO"});
    permissao.paramByName("USUARIO").setText(usuario);
    permissao.open();
    if (permissao.isEmpty())
        return {};
    return {permissao.fieldByName("PESQUISA_DESENVOLVIMENTO").asInteger() == 1,
            permissao.fieldByName("FISCAL").asInteger() == 1};
}

// A company without a parameter row counts as not using the workflow, and NVL does the same for a
// null column.
bool DadosProdutos::utilizaWorkflow(const db::Value& empresa)
{
    db::Query parametro(Q_Produto.database());
    parametro.sql().assign({"SELECT NVL(P.UTILIZA_WORKFLOW_PRODUTOS, 0) UTILIZA_WORKFLOW_PRODUTOS FROM "
                            "ZORPA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    parametro.paramByName("CODIGO_EMPRESA").setValue(empresa);
    parametro.open();
    return !parametro.isEmpty() && parametro.field(0).asInteger() == 1;
}

void DadosProdutos::atualizaNumeroRevisaoFichaTecnica(double sequencialProduto)
{
    auto& database = Q_Produto.database();
    recalculaRevisaoFichaTecnica(database, sequencialProduto);
    db::Query numero(database);
    numero.sql().assign({"SELECT V.NUMERO_REVISAO, V.DATA_REVISAO FROM ZORPA_VEN.V_PRODUTO V WHERE "
                         "V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
    numero.paramByName("SEQUENCIAL_PRODUTO").setFloat(sequencialProduto);
    numero.open();
    // A list being edited or inserted is left alone, so that no half-made change gets posted here.
    // The values go to the current row, which the caller must have on sequencialProduto.
    if (numero.isEmpty() || Q_Produto.state() != db::DatasetState::Browse)
        return;
    Q_Produto.edit();
    for (const char* coluna : {"NUMERO_REVISAO", "DATA_REVISAO"})
        Q_Produto.fieldByName(coluna).setValue(numero.fieldByName(coluna).value());
    Q_Produto.post();
}

void DadosProdutos::aplicaFormatosExibicao()
{
    static const ui::DisplayFormats formatos{
        {"peso_bruto", "#0.000"},
        {"peso_liquido", "#0.000"},
        {"PESO_EXPED_MINIMO", "#0.000"},
        {"PESO_EXPED_MAXIMO", "#0.000"},
        {"aliquota_icms", "##0.00"},
        {"aliquota_ipi", "##0.00"},
        {"credito_presumido", "##0.00"},
        {"volume", ",0.00"},
        {"PERCENTUAL_LIMITE_PESO", ",0.00"},
        {"peso_embalagem", ",0.000"},
        {"embalagem_individual", ",0.000"},
        {"embalagem_coletiva", ",0.000"},
        {"Tara_Producao", ",0.000"},
        {"rendimento_padrao", ",0.000"},
        {"TARA_CARRETILHA", ",0.000"},
        {"VARIACAO_PESO_PADRAO_MINIMO", ",0.000"},
        {"VARIACAO_PESO_PADRAO_MAXIMO", ",0.000"},
        {"limite_peso_minimo", ",0.000"},
        {"limite_peso_maximo", ",0.000"},
        {"TARA_VARA", ",0.000"},
        {"TARA_BALANCIM", ",0.000"},
        {"PESO_PECA_MINIMO", ",0.000"},
        {"PESO_PECA_MAXIMO", ",0.000"},
        {"TARA_GANCHEIRA", ",0.0"},
        {"RENDIMENTO_PADRAO", "#0.00 %"},
        {"RENDIMENTO_REPROCESSO", "#0.00 %"},
        {"NUMERO_REVISAO", "#000"},
        {"INDICE_MISTURA", "#0.00"},
    };
    ui::setDisplayFormats(Q_Produto, formatos);
}

// When prepara refuses a date it throws, so the open is not reached and the old rows stay.
void DadosProdutos::reabre(const FiltroProdutos& filtro)
{
    prepara(filtro);
    Q_Produto.open();
}

} // namespace orbelan::products
