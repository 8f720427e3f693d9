/*
 * Runs Oracle hierarchical queries, translated, against the technical sheet tables and compares
 * the result with the rows Oracle gives. Each case pairs a statement with its binds and expected
 * rows, and one parameterized test body checks them all. The cases cover the order of the steps:
 * joins come before the walk, other WHERE conditions after it, and a sub-select can narrow the
 * rows before either.
 */
#include "tests/platform/db/Fixtures.h"
#include "tests/platform/db/QueryCase.h"

namespace orbelan::testing {

namespace {

// The sub-select keeps one sheet's items before the walk starts, so only that sheet's top items
// become roots. The sort by level, kind and sequence replaces the depth-first order: at level 1,
// G/1 and G/2 come before M/3.
const char* const sheetItems =
    "SELECT LEVEL, ID_FICHA_TECNICA_ITEM, TIPO, SEQUENCIA\n"
    "  FROM (SELECT * FROM ZORPA_PCP.FICHA_TECNICA_ITEM WHERE ID_FICHA_TECNICA = :id_ficha_tecnica)\n"
    " START WITH id_ficha_tecnica_item_pai IS NULL\n"
    "CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai\n"
    " ORDER BY LEVEL, tipo, sequencia";

// WHERE filters after the walk, so this counts the target among the items below the origin. The
// roots are the origin's children and not the origin itself. From 11 the walk reaches 13 and then
// 14, giving 1 for target 14, while 10 is never reached and gives 0.
const char* const dragCheck =
    "SELECT /*PRG#7207*/ count(*) subpasta FROM zorpa_pcp.ficha_tecnica_item "
    "WHERE id_ficha_tecnica_item = :destino"
    " CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai START WITH id_ficha_tecnica_item_pai = :origem";

// Packaging materials of a sheet and, through component items, of its component sheets.
const char* const packaging =
    "SELECT M.NOME FROM ZORPA_PCP.FICHA_TECNICA_ITEM FTI, ZORPA_MAT.MATERIAL M\n"
    " WHERE FTI.CODIGO_MATERIAL = M.CODIGO_MATERIAL(+) AND FTI.ESPECIE = 'E'\n"
    "CONNECT BY PRIOR FTI.ID_FICHA_TECNICA_COMPONENTE = FTI.ID_FICHA_TECNICA\n"
    " START WITH FTI.ID_FICHA_TECNICA = :ID_FICHA_TECNICA\n"
    " ORDER BY M.NOME";

using Hierarchies = QueryCaseTest<loadTechnicalSheets>;
TEST_P(Hierarchies, ReturnOracleRows) { check(); }

// Fields are the case name, statement, binds and expected rows; an empty row list means the query
// must return nothing. In the LEVEL offset case the bind 2 is added to levels 1 and 2, giving 3
// and 4. The cyclic case must stop by itself with two rows.
INSTANTIATE_TEST_SUITE_P(TechnicalSheets, Hierarchies, ::testing::Values(
    QueryCase{"SheetItemsByLevelKindAndSequence", sheetItems, {{"ID_FICHA_TECNICA", "1"}},
              {{"1", "11", "G", "1"}, {"1", "10", "G", "2"}, {"1", "15", "M", "3"},
               {"2", "13", "G", "2"}, {"2", "12", "M", "1"}, {"3", "14", "M", "1"}}},
    QueryCase{"LevelOffsetByABindUnderAHashAlias",
              "SELECT (LEVEL + :parametro_level) LEVEL#2, ID_FICHA_TECNICA_ITEM FROM ZORPA_PCP.FICHA_TECNICA_ITEM "
              "START WITH ID_FICHA_TECNICA_ITEM = 13 CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai "
              "ORDER BY \"LEVEL#2\"",
              {{"PARAMETRO_LEVEL", "2"}}, {{"3", "13"}, {"4", "14"}}},
    // LEVEL in CONNECT BY is the child's: the tree of sheet 1 down to its
    // second level (three roots, two children); in START WITH a root's.
    QueryCase{"LevelLimitsTheWalk",
              "SELECT COUNT(*) FROM (SELECT * FROM ZORPA_PCP.FICHA_TECNICA_ITEM WHERE ID_FICHA_TECNICA = 1) "
              "START WITH LEVEL = 1 AND id_ficha_tecnica_item_pai IS NULL "
              "CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai AND LEVEL <= 2",
              {}, {{"5"}}},
    QueryCase{"DragTargetBelowOrigin", dragCheck, {{"ORIGEM", "11"}, {"DESTINO", "14"}}, {{"1"}}},
    QueryCase{"DragTargetNotBelowOrigin", dragCheck, {{"ORIGEM", "11"}, {"DESTINO", "10"}}, {{"0"}}},
    QueryCase{"PackagingThroughTwoComponentLevelsUsedTwice", packaging, {{"ID_FICHA_TECNICA", "4"}},
              {{"BOI GORDO"}, {"BOI GORDO"}, {"VACA"}, {"VACA"}}},
    // Oracle joins before it builds the tree: component items have no
    // material, so an inner join leaves no roots.
    QueryCase{"InnerJoinAppliesBeforeTheHierarchy",
              "SELECT M.NOME FROM ZORPA_PCP.FICHA_TECNICA_ITEM FTI, ZORPA_MAT.MATERIAL M "
              "WHERE FTI.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND FTI.ESPECIE = 'E' "
              "CONNECT BY PRIOR FTI.ID_FICHA_TECNICA_COMPONENTE = FTI.ID_FICHA_TECNICA "
              "START WITH FTI.ID_FICHA_TECNICA = :ID_FICHA_TECNICA",
              {{"ID_FICHA_TECNICA", "4"}}, {}},
    QueryCase{"CyclicComponentsEnd",
              "SELECT COUNT(*) FROM ZORPA_PCP.FICHA_TECNICA_ITEM FTI "
              "CONNECT BY PRIOR FTI.ID_FICHA_TECNICA_COMPONENTE = FTI.ID_FICHA_TECNICA START WITH FTI.ID_FICHA_TECNICA = 7",
              {}, {{"2"}}}),
    caseName);

} // namespace

} // namespace orbelan::testing
