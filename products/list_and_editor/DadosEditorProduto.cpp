/*
 * Owns the named queries behind the product editor's lists and child grids. The constructor
 * creates them closed, with their SQL, and stores them by name; reabre later binds the product and
 * material keys and opens them for the product on show. Other code reaches a query through
 * consulta with the same name, so the names in the tables above the constructor, in cria and at
 * the callers must agree. Two further reads use short-lived queries of their own and leave the
 * stored ones untouched.
 */
#include "products/list_and_editor/DadosEditorProduto.h"

#include <utility>
#include <vector>

namespace orbelan::products {

namespace {

// Child rows of the product, reopened on every show.
const std::vector<std::pair<const char*, const char*>> filhasDoProduto{
    {"Q_Composicao", "ZORPA_VEN.COMPOSICAO"},
    {"Q_Grupo_Produto", "ZORPA_VEN.GRUPO_PRODUTO"},
    {"Q_Descricao", "ZORPA_VEN.PRODUTO_PCP"},
    {"Q_Composicao_Certificado", "ZORPA_VEN.COMPOSICAO_CERTIFICADO"},
    {"Q_Tabela_Nutricional", "ZORPA_VEN.TABELA_NUTRICIONAL"},
    {"Q_EAN13", "ZORPA_VEN.PRODUTO_EAN"},
    {"Q_Similar_Pallet", "ZORPA_VEN.PRODUTO_SIMILAR_PALLET"},
    {"Q_ComposicaoRastreabilidade", "ZORPA_VEN.COMPOSICAO_RASTREABILIDADE"},
    {"qryTemplate", "ZORPA_VEN.PRODUTO_TEMPLATE_EXPORTACAO"},
    {"Q_RegistroRotulo", "ZORPA_VEN.PRODUTO_REGISTRO_ROTULO"},
};
// Rows of the product's material.
const std::vector<std::pair<const char*, const char*>> filhasDoMaterial{
    {"Q_Enderecamento", "ZORPA_MAT.ESTOQUE"},
    {"Q_Conversao_Unidade", "ZORPA_MAT.V_CONVERSAO_UNIDADE"},
    {"Q_Fornecimento", "ZORPA_MAT.V_MATERIAL_FORNECEDOR"},
};
// Fixed and reference lists, reopened on every show.
const char* const listas[] = {"Q_TipoPeca", "Q_Tipo_Conservacao", "Q_movimentacao", "Q_Tipolinha",
                              "Q_SugestaoRegraSaidaManual"};

// The value is bound between close and open, so the rows read belong to the new key and not to the
// previous product.
void reabrePor(db::Query& consulta, const char* parametro, const db::Value& valor)
{
    consulta.close();
    consulta.paramByName(parametro).setValue(valor);
    consulta.open();
}

} // namespace

DadosEditorProduto::DadosEditorProduto(db::Database& database) : database_(database)
{
    // A table name cannot be a bind parameter, so it is joined into the text from the constants
    // above, while the key stays a parameter. An entry added to either table is both created here
    // and reopened by reabre, provided the database table has that key column.
    for (const auto& [nome, tabela] : filhasDoProduto)
        cria(nome, {std::string("SELECT * FROM ") + tabela + " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"});
    for (const auto& [nome, tabela] : filhasDoMaterial)
        cria(nome, {std::string("SELECT * FROM ") + tabela + " WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL"});
    // An empty approval status on an unblocking counts as approved: it reads 'Aprovado', while 'R'
    // reads 'Reprovado' and also brings the rejection comments. Blockings (TIPO 'B') have no
    // approval description. The highest id comes first.
    cria("Q_Bloqueio",
         {"SELECT H.ID_HISTORICO_BLOQUEIO_MATERIAL, H.DATA, H.MOTIVO,",
          "       DECODE(H.TIPO, 'B', 'Bloqueio', 'Desbloqueio') TIPO, H.USUARIO, H.SITUACAO_APROVACAO,",
          "       H.USUARIO_APROVACAO, H.DATA_APROVACAO,",
          "       DECODE(H.TIPO, 'B', NULL, DECODE(NVL(H.SITUACAO_APROVACAO, 'A'), 'A', 'Aprovado', 'R', "
          "'Reprovado', 'Aguardando Aprovação')) DESCRICAO_SITUACAO_APROVACAO,",
          "       DECODE(H.SITUACAO_APROVACAO, 'R', ZORPA_GER.COMENTARIOS_REPROVACAO(H.ID_HISTORICO_BLOQUEIO_MATERIAL), "
          "NULL) DESCRICAO_OPS",
          "  FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H",
          " WHERE H.CODIGO_MATERIAL = :CODIGO_MATERIAL",
          " ORDER BY H.ID_HISTORICO_BLOQUEIO_MATERIAL DESC"});
    // The first row, with a null code and a blank description, lets the user choose no piece type.
    // It also gives the columns their names for the rows joined below.
    cria("Q_TipoPeca", {"SELECT NULL CODIGO, ' ' DESCRICAO FROM DUAL UNION ALL SELECT 1, 'Traseiro' FROM DUAL",
                        "UNION ALL SELECT 2, 'PA' FROM DUAL UNION ALL SELECT 3, 'Dianteiro' FROM DUAL",
                        "UNION ALL SELECT 4, 'TR+PA' FROM DUAL UNION ALL SELECT 5, 'Corte Menor' FROM DUAL",
                        "UNION ALL SELECT 6, 'DI+TR+PA' FROM DUAL"});
    cria("Q_Tipo_Conservacao", {"SELECT ID_TIPO_CONSERVACAO, DESCRICAO FROM ZORPA_MAT.TIPO_CONSERVACAO ORDER BY DESCRICAO"});
    cria("Q_movimentacao", {"SELECT 'M' CODIGO, 'Manual' DESCRICAO FROM DUAL UNION ALL SELECT 'A', 'Automático' FROM DUAL"});
    cria("Q_Tipolinha", {"SELECT 0 CODIGO, 'Automático' DESCRICAO FROM DUAL UNION ALL SELECT 1, 'Manual' FROM DUAL"});
    cria("Q_SugestaoRegraSaidaManual", {"SELECT 0 CODIGO, 'Sugerir quantidade e permitir alterar' DESCRICAO FROM DUAL",
                                        "UNION ALL SELECT 1, 'Sugerir quantidade e NÃO permitir alterar' FROM DUAL",
                                        "UNION ALL SELECT 2, 'Não sugerir quantidade' FROM DUAL"});
    // The outer join keeps codes that have no company. Rows with an empty or 'UI' standard are
    // filtered out, so the 'Uso Interno' fallback is left for codes outside the four listed; '13',
    // for example, reads GTIN-13. This query is in none of the lists above, so reabre does not
    // open it.
    cria("Q_PadraoCodBar",
         {"SELECT /*PRG# 1737*/ E.ID_PRODUTO_EAN, E.CODIGO_EAN,",
          "       DECODE(E.PADRAO, '8', 'GTIN-8', '12', 'GTIN-12', '13', 'GTIN-13', '14', 'GTIN-14', 'Uso Interno')",
          "       DESCRICAO_PADRAO, E.CODIGO_EMPRESA, EM.RAZAO_SOCIAL EMPRESA",
          "  FROM ZORPA_VEN.PRODUTO_EAN E, ZORPA_FIS.EMPRESA EM", " WHERE EM.CODIGO_EMPRESA(+) = E.CODIGO_EMPRESA",
          "   AND E.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", "   AND NVL(E.PADRAO, 'UI') <> 'UI'",
          " ORDER BY E.CODIGO_EAN"});
    // Created after the queries because it receives this object: a lookup through consulta during
    // its construction would throw for a name not yet stored.
    filhas_ = std::make_unique<ConsultasFilhasProduto>(*this);
}

db::Query& DadosEditorProduto::cria(const std::string& nome, std::vector<std::string> sql)
{
    auto consulta = std::make_unique<db::Query>(database_);
    consulta->setObjectName(nome);
    consulta->sql().assign(std::move(sql));
    // The reference is taken before the move, which leaves the local pointer null. The query
    // itself stays at the same address, so references remain valid as more are added; creating a
    // second query under the same name would destroy the first and leave its references dangling.
    auto& q = *consulta;
    consultas_[nome] = std::move(consulta);
    return q;
}

db::Query& DadosEditorProduto::consulta(const std::string& nome) const
{
    // An unknown name throws std::out_of_range and does not create an entry. The method is const,
    // yet the query it returns can be changed, since the pointer does not pass its constness on.
    return *consultas_.at(nome);
}

// The two groups take different keys and must not be mixed: product rows go by sequencialProduto,
// material rows and the blocking history by codigoMaterial. With a null key the group opens
// without rows, because an equality with null is never true in SQL.
void DadosEditorProduto::reabre(const db::Value& sequencialProduto, const db::Value& codigoMaterial)
{
    for (const char* nome : listas) {
        consulta(nome).close();
        consulta(nome).open();
    }
    for (const auto& [nome, tabela] : filhasDoProduto)
        reabrePor(consulta(nome), "SEQUENCIAL_PRODUTO", sequencialProduto);
    for (const auto& [nome, tabela] : filhasDoMaterial)
        reabrePor(consulta(nome), "CODIGO_MATERIAL", codigoMaterial);
    reabrePor(consulta("Q_Bloqueio"), "CODIGO_MATERIAL", codigoMaterial);
}

bool DadosEditorProduto::possuiContaCorrente(double sequencialProduto)
{
    db::Query contaCorrente(database_);
    // Only existence matters, so rownum = 1 lets the database stop at the first matching row.
    contaCorrente.sql().assign({"Select /*PRG# 1737*/ 1 ", "  from ZORPA_VEN.conta_corrente_produto cc",
                                " where cc.sequencial_produto = :SEQUENCIAL_PRODUTO", "   and rownum = 1"});
    contaCorrente.paramByName("SEQUENCIAL_PRODUTO").setFloat(sequencialProduto);
    contaCorrente.open();
    return !contaCorrente.isEmpty();
}

double DadosEditorProduto::permiteAlterarTaraProduto()
{
    db::Query tara(database_);
    // USER is the name of the database session, so the answer depends on the login of the
    // connection and not on a parameter.
    tara.sql().assign({" SELECT /*PRG# 1737*/ F.PERMITE_ALTERAR_TARA_PRODUTO ", "   FROM ZORPA_RH.FUNCIONARIO F ",
                       "  WHERE F.USERNAME = USER "});
    tara.open();
    // A login without an employee row gets 0, the same result as a stored 0.
    return tara.isEmpty() ? 0 : tara.field(0).asFloat();
}

} // namespace orbelan::products
