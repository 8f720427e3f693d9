/*
 * Checks that Oracle's (+) outer joins, translated, keep and drop the same rows as in Oracle, over
 * the entry note tables. The cases run the full header and item queries as well as small
 * statements that isolate one rule each. The recurring question is where a condition belongs:
 * marked with (+) it is part of the join and cannot remove a row of the other side, unmarked it
 * filters the joined result. Two helpers build the statement shapes that several cases share.
 */
#include "tests/platform/db/EntryNoteQueries.h"
#include "tests/platform/db/Fixtures.h"
#include "tests/platform/db/QueryCase.h"

namespace orbelan::testing {

namespace {

// The layouts read the header through a wrapping sub-select without alias.
std::string headerColumns(const char* columns)
{
    // The columns must be names the header query gives its results, since nothing else is visible
    // outside the sub-select.
    return std::string("SELECT ") + columns + " FROM (" + entryNoteHeaderQuery + ")";
}

// Nine columns; the expected rows list their values in this order, so a column added or moved here
// changes both header cases that use it.
const char* const headerPrinted =
    "RAZAO_SOCIAL_TRANSPORTADORA, PLACA_CAMINHAO, TIPO_FRETE, ENDERECO_FORNECEDOR, CIDADE_FORNECEDOR, UF_FORNECEDOR, "
    "DESCRICAO_NATUREZA_OPERACAO, NOME_CATEGORIA, RAZAO_SOCIAL_FORNECEDOR";

// The key lookup's shape: key condition, then the extra condition in parentheses.
std::string materialOfAnotherProduct(const char* extra)
{
    // The parentheses put the (+) condition inside a group, so the translator has to look into the
    // group to find the join. The bind :1 is supplied under the name "1".
    return std::string("SELECT m.codigo_material FROM zorpa_mat.material m, zorpa_ven.produto p "
                       "WHERE m.codigo_material = :1\nAND (") + extra + ")";
}

// The first condition makes the product optional, the second is a plain filter on it. A material
// without a product has NULL there, and NULL <> 5 is not true, so 702 is dropped although the
// outer join kept it; 701 has another product and stays.
const char* const otherProduct = "m.codigo_material = p.codigo_produto(+) and p.sequencial_produto <> 5";

using OuterJoins = QueryCaseTest<loadEntryNotes>;
TEST_P(OuterJoins, ReturnOracleRows) { check(); }

// "<null>" is how an expected row writes NULL. The state filter ES.UF(+) = :UF must move into the
// join: with SP both items remain with a null name, with MT both get MATO GROSSO. Likewise ICMS(+)
// > 10 joins together with the note number, so notes 2 and 3 appear without an item instead of
// vanishing. In the chain case the classification depends on a material that is itself missing,
// and the item still gives its row with two nulls. The client table has no join condition at all,
// only a bind that selects its row.
INSTANTIATE_TEST_SUITE_P(EntryNotes, OuterJoins, ::testing::Values(
    QueryCase{"HeaderWithPropertyChainAndCarrier", headerColumns(headerPrinted), {{"SEQUENCIAL_NOTA_ENTRADA", "1"}},
              {{"PROPRIO", "ABC1234", "1", "FAZENDA BOA VISTA", "VARZEA GRANDE", "MT", "DEVOLUCAO DE VENDA",
                "COMPRA DE BOVINOS PARA ABATE DIRETO DO P", " 00001234 - JOAO DA SILVA"}}},
    QueryCase{"HeaderLackingPropertyPostalCodeAndCarrier", headerColumns(headerPrinted), {{"SEQUENCIAL_NOTA_ENTRADA", "2"}},
              {{"O Mesmo", "DVS", "2", "RUA B ", "CACERES", "MT", "COMPRA PARA INDUSTRIALIZACAO",
                "COMPRA DE BOVINOS PARA ABATE DIRETO DO P", " 00000055 - PEDRO SOUZA"}}},
    QueryCase{"HeaderFallsBackToTheNotesPlate", headerColumns("RAZAO_SOCIAL_TRANSPORTADORA, PLACA_CAMINHAO, QUANTIDADE_VOLUMES"),
              {{"SEQUENCIAL_NOTA_ENTRADA", "3"}}, {{"O Mesmo", "XYZ9876", "1"}}},
    QueryCase{"ItemsWithAndWithoutFiscalClassification", entryNoteItemsQuery, {{"SEQUENCIAL_NOTA_ENTRADA", "1"}},
              {{"10", "<null>", "<null>", "600", "700", "BOI GORDO", "01022990", "<null>", "0", "12"},
               {"5", "<null>", "<null>", "400", "701", "VACA ESPECIAL", "<null>", "<null>", "0", "0"}}},
    QueryCase{"OptionalTableJoinedOnlyToABindKeepsEveryItem",
              "SELECT M.CODIGO_MATERIAL, ES.NOME FROM ZORPA_MAT.ITEM_ENTRADA I, ZORPA_MAT.MATERIAL M, ZORPA_MAT.ESTADO ES "
              "WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
              "AND ES.UF (+) = :UF ORDER BY M.NOME",
              {{"SEQUENCIAL_NOTA_ENTRADA", "1"}, {"UF", "SP"}}, {{"700", "<null>"}, {"701", "<null>"}}},
    QueryCase{"OptionalTableJoinedOnlyToABindFindsItsRow",
              "SELECT M.CODIGO_MATERIAL, ES.NOME FROM ZORPA_MAT.ITEM_ENTRADA I, ZORPA_MAT.MATERIAL M, ZORPA_MAT.ESTADO ES "
              "WHERE M.CODIGO_MATERIAL = I.CODIGO_MATERIAL AND I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA "
              "AND ES.UF (+) = :UF ORDER BY M.NOME",
              {{"SEQUENCIAL_NOTA_ENTRADA", "1"}, {"UF", "MT"}}, {{"700", "MATO GROSSO"}, {"701", "MATO GROSSO"}}},
    QueryCase{"PlainFilterOnOptionalTableStaysInWhere",
              "select 1 from zorpa_mat.material m, zorpa_fis.classificacao_fiscal c "
              "where m.id_classificacao_fiscal = c.id_classificacao_fiscal(+) and c.codigo_classificacao <> '1' "
              "and m.codigo_material = :codigo",
              {{"CODIGO", "700"}}, {}},
    QueryCase{"ChainThroughAMissingMaterial",
              "SELECT I.DETALHES, P.NOME, C.CODIGO_NCM FROM ZORPA_MAT.ITEM_ENTRADA I, ZORPA_MAT.MATERIAL P, "
              "ZORPA_FIS.CLASSIFICACAO_FISCAL C WHERE P.CODIGO_MATERIAL(+) = I.CODIGO_MATERIAL "
              "AND C.ID_CLASSIFICACAO_FISCAL(+) = P.ID_CLASSIFICACAO_FISCAL AND I.SEQUENCIAL_NOTA_ENTRADA = 3",
              {}, {{"AVULSO", "<null>", "<null>"}}},
    QueryCase{"UnjoinedTableFilteredByABind",
              "SELECT CLIENTE.RAZAO_SOCIAL, NATUREZA_OPERACAO.NOME, "
              "DECODE(TRANSPORTADORA.RAZAO_SOCIAL,NULL,'O Mesmo',TRANSPORTADORA.RAZAO_SOCIAL) TRANSPORTADORA "
              "FROM ZORPA_MAT.NOTA_ENTRADA, ZORPA_FIN.CLIENTE, ZORPA_MAT.NATUREZA_OPERACAO, ZORPA_VEN.TRANSPORTADORA "
              "WHERE CLIENTE.CODIGO_CLIENTE = :CODIGO_CLIENTE "
              "AND NOTA_ENTRADA.SEQUENCIAL_TRANSPORTADORA = TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA (+) "
              "AND NATUREZA_OPERACAO.CODIGO_NATUREZA_OPERACAO(+) = ZORPA_MAT.NATUREZA_DEVOLUCAO(NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA) "
              "AND NOTA_ENTRADA.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
              {{"CODIGO_CLIENTE", "900"}, {"SEQUENCIAL_NOTA_ENTRADA", "2"}},
              {{"CLIENTE UM", "COMPRA PARA INDUSTRIALIZACAO", "O Mesmo"}}},
    QueryCase{"SeveralConditionsOfOneOptionalTableJoinTogether",
              "SELECT N.SEQUENCIAL_NOTA_ENTRADA, I.CODIGO_MATERIAL FROM ZORPA_MAT.NOTA_ENTRADA N, ZORPA_MAT.ITEM_ENTRADA I "
              "WHERE I.SEQUENCIAL_NOTA_ENTRADA(+) = N.SEQUENCIAL_NOTA_ENTRADA AND I.ICMS(+) > 10 "
              "ORDER BY N.SEQUENCIAL_NOTA_ENTRADA",
              {}, {{"1", "700"}, {"2", "<null>"}, {"3", "<null>"}}},
    QueryCase{"GroupedFilterOnOptionalTableDropsTheExcludedProduct", materialOfAnotherProduct(otherProduct),
              {{"1", "700"}}, {}},
    QueryCase{"GroupedFilterOnOptionalTableKeepsAnotherProduct", materialOfAnotherProduct(otherProduct),
              {{"1", "701"}}, {{"701"}}},
    QueryCase{"GroupedFilterOnOptionalTableDropsAMaterialWithoutProduct", materialOfAnotherProduct(otherProduct),
              {{"1", "702"}}, {}},
    QueryCase{"NestedGroupsAreOneAndList",
              materialOfAnotherProduct("(m.codigo_material = p.codigo_produto(+)) and ((p.sequencial_produto <> 5))"),
              {{"1", "700"}}, {}}),
    caseName);

} // namespace

} // namespace orbelan::testing
