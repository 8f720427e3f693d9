/*
 * Copies a product under a new code with INSERT ... SELECT statements: the product row, its child
 * tables, and the rows attached to its material. propoe supplies the new key and codes, checaFaixa
 * and checaCodigos refuse bad input, and copia does the writing in one transaction. copia does not
 * call those two checks itself, so they belong before it. Most refusals show their message first
 * and then throw SilentAbort, which ends the operation without a further report.
 */
#include "products/copy/CopiaProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Language.h"
#include "products/list_and_editor/ProdutoSql.h"
#include "webhooks/Produtos.h"

#include <cmath>
#include <stdexcept>

namespace orbelan::products {

namespace {

// A child table of the product copied row by row under new keys.
struct TabelaFilha {
    const char* tabela;
    // Column that receives the sequence's next value. Like SEQUENCIAL_PRODUTO, it is written by
    // insercaoFilha and must not be repeated in `colunas`.
    const char* chave;     // new key, from `sequencia`
    const char* sequencia;
    // Columns copied unchanged from the origin's row.
    std::vector<const char*> colunas;
    // Appended right after the WHERE of the select, so it must begin with AND. It can refer to the
    // origin's row as O and use the parameters that copiaLinhas fills in.
    const char* condicao = ""; // rows of the origin left out
};

// Adding a table to the copy means adding an entry here; the insert text is derived from it.
const std::vector<TabelaFilha>& filhasDoProduto()
{
    // PRODUTO_PCP is the entry with a condition: a language the new product already has is
    // skipped. If the origin has languages 1 and 2 and the new product already has 1, only 2 is
    // inserted.
    static const std::vector<TabelaFilha> tabelas{
        {"ZORPA_VEN.COMPOSICAO", "SEQUENCIAL_COMPOSICAO", "ZORPA_VEN.SQ_COMPOSICAO",
         {"CODIGO_ALMOXARIFADO", "SEQUENCIAL_PRODUTO_FILHO", "QUANTIDADE", "BAIXA_ESTOQUE", "BONIFICADO",
          "PERCENTUAL_FINANCEIRO", "PERCENTUAL_PESO"}},
        {"ZORPA_VEN.COMPOSICAO_RASTREABILIDADE", "ID_COMPOSICAO_RASTREABILIDADE",
         "ZORPA_VEN.SQ_COMPOSICAO_RASTREABILIDADE", {"SEQUENCIAL_PRODUTO_FILHO"}},
        {"ZORPA_VEN.GRUPO_PRODUTO", "ID_GRUPO_PRODUTO", "ZORPA_VEN.SQ_GRUPO_PRODUTO", {"PRODUTO_SUBSTITUIDO"}},
        {"ZORPA_VEN.PRODUTO_PCP", "ID_PRODUTO_PCP", "ZORPA_VEN.SQ_PRODUTO_PCP",
         {"ID_IDIOMA", "DESCRICAO", "DESCRICAO_MINISTERIO"},
         "   AND NOT EXISTS (SELECT 1 FROM ZORPA_VEN.PRODUTO_PCP N WHERE N.SEQUENCIAL_PRODUTO = "
         ":SEQUENCIAL_PRODUTO_NOVO AND N.ID_IDIOMA = O.ID_IDIOMA)"},
        {"ZORPA_VEN.COMPOSICAO_CERTIFICADO", "ID_COMPOSICAO_CERTIFICADO", "ZORPA_VEN.SQ_COMPOSICAO_CERTIFICADO",
         {"DESCRICAO", "QUANTIDADE", "PERCENTUAL"}},
        {"ZORPA_VEN.TABELA_NUTRICIONAL", "ID_TABELA_NUTRICIONAL", "ZORPA_VEN.SQ_TABELA_NUTRICIONAL",
         {"DESCRICAO", "QUANTIDADE", "PERCENTUAL_DIARIO", "CODIGO"}},
        {"ZORPA_VEN.PRODUTO_SIMILAR_PALLET", "ID_PRODUTO_SIMILAR_PALLET", "ZORPA_VEN.SQ_PRODUTO_SIMILAR_PALLET",
         {"SEQUENCIAL_PRODUTO_FILHO"}},
        {"ZORPA_VEN.COTA_VENDA_PRODUTO", "ID_COTA_VENDA_PRODUTO", "ZORPA_VEN.SQ_COTA_VENDA_PRODUTO", {"ID_COTA_VENDA"}},
    };
    return tabelas;
}

// Joins the names with commas and puts the prefix before each: A and B with "O." give "O.A, O.B".
// The same list thus serves the INSERT, without prefix, and the SELECT, with it.
std::string lista(const std::vector<const char*>& colunas, const char* prefixo)
{
    std::string texto;
    for (const char* coluna : colunas)
        texto += std::string(texto.empty() ? "" : ", ") + prefixo + coluna;
    return texto;
}

// Both column lists come from t.colunas in the same order, which keeps each value under its own
// column. For GRUPO_PRODUTO the insert names ID_GRUPO_PRODUTO, SEQUENCIAL_PRODUTO,
// PRODUTO_SUBSTITUIDO and the select gives the sequence's next value, the new product's key and
// O.PRODUTO_SUBSTITUIDO. The alias O is fixed because the conditions use it.
std::vector<std::string> insercaoFilha(const TabelaFilha& t)
{
    return {std::string("INSERT INTO ") + t.tabela + " (" + t.chave + ", SEQUENCIAL_PRODUTO, " + lista(t.colunas, "") + ")",
            std::string("SELECT ") + t.sequencia + ".NEXTVAL, :SEQUENCIAL_PRODUTO_NOVO, " + lista(t.colunas, "O."),
            std::string("  FROM ") + t.tabela + " O WHERE O.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_ORIGEM", t.condicao};
}

// Key, product code, material code and bar code come from parameters, since they must differ from
// the origin's or follow the new code. They must stay out of colunasCopiadas, or the INSERT would
// name a column twice.
std::vector<std::string> insercaoProduto()
{
    // Holds pointers into the strings of colunasCopiadas. They remain valid because that list is
    // static.
    std::vector<const char*> colunas;
    for (const auto& c : CopiaProduto::colunasCopiadas())
        colunas.push_back(c.c_str());
    return {"INSERT INTO ZORPA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, CODIGO_MATERIAL, CODIGO_BARRA, " +
                lista(colunas, "") + ")",
            "SELECT :SEQUENCIAL_PRODUTO_NOVO, :CODIGO_PRODUTO_NOVO, :CODIGO_MATERIAL_NOVO, :CODIGO_BARRA, " +
                lista(colunas, "O."),
            "  FROM ZORPA_VEN.PRODUTO O WHERE O.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO_ORIGEM"};
}

// The material's rows: its latest registration per supplier, its stock
// settings and the unit conversions the new material lacks.
const std::vector<std::vector<std::string>>& filhasDoMaterial()
{
    // For suppliers, the highest SEQUENCIAL_MATERIAL_FORNECEDOR wins: if a supplier has
    // registrations 10 and 15, only 15 is copied. The supplier's own code for the material is not
    // carried over; the new material code is written in its place. The stock insert takes limits,
    // address and flags, and no quantity.
    static const std::vector<std::vector<std::string>> insercoes{
        {"INSERT INTO ZORPA_MAT.MATERIAL_FORNECEDOR (SEQUENCIAL_MATERIAL_FORNECEDOR, CODIGO_MATERIAL, "
         "CODIGO_MATERIAL_FORNECEDOR, CODIGO_FORNECEDOR, DESCRICAO, CODIGO_UNIDADE_MEDIDA, CATEGORIA, SUBCATEGORIA, GRUPO, "
         "SUBGRUPO)",
         "SELECT ZORPA_MAT.SQ_MATERIAL_FORNECEDOR.NEXTVAL, :CODIGO_MATERIAL_NOVO, :CODIGO_MATERIAL_NOVO, "
         "O.CODIGO_FORNECEDOR, O.DESCRICAO, O.CODIGO_UNIDADE_MEDIDA, O.CATEGORIA, O.SUBCATEGORIA, O.GRUPO, O.SUBGRUPO",
         "  FROM ZORPA_MAT.MATERIAL_FORNECEDOR O WHERE O.CODIGO_MATERIAL = :CODIGO_MATERIAL_ORIGEM",
         "   AND O.SEQUENCIAL_MATERIAL_FORNECEDOR = (SELECT MAX(U.SEQUENCIAL_MATERIAL_FORNECEDOR) FROM "
         "ZORPA_MAT.MATERIAL_FORNECEDOR U WHERE U.CODIGO_MATERIAL = O.CODIGO_MATERIAL AND U.CODIGO_FORNECEDOR = "
         "O.CODIGO_FORNECEDOR)"},
        {"INSERT INTO ZORPA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ID_ENDERECO_ALMOXARIFADO, "
         "CODIGO_UNIDADE_MEDIDA, ESTOQUE_MINIMO, ESTOQUE_MAXIMO, ATIVO, CODIGO_IDENTIFICACAO, XYZ)",
         "SELECT :CODIGO_MATERIAL_NOVO, O.CODIGO_ALMOXARIFADO, O.ID_ENDERECO_ALMOXARIFADO, O.CODIGO_UNIDADE_MEDIDA, "
         "O.ESTOQUE_MINIMO, O.ESTOQUE_MAXIMO, O.ATIVO, O.CODIGO_IDENTIFICACAO, O.XYZ",
         "  FROM ZORPA_MAT.ESTOQUE O WHERE O.CODIGO_MATERIAL = :CODIGO_MATERIAL_ORIGEM"},
        {"INSERT INTO ZORPA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO, "
         "UNIDADE_DEFAULT)",
         "SELECT :CODIGO_MATERIAL_NOVO, O.UNIDADE_MEDIDA_CONVERSAO, O.FATOR_CONVERSAO, O.UNIDADE_DEFAULT",
         "  FROM ZORPA_MAT.CONVERSAO_UNIDADE O WHERE O.CODIGO_MATERIAL = :CODIGO_MATERIAL_ORIGEM",
         "   AND NOT EXISTS (SELECT 1 FROM ZORPA_MAT.CONVERSAO_UNIDADE N WHERE N.CODIGO_MATERIAL = :CODIGO_MATERIAL_NOVO "
         "AND N.UNIDADE_MEDIDA_CONVERSAO = O.UNIDADE_MEDIDA_CONVERSAO)"},
    };
    return insercoes;
}

// Does not return: after the box is closed it throws, so code after a call runs only when the
// check before it passed.
void informa(const QString& texto, const QString& legenda)
{
    ui::showMessageBox(texto, legenda, ui::BoxIcon::Information);
    throw SilentAbort();
}

// Codes and keys are held as doubles. Rounding to an integer first gives "1250", where
// std::to_string on the double would give "1250.000000".
std::string textoInteiro(double valor)
{
    return std::to_string(static_cast<long long>(std::llround(valor)));
}

} // namespace

// The description query gets its text once, here; abreDescricao then only changes the parameter
// and reopens it.
CopiaProduto::CopiaProduto(db::Database& database) : Q_DescricaoMaterial(database), database_(database)
{
    Q_DescricaoMaterial.setObjectName("Q_DescricaoMaterial");
    Q_DescricaoMaterial.sql().assign(
        {"SELECT P.CODIGO_PRODUTO ,P.DESCRICAO FROM ZORPA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO"});
}

// Columns of PRODUTO taken over as they are. A column in neither this list nor the four set by
// insercaoProduto is not named in the INSERT, so the new row gets the database's default for it. A
// column added to the table has to be added here to be copied.
const std::vector<std::string>& CopiaProduto::colunasCopiadas()
{
    static const std::vector<std::string> colunas{
        "SEQUENCIAL_LINHA", "CLASSIFICACAO_FISCAL", "CODIGO_UNIDADE_MEDIDA", "ALIQUOTA_ICMS", "ALIQUOTA_IPI",
        "PESO_BRUTO", "PESO_LIQUIDO", "ESPECIE_VOLUME", "MARCA", "DESCRICAO", "SEQUENCIAL_GRUPO_ICMS", "TRIBUTA_IPI",
        "DESCRICAO_FATURAMENTO", "CODIGO_SITUACAO_TRIBUTARIA", "TIPO", "DESCRICAO_EXPORTACAO", "SIF",
        "QUANTIDADE_CAIXA", "SITUACAO", "USUARIO_APROVACAO", "DIAS_VALIDADE", "DIAS_INCUBACAO", "CODIGO_ALMOXARIFADO",
        "PRECO_VENDA", "ALTERADO", "CODIGO_UNIDADE_PESO", "FORMA_EXPEDICAO", "CUSTO_PRECO_VENDA", "ID_TAMANHO",
        "EMBALAGEM", "VOLUME", "ROMANEIO_COMPOSICAO", "SUBSTITUICAO_PIS_COFINS", "METODO_CONVERSAO_UNIDADE",
        "ID_EMBALAGEM", "ID_CLASSIFICACAO_FISCAL", "SUBSTITUICAO_RETENCAO", "VALOR_UNITARIO_RETENCAO",
        "ALIQUOTA_RETENCAO", "DESCONTA_DIFERENCA_ICMS", "EMBALAGEM_INDIVIDUAL", "EMBALAGEM_COLETIVA",
        "REGISTRO_ROTULO", "DESCRICAO_MINISTERIO", "ALTERADO2", "QUANTIDADE_EMBALAGEM", "CONVERTE_CAIXA",
        "DESCRICAO_CERTIFICADO", "NBM", "TIPO_FRETE", "CREDITO_PRESUMIDO", "COMESTIVEL", "OBSERVACAO",
        "TIPO_CLASSIFICACAO", "QUANTIDADE_CAIXA_PALLET", "DESCRICAO_ETIQUETA", "SEXO", "UTILIZA_PAGAMENTO_ICMS",
        "ID_TIPO_CONSERVACAO", "PERMITE_CARREGAR_PRODUCAO_DIA", "REGISTRO_MINISTERIO", "CODIGO_TIPO_EMBALAGEM",
        "RENDIMENTO_PADRAO", "ID_GRUPO", "TARA_PRODUCAO", "PRINCIPAL", "QUANTIDADE_MINIMA_PECAS",
        "QUANTIDADE_MAXIMA_PECAS", "NATUREZA", "DESTACA_IPI_BASE_CALCULO_ICMS", "CODIGO_INAC", "TEMPO_INCUBACAO",
        "PERMITE_PESO_PADRAO", "HAM", "EMITIR_ETIQUETA", "UNIDADE_MEDIDA_INDEA", "CODIGO_EMBALAGEM_INDEA",
        "ID_FICHA_TECNICA", "ID_INSPECAO_FEDERAL", "PERMITE_PEDIDO_SEM_LEITOR", "MOVIMENTACAO_PRODUCAO",
        "TIPO_UNIDADE_EXPEDICAO", "PERMITE_QUARTEIO", "PERMITE_CORTE_MENOR", "PERMITE_TENDAL", "TARA_CARRETILHA",
        "TARA_GANCHEIRA", "APURACAO_QUANTIDADE_EXPEDIDA", "RENDIMENTO_COMPOSTO", "FATOR_RASTREABILIDADE_DESOSSA",
        "UTILIZA_GANCHEIRA", "VALIDA_PRODUCAO_PESO_PADRAO", "VARIACAO_PESO_PADRAO_MINIMO",
        "VARIACAO_PESO_PADRAO_MAXIMO", "PERCENTUAL_LIMITE_PESO", "TIPO_PESO_PADRAO", "CPE", "QUARTO_TRASEIRO",
        "LIMITE_PESO_MINIMO", "LIMITE_PESO_MAXIMO", "FORMA_EXPEDICAO_PADRAO", "ENDERECAR_AUTOMATICAMENTE", "ID_CAMARA",
        "ID_ENDERECO_ALMOXARIFADO", "INGREDIENTES", "EXIGE_ETIQUETA_INTERNA", "CODIGO_FAMILIA", "CODIGO_GRUPO",
        "CODIGO_IDENTIFICACAO", "CODIGO_MARCA", "CODIGO_PRODUTO_ANP", "DESCRICAO_PRODUTO_ANP", "ANP_PERCENTUAL_MIXGN",
        "ID_TIPO_ITEM_EFD", "ID_GENERO_ITEM", "ID_CLASSIFICACAO_ITEM_NFE", "PAPEL_IMUNE", "CODIGO_EX_IPI", "CODIGO_LST",
        "ALIQUOTA_ICMS_INTERNO", "NUMERO_RECOPI", "TIPO_EMBALAGEM_PRIMARIA", "TEMPERATURA_CONSERVACAO",
        "FORMATO_PADRAO_DATA", "INF_ADICIONAIS_FICHA", "CARACTERISTICA_PRODUTO", "DESCRITIVO_EMBALAGEM_PRIMARIA",
        "OBS_ADIC_EMBALAGEM_PRIMARIA", "DESCRITIVO_EMB_SECUNDARIA", "OBS_ADIC_EMB_SECUNDARIA", "ID_IDIOMA_ETIQUETA",
        "ID_LAYOUT_TEST_PADRAO", "ID_LAYOUT_TEST_SECUNDARIO", "ID_LAYOUT_ETQ_INTERNA_SEC", "ID_LAYOUT_ETQ_PALLET",
        "ID_LAYOUT_ETQ_INTERNA", "ID_TIPO_EMBALAGEM_PRIMARIA", "FORMA_COMPRA", "PESO_PECA_MINIMO", "PESO_PECA_MAXIMO",
        "ID_CATEGORIA_SIF", "UTILIZA_ATUALIZACAO_ETQ_RECP", "TARA_BALANCIM", "UTILIZA_PRE_PESAGEM",
        "CALCULA_VALIDADE_SOBRE"};
    return colunas;
}

std::string CopiaProduto::pesquisaOrigem()
{
    return "SELECT * FROM ( SELECT P.CODIGO_PRODUTO \"Código\", P.DESCRICAO \"Descrição\", P.CODIGO_UNIDADE_MEDIDA "
           "\"Unidade\" FROM ZORPA_VEN.PRODUTO P)X";
}

// Returns the first column of the first row. Null stands both for "no row" and for a null in that
// row, so a caller that must tell them apart has to select a constant or a COUNT.
db::Value CopiaProduto::valor(std::vector<std::string> sql, const std::vector<std::pair<std::string, db::Value>>& params)
{
    db::Query query(database_);
    query.sql().assign(std::move(sql));
    for (const auto& [nome, v] : params)
        query.paramByName(nome).setValue(v);
    query.open();
    return query.isEmpty() ? db::Value() : query.field(0).value();
}

// Relies on the statement selecting a constant 1: any matching row then gives a non-null value.
// Selecting a nullable column instead would make existing rows look absent.
bool CopiaProduto::existe(const char* sql, const char* parametro, const db::Value& v)
{
    return !valor({sql}, {{parametro, v}}).isNull();
}

// Closed first so that the reopened query uses the new code. It is left open on return, with the
// origin's code and description there to be read.
bool CopiaProduto::abreDescricao(double codigoOrigem)
{
    Q_DescricaoMaterial.close();
    Q_DescricaoMaterial.paramByName("CODIGO_PRODUTO").setFloat(codigoOrigem);
    Q_DescricaoMaterial.open();
    return !Q_DescricaoMaterial.isEmpty();
}

// Suggests a key and one number for both product and material. Nothing is inserted here, and copia
// later replaces both codes with the one it is given, so of these values only vSQ_Produto is sure
// to reach the new row.
NovoProduto CopiaProduto::propoe()
{
    NovoProduto novo;
    // With the numeric range switched on, the code comes from the range's own statement and the
    // sequence of material codes is not used. The product's key still comes from its sequence.
    if (frame::RetornaConfiguracao(QStringLiteral("FAIXA_NUMERICA_ATIVAR")).toInteger() == 1) {
        novo.vCOD_Produto = static_cast<double>(valor(ProdutoSql::proximoCodigoDaFaixa(), {}).toInteger());
        novo.vCOD_Material = novo.vCOD_Produto;
        novo.vSQ_Produto = frame::ProximoSequencial(QStringLiteral("ZORPA_VEN.SQ_PRODUTO"));
        return novo;
    }
    // The number must be free in both tables, because product and material share it. If the
    // sequence gives 500 and a material 500 exists, the loop draws again and may settle on 501.
    // Each turn also draws a new product key, so the keys can have gaps.
    do {
        novo.vSQ_Produto = frame::ProximoSequencial(QStringLiteral("ZORPA_VEN.SQ_PRODUTO"));
        novo.vCOD_Produto = frame::ProximoSequencial(QStringLiteral("ZORPA_MAT.SQ_CODIGO_MATERIAL"));
        novo.vCOD_Material = novo.vCOD_Produto;
    } while (existe("SELECT 1 FROM ZORPA_VEN.PRODUTO WHERE CODIGO_PRODUTO = :CODIGO", "CODIGO", novo.vCOD_Produto) ||
             existe("SELECT 1 FROM ZORPA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO", "CODIGO", novo.vCOD_Material));
    return novo;
}

// The comparison uses the number; the text serves only to show the code in the message.
void CopiaProduto::checaFaixa(double novoCodigo, const QString& textoNovoCodigo)
{
    // Any setting other than 1 switches the check off, and every code passes.
    if (frame::RetornaConfiguracao(QStringLiteral("FAIXA_NUMERICA_ATIVAR")).toInteger() != 1)
        return;
    db::Query faixa(database_);
    faixa.sql().assign({"select c.FAIXA_NUMERICA_PRODUTO_INI , c.FAIXA_NUMERICA_PRODUTO_FIM from ZORPA.CONFIG_ZORPA c"});
    faixa.open();
    const double inicio = faixa.fieldByName("FAIXA_NUMERICA_PRODUTO_INI").asFloat();
    const double fim = faixa.fieldByName("FAIXA_NUMERICA_PRODUTO_FIM").asFloat();
    // Both ends belong to the range: with 1000 to 1999, the codes 1000 and 1999 pass and 2000 is
    // refused.
    if (novoCodigo >= inicio && novoCodigo <= fim)
        return;
    ui::showMessage(QStringLiteral("Atenção: Não é permitido gravar este Produto! O Código: ") + textoNovoCodigo +
                        QStringLiteral(" está fora da faixa permitida ") + QString::fromStdString(textoInteiro(inicio)) +
                        QStringLiteral(" a ") + QString::fromStdString(textoInteiro(fim)) +
                        QStringLiteral(". Verifique nos Parâmetros de Suprimentos."),
                    ui::MessageKind::Error);
    throw SilentAbort();
}

namespace {
constexpr UserText novoCodigoFaltando{"Operação não realizada!\nNovo código deve ser informado.",
                                      "¡Operación no realizada!\nDebe informarse el nuevo código.",
                                      "Operation not done!\nThe new code must be given."};
}

// The checks go from cheap to costly: both codes given, then the new one free, then the origin
// present. The first failure ends the method. A code already in use leaves as std::runtime_error
// and not as SilentAbort, with no message shown here, so the caller has to report its text.
void CopiaProduto::checaCodigos(double codigoOrigem, double novoCodigo)
{
    const QString advertencia = QStringLiteral(".:: Adivertência ::.");
    if (codigoOrigem <= 0)
        informa(QStringLiteral("Operação não realizada!\nCadastro de origem deve ser informado."), advertencia);
    // A code of 0 or less is no code: refused as the origin's is.
    if (novoCodigo <= 0)
        informa(ui::localizedText(novoCodigoFaltando), advertencia);
    if (existe("SELECT 1 FROM ZORPA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = :CODIGO_PRODUTO", "CODIGO_PRODUTO", novoCodigo))
        throw std::runtime_error("Código digitado já existe.");
    // COUNT returns a row even when nothing matches, so 0 is the answer for an unknown origin.
    const db::Value registros = valor({"SELECT COUNT(1) REGISTROS FROM ZORPA_VEN.PRODUTO P WHERE P.CODIGO_PRODUTO = "
                                       ":CODIGO_PRODUTO"},
                                      {{"CODIGO_PRODUTO", codigoOrigem}});
    if (registros.toInteger() == 0)
        informa(QStringLiteral("O código de origem informado não é Produto válido."), ui::kCaptionInformation);
}

// Starts from the new product's key and puts zeros in front until no product has that bar code.
// For key 123, with "123" and "0123" taken, the result is "00123". The value is bound as text,
// since as a number the added zeros would make no difference.
std::string CopiaProduto::codigoBarra(double sequencialProduto)
{
    std::string barra = textoInteiro(sequencialProduto);
    while (existe("SELECT 1 FROM ZORPA_VEN.PRODUTO WHERE CODIGO_BARRA = :CODIGO_BARRA", "CODIGO_BARRA", barra))
        barra = "0" + barra;
    return barra;
}

// Needs novo.vSQ_Produto already set. Both codes in novo are overwritten with novoCodigo before
// the inserts, so after a failure it still holds the attempted code. Failures caught here end in a
// rollback and leave as SilentAbort, so callers see one kind of exception for them.
void CopiaProduto::copia(double codigoOrigem, NovoProduto& novo, double novoCodigo,
                         const std::function<void()>& focaOrigem)
{
    db::Transaction transacao(database_);
    try {
        db::Query layout(database_);
        layout.sql().assign({"SELECT M.ID_LAYOUT_EXP, L.ATIVO FROM ZORPA_VEN.PRODUTO P, ZORPA_MAT.MATERIAL M, "
                             "ZORPA_VEN.LAYOUT_EXP L WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL AND M.ID_LAYOUT_EXP = "
                             "L.ID_LAYOUT_EXP AND P.CODIGO_PRODUTO = :CODIGO_PRODUTO"});
        layout.paramByName("CODIGO_PRODUTO").setFloat(codigoOrigem);
        layout.open();
        // Only an ATIVO of exactly 0 stops the copy. A material without a layout gives no row in
        // this join and passes, and so does a layout whose ATIVO is null.
        if (!layout.isEmpty() && !layout.fieldByName("ATIVO").isNull() && layout.fieldByName("ATIVO").asInteger() == 0) {
            ui::showMessage(QStringLiteral("ATENÇÃO: O Layout (") +
                                QString::fromStdString(layout.fieldByName("ID_LAYOUT_EXP").asString()) +
                                QStringLiteral(") parametrizado nos Parâmetros Materiais, encontra-se \"Inativo\", "
                                               "alterar o Layout no cadastro de Parâmetros! "),
                            ui::MessageKind::Error);
            // Called after the message has closed and before the throw, because nothing after the
            // throw would run. It is not tested first, so the caller must pass a function that can
            // be called.
            focaOrigem();
            throw SilentAbort();
        }
        db::Query origem(database_);
        origem.sql().assign({"SELECT P.SEQUENCIAL_PRODUTO, P.CODIGO_MATERIAL FROM ZORPA_VEN.PRODUTO P WHERE "
                             "P.CODIGO_PRODUTO = :CODIGO_PRODUTO"});
        origem.paramByName("CODIGO_PRODUTO").setFloat(codigoOrigem);
        origem.open();
        // Built from the new product's key, not from its code.
        const std::string barra = codigoBarra(novo.vSQ_Produto);
        // The new code is the material's too, whichever way it was proposed.
        novo.vCOD_Produto = novoCodigo;
        novo.vCOD_Material = novoCodigo;
        // propoe's own test does not cover this, since the user may have given another code, and
        // checaCodigos looks only at products.
        if (existe("SELECT 1 FROM ZORPA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :CODIGO", "CODIGO", novo.vCOD_Material)) {
            ui::showMessage(QStringLiteral("Já existe um Material com este Código Informado ") +
                                QString::fromStdString(textoInteiro(novo.vCOD_Material)) +
                                QStringLiteral(" informe outro Código"),
                            ui::MessageKind::Error);
            throw SilentAbort();
        }
        copiaLinhas(origem.fieldByName("SEQUENCIAL_PRODUTO").asFloat(), origem.fieldByName("CODIGO_MATERIAL").asFloat(),
                    novo, barra);
        // Sent before the commit, so an exception that comes out of it undoes the copy too. At
        // this point the new rows are visible only inside this transaction.
        EnviaWebHooksProdutoCopia(textoInteiro(novo.vSQ_Produto));
        transacao.commit();
    } catch (const SilentAbort&) {
        transacao.rollback();
        throw;
    } catch (const std::exception& erro) {
        // Rolls back before the box opens, so no locks are held while the user reads it.
        transacao.rollback();
        ui::showMessageBox(QStringLiteral("Problemas ao Copiar Produto\n") + QString::fromUtf8(erro.what()),
                           ui::kCaptionError, ui::BoxIcon::Error);
        throw SilentAbort();
    }
}

// Runs the inserts in a fixed order: the product, its child tables, then the material's rows. The
// product comes first because the child rows carry its key. There is no error handling here; an
// exception stops the sequence and copia rolls back what was done.
void CopiaProduto::copiaLinhas(double sequencialOrigem, double materialOrigem, const NovoProduto& novo,
                               const std::string& barra)
{
    // One set of six values serves all the statements, and each receives only the parameters it
    // names. The ESTOQUE insert, for example, uses just the new and the origin material codes. A
    // statement that introduces another parameter name needs an entry in this list, or it would
    // stay without a value.
    auto executa = [&](std::vector<std::string> sql) {
        db::Query insercao(database_);
        insercao.sql().assign(std::move(sql));
        for (const auto& [nome, v] :
             std::vector<std::pair<const char*, db::Value>>{{"SEQUENCIAL_PRODUTO_NOVO", novo.vSQ_Produto},
                                                             {"SEQUENCIAL_PRODUTO_ORIGEM", sequencialOrigem},
                                                             {"CODIGO_PRODUTO_NOVO", novo.vCOD_Produto},
                                                             {"CODIGO_MATERIAL_NOVO", novo.vCOD_Material},
                                                             {"CODIGO_MATERIAL_ORIGEM", materialOrigem},
                                                             {"CODIGO_BARRA", barra}})
            if (insercao.params().find(nome))
                insercao.paramByName(nome).setValue(v);
        insercao.execute();
    };
    executa(insercaoProduto());
    for (const auto& tabela : filhasDoProduto())
        executa(insercaoFilha(tabela));
    for (const auto& insercao : filhasDoMaterial())
        executa(insercao);
}

// Takes the key as text, which is why copia converts it first. The post itself is made in the
// function handed to sendForSave.
void EnviaWebHooksProdutoCopia(const std::string& sequencialProduto)
{
    webhooks::sendForSave("\n", [&] { return webhooks::TProdutos().Post_Produto_Novo(sequencialProduto, "I", "N"); });
}

} // namespace orbelan::products
