/*
 * Checks that translated Oracle expressions, binds and query shapes return the rows Oracle would.
 * Most checks are table entries holding a name, a query, its binds and the expected rows, which
 * parameterized tests run one at a time over the entry notes data. The tests at the end use a
 * runner directly, because they change a session setting between queries or look at result labels
 * instead of rows.
 */
#include "tests/platform/db/Fixtures.h"
#include "tests/platform/db/QueryCase.h"

namespace orbelan::testing {

namespace {

using BindValues = QueryCaseTest<loadEntryNotes>;
// GoogleTest builds a new fixture object for each entry of the list below, so an entry should not
// count on what another one did.
TEST_P(BindValues, ReturnOracleRows) { check(); }

// Keys are upper case, so :FORNECEDOR and :fornecedor share one value. In the DECODE filters, 201
// is compared with the supplier code, while 'T' compares the column with itself and lets all four
// materials through. A nullopt bind is sent as NULL: an equality then matches nothing, but :CODIGO
// IS NULL holds and the count is again four. In :1and the bind name ends at the digit. The line
// comment needs its line break, or it would swallow the FROM. For the rate, '18.5' gives 18.5 + 1
// = 19.5, and NULL gives 0 + 1 = 1.
INSTANTIATE_TEST_SUITE_P(Binds, BindValues, ::testing::Values(
    QueryCase{"ColonsInALiteralAreNotBinds", "SELECT LENGTH(TO_CHAR(SYSDATE,'HH24:MI:SS')) N FROM DUAL", {}, {{"8"}}},
    QueryCase{"NameUsedTwiceIsOneValue",
              "SELECT COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N "
              "WHERE N.CODIGO_FORNECEDOR = DECODE(:FORNECEDOR, 'T', N.CODIGO_FORNECEDOR, :fornecedor)",
              {{"FORNECEDOR", "201"}}, {{"2"}}},
    QueryCase{"NameUsedTwiceSelectsAll",
              "SELECT COUNT(*) FROM ZORPA_MAT.MATERIAL M WHERE M.NOME = DECODE(:NOME, 'T', M.NOME, :NOME)",
              {{"NOME", "T"}}, {{"4"}}},
    QueryCase{"PositionalBind", "select :1 || '!' mensagem from dual", {{"1", "falhou"}}, {{"falhou!"}}},
    QueryCase{"PositionalBindBeforeAKeyword",
              "SELECT NOME FROM ZORPA_MAT.MATERIAL WHERE CODIGO_MATERIAL > :1and CODIGO_MATERIAL < :2 ORDER BY NOME",
              {{"1", "700"}, {"2", "703"}}, {{"NOVILHA"}, {"VACA"}}},
    QueryCase{"AbsentKeyMatchesNothing", "SELECT 1 FROM ZORPA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :CHAVE",
              {{"CHAVE", std::nullopt}}, {}},
    QueryCase{"LineCommentKeepsItsLineBreak", "SELECT UF --estado\nFROM ZORPA_MAT.ESTADO WHERE UF = :UF",
              {{"UF", "MT"}}, {{"MT"}}},
    QueryCase{"OptionalFilterWithAValue",
              "SELECT NOME FROM ZORPA_MAT.MATERIAL WHERE (:CODIGO IS NULL OR CODIGO_MATERIAL = :CODIGO)",
              {{"CODIGO", "701"}}, {{"VACA"}}},
    QueryCase{"OptionalFilterWithoutAValue",
              "SELECT COUNT(*) FROM ZORPA_MAT.MATERIAL WHERE (:CODIGO IS NULL OR CODIGO_MATERIAL = :CODIGO)",
              {{"CODIGO", std::nullopt}}, {{"4"}}},
    QueryCase{"NumberBoundAsTextInDecode", "SELECT DECODE(:ALIQUOTA_ICMS, NULL, 0, :ALIQUOTA_ICMS) + 1 X FROM DUAL",
              {{"ALIQUOTA_ICMS", "18.5"}}, {{"19.5"}}},
    QueryCase{"NullBoundInDecode", "SELECT DECODE(:ALIQUOTA_ICMS, NULL, 0, :ALIQUOTA_ICMS) + 1 X FROM DUAL",
              {{"ALIQUOTA_ICMS", std::nullopt}}, {{"1"}}}),
    caseName);

using Functions = QueryCaseTest<loadEntryNotes>;
// Many of these entries rest on Oracle's treatment of NULL. DECODE takes two NULLs as equal, where
// a plain comparison would not. Concatenation skips a NULL operand, so 'RUA B' and a blank remain
// when the number is missing, yet joining only NULLs gives NULL. An empty literal counts as NULL
// too, which is why NVL replaces it.
TEST_P(Functions, ReturnOracleRows) { check(); }

// Numbers turn into text with a decimal comma and no zero before it: 0.6 reads ',6' and 0.50 reads
// ',5'. The mask of eight zeros gives nine characters, because a blank holds the place of the
// sign. SUBSTR from position 0 counts as from 1, so 40 characters come back; PostgreSQL's own
// substr would give 39. Seconds past midnight for 10:20:00 are 10 * 3600 + 20 * 60 = 37200. The
// NEXTVAL entry expects 1, so it needs a sequence nobody has advanced.
INSTANTIATE_TEST_SUITE_P(Oracle, Functions, ::testing::Values(
    QueryCase{"DecodeNullMatchesNull", "SELECT DECODE(NULL, NULL, 'null matches null', 'no') X FROM DUAL", {},
              {{"null matches null"}}},
    QueryCase{"DecodeNumericSearchTextResult",
              "SELECT DECODE(I.ICMS, 12, 'Sim', 'Não') FROM ZORPA_MAT.ITEM_ENTRADA I WHERE I.CODIGO_MATERIAL = 700", {},
              {{"Sim"}}},
    QueryCase{"DecodeColumnSearchMatchesNull",
              "SELECT DECODE(N.PLACA_VEICULO, N.ORIGEM, 'both empty', 'differ') FROM ZORPA_MAT.NOTA_ENTRADA N "
              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = 2", {}, {{"both empty"}}},
    QueryCase{"DecodeOfTenArguments",
              "SELECT DECODE(:P, '8','GTIN-8','12','GTIN-12','13','GTIN-13','14','GTIN-14','Uso Interno') descricao_padrao "
              "FROM DUAL", {{"P", "13"}}, {{"GTIN-13"}}},
    QueryCase{"DecodeOfTenArgumentsDefault",
              "SELECT DECODE(:P, '8','GTIN-8','12','GTIN-12','13','GTIN-13','14','GTIN-14','Uso Interno') descricao_padrao "
              "FROM DUAL", {{"P", "UI"}}, {{"Uso Interno"}}},
    QueryCase{"SubstrFromZeroTakesFortyCharacters",
              "SELECT LENGTH(SUBSTR(C.DESCRICAO,0,40)) FROM ZORPA_MAT.CATEGORIA_NOTA_ENTRADA C", {}, {{"40"}}},
    QueryCase{"NvlOfADateAndSysdate",
              "SELECT COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N WHERE trunc(sysdate) between trunc(nvl(N.DATA_ENTRADA, sysdate)) "
              "and trunc(nvl(N.DATA_ENTRADA, sysdate))", {}, {{"3"}}},
    QueryCase{"ConcatenationSkipsANullNumber",
              "SELECT E.ENDERECO ||' '|| E.NUMERO FROM ZORPA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 101", {}, {{"RUA B "}}},
    QueryCase{"ConcatenationWritesNumbersAndDatesAsOracle",
              "SELECT 'valor ' || (I.VALOR_TOTAL / 1000) || ' em ' || N.DATA_EMISSAO FROM ZORPA_MAT.ITEM_ENTRADA I, "
              "ZORPA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA AND I.CODIGO_MATERIAL = 700",
              {}, {{"valor ,6 em 05/03/2024 10:20:00"}}},
    QueryCase{"ConcatenationOfNullsIsNull", "SELECT NVL(NULL || NULL, 'was null') FROM DUAL", {}, {{"was null"}}},
    QueryCase{"EmptyLiteralIsNull", "SELECT NVL('', 'empty is null') FROM DUAL", {}, {{"empty is null"}}},
    QueryCase{"ToNumberOfText", "SELECT TO_NUMBER('0042') + 1 FROM DUAL", {}, {{"43"}}},
    QueryCase{"SequenceWithMixedCaseName", "SELECT ZORPA_PCP.SQ_Ficha_Tecnica.NEXTVAL SEQUENCIAL FROM DUAL", {}, {{"1"}}},
    QueryCase{"FirstRowOnly",
              "Select /*PRG# 1737*/ 1 from ZORPA_MAT.ITEM_ENTRADA cc where cc.sequencial_nota_entrada = :S and rownum = 1",
              {{"S", "1"}}, {{"1"}}},
    QueryCase{"FirstRowWithLikeOfConcatenation",
              "select m.nome from zorpa_mat.material m where upper(m.nome) like ('%'||upper(:nome)||'%') and rownum <= 1",
              {{"NOME", "gor"}}, {{"BOI GORDO"}}},
    QueryCase{"Minus",
              "SELECT CODIGO_MATERIAL FROM ZORPA_MAT.MATERIAL MINUS SELECT CODIGO_MATERIAL FROM ZORPA_MAT.ITEM_ENTRADA",
              {}, {{"703"}}},
    QueryCase{"Rowid", "SELECT COUNT(ROWID) FROM ZORPA_MAT.ESTADO", {}, {{"1"}}},
    QueryCase{"DateToTextWithADayMonthYearMask",
              "SELECT TO_CHAR(N.DATA_EMISSAO,'DD/MM/YYYY') DATA_EMISSAO FROM ZORPA_MAT.NOTA_ENTRADA N "
              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1", {}, {{"05/03/2024"}}},
    QueryCase{"DateFromTextWithSlashesAgainstADashedMask",
              "SELECT COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.DATA_EMISSAO >= TO_DATE('06/03/2024', 'DD-MM-YYYY')",
              {}, {{"2"}}},
    QueryCase{"SecondsPastMidnight",
              "SELECT TO_CHAR(N.DATA_EMISSAO, 'SSSSS') FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1",
              {}, {{"37200"}}},
    QueryCase{"NumberToTextKeepsTheSignPosition",
              "SELECT TO_CHAR(E.CODIGO_ENTIDADE, '00000000') FROM ZORPA_VEN.ENTIDADE E WHERE E.ID_ENTIDADE = 100", {},
              {{" 00001234"}}},
    QueryCase{"NumberToTextWithoutAMask", "SELECT TO_CHAR(0.50) || '|' || TO_CHAR(1234) FROM DUAL", {}, {{",5|1234"}}},
    QueryCase{"CastToVarchar2", "SELECT CAST(M.NOME AS VARCHAR2(4)) FROM ZORPA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = 700",
              {}, {{"BOI "}}},
    QueryCase{"Nvl2", "SELECT NVL2(N.PLACA_VEICULO, 'com placa', 'sem placa') FROM ZORPA_MAT.NOTA_ENTRADA N "
              "ORDER BY N.SEQUENCIAL_NOTA_ENTRADA", {}, {{"com placa"}, {"sem placa"}, {"com placa"}}},
    QueryCase{"AnalyticCount", "SELECT COUNT(1) OVER() QTD_ITENS FROM ZORPA_MAT.ITEM_ENTRADA I "
              "WHERE I.SEQUENCIAL_NOTA_ENTRADA = 1", {}, {{"2"}, {"2"}}},
    QueryCase{"Listagg",
              "SELECT LISTAGG(M.NOME, ';') WITHIN GROUP (ORDER BY M.CODIGO_MATERIAL DESC) FROM ZORPA_MAT.MATERIAL M",
              {}, {{"BEZERRO;NOVILHA;VACA;BOI GORDO"}}},
    QueryCase{"AnsiJoinWithAnUnaliasedSubSelect",
              "SELECT COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N LEFT JOIN (SELECT SEQUENCIAL_NOTA_ENTRADA NOTA, CODIGO_MATERIAL "
              "FROM ZORPA_MAT.ITEM_ENTRADA) ON N.SEQUENCIAL_NOTA_ENTRADA = NOTA AND CODIGO_MATERIAL = 700", {}, {{"3"}}},
    QueryCase{"OracleNotEqual", "SELECT COUNT(*) FROM ZORPA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL ^= 700", {}, {{"3"}}}),
    caseName);

using Edits = QueryCaseTest<loadEntryNotes>;
// These queries have the shape left by edits to a finished statement: a SELECT wrapped in another
// one, with a WHERE or ORDER BY added after it.
TEST_P(Edits, ReturnOracleRows) { check(); }

// PostgreSQL folds unquoted names to lower case, so a quoted "CODIGO_MATERIAL" must still find the
// column written without quotes inside, while "Código" has to keep its exact spelling. LIKE on a
// number or a date needs the value as text first: among the codes 700 to 703, '%01%' finds just
// 701 and '%02%' just 702, and '%/03/2024 10:%' finds the note issued on 05/03/2024 at 10:20:00.
// The bind keys are upper case although the SQL writes :ValorPesquisa. Older PostgreSQL servers
// reject a subquery in FROM that has no alias.
INSTANTIATE_TEST_SUITE_P(IdentifiersAndEdits, Edits, ::testing::Values(
    QueryCase{"TitleClickSortOnAReportedName",
              "SELECT * FROM ( SELECT M.CODIGO_MATERIAL, M.NOME FROM ZORPA_MAT.MATERIAL M ) X\n"
              "/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"CODIGO_MATERIAL\" DESC",
              {}, {{"703", "BEZERRO"}, {"702", "NOVILHA"}, {"701", "VACA"}, {"700", "BOI GORDO"}}},
    QueryCase{"UpperCaseSearchOnANumericCode",
              "SELECT * FROM (\nSELECT CODIGO_MATERIAL \"Código\", NOME \"Descrição\" FROM ZORPA_MAT.MATERIAL\n)\n"
              "/* Clausula WHERE */\nWHERE Upper(\"Código\") LIKE :ValorPesquisa",
              {{"VALORPESQUISA", "%01%"}}, {{"701", "VACA"}}},
    QueryCase{"ContainsSearchOnANumericColumn",
              "SELECT NOME FROM ZORPA_MAT.MATERIAL WHERE 1 = 1 AND codigo_material LIKE :ValorPesquisa",
              {{"VALORPESQUISA", "%02%"}}, {{"NOVILHA"}}},
    QueryCase{"ContainsSearchOnADate",
              "SELECT N.NOTA_ENTRADA FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.DATA_EMISSAO LIKE :ValorPesquisa",
              {{"VALORPESQUISA", "%/03/2024 10:%"}}, {{"101"}}},
    QueryCase{"WrapWithoutAlias",
              "SELECT * FROM (SELECT CODIGO_MATERIAL, NOME FROM ZORPA_MAT.MATERIAL) WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL",
              {{"CODIGO_MATERIAL", "702"}}, {{"702", "NOVILHA"}}}),
    caseName);

// Implicit conversions in LIKE write numbers with the decimal comma and no
// zero before it, and dates in the session's date format, whatever it is.
TEST(ImplicitConversions, SearchesWithLikeMatchTheTextOracleWrites)
{
    TestDatabase database;
    loadEntryNotes(database);
    // One runner serves the whole test, since the date format set below lasts only as long as its
    // session.
    TranslationRunner runner(database);
    // The count is 1 only if all five conditions hold. In Oracle 1/2 is 0.5, whereas PostgreSQL
    // divides integers to 0, so the division has to be done in decimals before the text ',5' can
    // match. Likewise 21/2 gives '10,5'. Whole numbers get no comma, and zero keeps its digit.
    EXPECT_EQ(runner.run("SELECT COUNT(*) FROM DUAL WHERE 1/2 LIKE ',5' AND -1/2 LIKE '-,5' AND 21/2 LIKE '10,5' "
                         "AND 10 LIKE '10' AND 0 LIKE '0'"),
              (Rows{{"1"}}));
    // The same text is run under each format. The translator is given only the SQL, so the format
    // has to be read when the statement executes and not fixed during translation.
    const std::string search = "SELECT N.NOTA_ENTRADA FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.DATA_EMISSAO LIKE :ValorPesquisa";
    // The last argument, false, keeps the setting for the session. With true it would end with
    // this statement's own transaction, before the searches run.
    runner.exec("SELECT set_config('orafce.nls_date_format', 'YYYY-MM-DD HH24:MI', false)");
    EXPECT_EQ(runner.run(search, {{"VALORPESQUISA", "2024-03-05 10:%"}}), (Rows{{"101"}}));
    // The dates now read like 2024-03-05 10:20, so a pattern with slashes matches none of them.
    EXPECT_EQ(runner.run(search, {{"VALORPESQUISA", "%/03/2024%"}}), Rows{});
    runner.exec("SELECT set_config('orafce.nls_date_format', 'DD/MM/YYYY HH24:MI:SS', false)");
    // The pattern ends with the seconds, so it matches only if the format just set, seconds
    // included, is the one in use.
    EXPECT_EQ(runner.run(search, {{"VALORPESQUISA", "%/03/2024 10:20:00"}}), (Rows{{"101"}}));
}

// PostgreSQL names an expression after its function; Oracle after the
// pseudo-column. Lower-case labels are reported upper case by the dataset layer.
TEST(ResultLabels, PseudoColumnsKeepTheirNames)
{
    TestDatabase database;
    // Supplies the item hierarchy that the CONNECT BY query walks, as well as the material and
    // sequence read first.
    loadTechnicalSheets(database);
    TranslationRunner runner(database);
    // The missing space before Status is deliberate input: the alias must be recognised directly
    // after the closing parenthesis.
    runner.run("SELECT SYSDATE, USER, ROWID, ZORPA_PCP.SQ_FICHA_TECNICA.NEXTVAL, nvl(nome,'-')Status "
               "FROM ZORPA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 700");
    // These are the names as the server returns them, before any change to upper case, which is
    // why ROWID differs from the rest.
    EXPECT_EQ(runner.labels(), (std::vector<std::string>{"sysdate", "user", "ROWID", "nextval", "status"}));
    // Starts at item 14 and goes down to the items whose parent is the current one. The # is
    // allowed in an unquoted Oracle name but not in a PostgreSQL one, so the translated alias
    // needs quotes.
    runner.run("SELECT LEVEL, (LEVEL + 1) LEVEL#2 FROM ZORPA_PCP.FICHA_TECNICA_ITEM START WITH ID_FICHA_TECNICA_ITEM = 14 "
               "CONNECT BY PRIOR ID_FICHA_TECNICA_ITEM = ID_FICHA_TECNICA_ITEM_PAI");
    // Each statement replaces the labels, so they are compared before anything else runs. They
    // come from the result's columns and do not depend on how many rows the hierarchy yields.
    EXPECT_EQ(runner.labels(), (std::vector<std::string>{"level", "level#2"}));
}

} // namespace

} // namespace orbelan::testing
