/*
 * Holds the Oracle statements of the technical sheets, their items, the lookups and the reports.
 * Functions returning a reference build their lines on the first call and then hand out the same
 * list, so callers copy it into a query before changing it. Names after a colon are the parameters
 * callers bind, and column aliases are the names they read, so renaming either means changing the
 * callers. Two reports also depend on zorpa.clausula_in being filled beforehand: chave 1 holds
 * keys to print and chave 2 the lines of an item tree.
 */
#include "technical_sheet/FichaTecnicaSql.h"

namespace orbelan::technical_sheet::sql {

namespace {

// The columns and joins Q_Item and Q_ItemComponente share; `extra` adds the
// sheet's unit texts and factor.
Linhas visaoItens(bool extra)
{
    // Callers depend on the shape of this list: the first line is the opening SELECT, which
    // Q_LocalizaEstrutura replaces, and the last lies inside the WHERE clause, so a caller can add
    // a condition starting with AND. The outer joins keep items with no component, material,
    // colour or process, as a group usually has. DESCRICAO_ITEM follows the kind: the component's
    // description for 'C', the material's name for 'M', the item's own text otherwise.
    Linhas l{
        "SELECT I.*,",
        "       DECODE(I.TIPO, 'C', FC.DESCRICAO, 'M', M.NOME, I.DESCRICAO) DESCRICAO_ITEM,",
        "       DECODE(I.TIPO, 'C', 'Componente', 'M', 'Matéria-Prima', 'Grupo') DESCRICAO_TIPO,",
        "       FC.DESCRICAO DESCRICAO_FICHA_COMPONENTE,",
        "       M.NOME DESCRICAO_MATERIAL,",
        "       C.DESCRICAO DESCRICAO_COR,",
        "       P.DESCRICAO DESCRICAO_PROCESSO,",
    };
    // These lines go in the middle of the column list, so they end with a comma and must stay
    // ahead of the consumption texts, the last of which has none.
    if (extra) {
        l.push_back("       NVL(I.CODIGO_UNIDADE_MEDIDA, '?') DESC_UNIDADE_MEDIDA,");
        l.push_back("       NVL(F.CODIGO_UNIDADE_MEDIDA, '?') DESC_UNIDADE_MEDIDA_FICHA_TEC,");
        l.push_back("       F.FATOR,");
    }
    // The basis of a consumption depends on its type. With factor 10 and unit KG on the sheet,
    // planned type 'U' reads "1 KG" and other types "10 KG"; for real consumption 'P' reads "1
    // KG", 'U' reads "1 PC" and other types "10 KG".
    l.insert(l.end(), {
        "       NVL(DECODE(I.TIPO_CONSUMO_PREVISTO, 'U', '1 KG', F.FATOR || ' ' || F.CODIGO_UNIDADE_MEDIDA), '?') DESC_CONSUMO_PREVISTO,",
        "       NVL(DECODE(I.TIPO_CONSUMO_REAL, 'P', '1 KG', 'U', '1 PC', F.FATOR || ' ' || F.CODIGO_UNIDADE_MEDIDA), '?') DESC_CONSUMO_REAL",
        "  FROM ZORPA_PCP.FICHA_TECNICA_ITEM I, ZORPA_PCP.FICHA_TECNICA FC, ZORPA_PCP.FICHA_TECNICA F,",
        "       ZORPA_MAT.MATERIAL M, ZORPA_PCP.COR C, ZORPA_PCP.PROCESSO P",
        " WHERE I.ID_FICHA_TECNICA_COMPONENTE = FC.ID_FICHA_TECNICA(+)",
        "   AND I.ID_FICHA_TECNICA = F.ID_FICHA_TECNICA(+)",
        "   AND I.CODIGO_MATERIAL = M.CODIGO_MATERIAL(+)",
        "   AND I.ID_COR = C.ID_COR(+)",
        "   AND I.ID_PROCESSO = P.ID_PROCESSO(+)",
    });
    return l;
}

// Items of one kind and sequence (groups and components have none) come in
// the order they were made, the same at every reading.
Linhas hierarquia(bool componente)
{
    // The joined rows are wrapped as V so that CONNECT BY walks the items of one sheet only. LEVEL
    // is 1 for an item without a parent; the component form adds :parametro_level and names the
    // column LEVEL#2, so its reader must ask for that name.
    Linhas l{componente ? "SELECT /*PRG#7207*/ (LEVEL + :parametro_level) LEVEL#2, V.*"
                        : "SELECT /*PRG#7207*/ LEVEL, V.*",
             "  FROM ("};
    // Only the sheet's own items get the unit texts and the factor; component rows come without
    // those columns, and code reading both must allow for that.
    for (auto& linha : visaoItens(!componente))
        l.push_back("  " + linha);
    // The first line continues the WHERE clause that visaoItens leaves open. Sorting by LEVEL
    // first puts a parent before its children, though not the children right after it. Within a
    // level the kind decides next; only the sheet's own items are then sorted by sequence, and the
    // item key settles ties in both forms.
    l.insert(l.end(), {"     AND I.ID_FICHA_TECNICA = :id_ficha_tecnica) V",
                       " START WITH id_ficha_tecnica_item_pai IS NULL",
                       "CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai",
                       componente ? " ORDER BY LEVEL, tipo, id_ficha_tecnica_item"
                                  : " ORDER BY LEVEL, tipo, sequencia, id_ficha_tecnica_item"});
    return l;
}

} // namespace

const Linhas& Q_Item()
{
    static const Linhas l = hierarquia(false);
    return l;
}

const Linhas& Q_ItemComponente()
{
    static const Linhas l = hierarquia(true);
    return l;
}

const Linhas& Q_LocalizaEstrutura()
{
    // Reads one item by key, outside the hierarchy, so the result has no level column. The opening
    // line is replaced only to carry the program tag and must still select I.*; the added
    // condition works because the shared text ends inside its WHERE clause.
    static const Linhas l = [] {
        Linhas v = visaoItens(false);
        v[0] = "SELECT /*PRG#7207*/ I.*,";
        v.push_back("   AND I.ID_FICHA_TECNICA_ITEM = :id_ficha_tecnica_item");
        return v;
    }();
    return l;
}

// The column list and the value list are matched by position, so a new column must be added at the
// same place in both, and in alteraItem as well if it can be edited.
const Linhas& insereItem()
{
    static const Linhas l{
        "INSERT /*PRG#7207*/ INTO zorpa_pcp.ficha_tecnica_item",
        "  (ID_FICHA_TECNICA_ITEM, ID_FICHA_TECNICA, ID_FICHA_TECNICA_COMPONENTE, CODIGO_MATERIAL,",
        "   CODIGO_UNIDADE_MEDIDA, ID_COR, ID_PROCESSO, ID_FICHA_TECNICA_ITEM_PAI, DESCRICAO, TIPO, QUANTIDADE,",
        "   CONSUMO_REAL, TIPO_CONSUMO_REAL, ESPECIE, FORMA_CONSUMO, ALTERACAO_PRODUCAO, TIPO_CONSUMO_PREVISTO,",
        "   SEQUENCIA, GERA_ITEM_SUB_OP, TIPO_EMBALAGEM)",
        "VALUES",
        "  (:ID_FICHA_TECNICA_ITEM, :ID_FICHA_TECNICA, :ID_FICHA_TECNICA_COMPONENTE, :CODIGO_MATERIAL,",
        "   :CODIGO_UNIDADE_MEDIDA, :ID_COR, :ID_PROCESSO, :ID_FICHA_TECNICA_ITEM_PAI, :DESCRICAO, :TIPO, :QUANTIDADE,",
        "   :CONSUMO_REAL, :TIPO_CONSUMO_REAL, :ESPECIE, :FORMA_CONSUMO, :ALTERACAO_PRODUCAO, :TIPO_CONSUMO_PREVISTO,",
        "   :SEQUENCIA, :GERA_ITEM_SUB_OP, :TIPO_EMBALAGEM)",
    };
    return l;
}

// The row is found by the OLD_ key and the key column is not among those set, so this statement
// can change an item's sheet or parent but not its identity.
const Linhas& alteraItem()
{
    static const Linhas l{
        "UPDATE /*PRG#7207*/ zorpa_pcp.ficha_tecnica_item",
        "   SET ID_FICHA_TECNICA = :ID_FICHA_TECNICA, ID_FICHA_TECNICA_COMPONENTE = :ID_FICHA_TECNICA_COMPONENTE,",
        "       CODIGO_MATERIAL = :CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, ID_COR = :ID_COR,",
        "       ID_PROCESSO = :ID_PROCESSO, ID_FICHA_TECNICA_ITEM_PAI = :ID_FICHA_TECNICA_ITEM_PAI,",
        "       DESCRICAO = :DESCRICAO, TIPO = :TIPO, QUANTIDADE = :QUANTIDADE, CONSUMO_REAL = :CONSUMO_REAL,",
        "       TIPO_CONSUMO_REAL = :TIPO_CONSUMO_REAL, ESPECIE = :ESPECIE, FORMA_CONSUMO = :FORMA_CONSUMO,",
        "       ALTERACAO_PRODUCAO = :ALTERACAO_PRODUCAO, TIPO_CONSUMO_PREVISTO = :TIPO_CONSUMO_PREVISTO,",
        "       SEQUENCIA = :SEQUENCIA, GERA_ITEM_SUB_OP = :GERA_ITEM_SUB_OP, TIPO_EMBALAGEM = :TIPO_EMBALAGEM",
        " WHERE ID_FICHA_TECNICA_ITEM = :OLD_ID_FICHA_TECNICA_ITEM",
    };
    return l;
}

// Differs from excluiItem in the parameter: this one takes the key as OLD_, like alteraItem, while
// excluiItem takes it under its plain name for EstruturaFicha::exclui.
const Linhas& excluiItemCache()
{
    static const Linhas l{"DELETE /*PRG#7207*/ FROM zorpa_pcp.ficha_tecnica_item",
                          " WHERE ID_FICHA_TECNICA_ITEM = :OLD_ID_FICHA_TECNICA_ITEM"};
    return l;
}

const Linhas& excluiItem()
{
    static const Linhas l{"DELETE /*PRG#7207*/ FROM zorpa_pcp.ficha_tecnica_item",
                          " WHERE id_ficha_tecnica_item = :id_ficha_tecnica_item "};
    return l;
}

// Gives one row holding 1 for each substitute of the item and no row when it has none;
// temSubstitutos looks only at whether a first value exists.
const Linhas& existeSubstituto()
{
    static const Linhas l{"SELECT /*PRG#7207*/ 1 FROM zorpa_pcp.ficha_tecnica_item_sub",
                          " WHERE id_ficha_tecnica_item = :id_ficha_tecnica_item"};
    return l;
}

// Walks down from the children of :origem and counts :destino if it turns up; Oracle applies this
// WHERE after the walk, so it does not cut the branch short. With item 5 over 8 and 8 over 9,
// moving 5 onto 9 starts at 8, reaches 9 and counts 1, while moving 9 onto 5 finds nothing below 9
// and counts 0.
const Linhas& contaSubpasta()
{
    static const Linhas l{"SELECT /*PRG#7207*/ count(*) subpasta FROM zorpa_pcp.ficha_tecnica_item ",
                          "WHERE id_ficha_tecnica_item = :destino",
                          "CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai",
                          "START WITH id_ficha_tecnica_item_pai = :origem"};
    return l;
}

// A group is stored as 'G', the value verificaMovimento demands of a drop target. An unknown key
// gives no row, so such a target is refused too.
const Linhas& tipoItem()
{
    static const Linhas l{"SELECT /*PRG#7207*/ tipo FROM zorpa_pcp.ficha_tecnica_item",
                          " WHERE id_ficha_tecnica_item = :id_ficha_tecnica_item"};
    return l;
}

const Linhas& fichaDoItem()
{
    static const Linhas l{"SELECT /*PRG#7207*/ id_ficha_tecnica FROM zorpa_pcp.ficha_tecnica_item",
                          " WHERE id_ficha_tecnica_item = :id_ficha_tecnica_item"};
    return l;
}

// Only the parent of the moved item changes. Its descendants point to their own parents and so
// follow it, and its sequence number stays the same.
const Linhas& moveItem()
{
    static const Linhas l{"UPDATE /*PRG#7207*/ zorpa_pcp.ficha_tecnica_item ",
                          "   SET id_ficha_tecnica_item_pai = :destino ",
                          " WHERE id_ficha_tecnica_item = :origem      "};
    return l;
}

// Starts from the items of :componente, goes on into the sheets those items use, and counts the
// items that use :ficha. To add sheet 20 to sheet 10 when 20 uses 30 and 30 uses 10, the walk
// reaches the item of 30 that names 10 and counts 1, so the link would close a cycle. The walk has
// no NOCYCLE and relies on the stored data having no loop, so the check belongs before the save.
const Linhas& alcancaFicha()
{
    static const Linhas l{
        "SELECT /*PRG#7207*/ count(*) FROM zorpa_pcp.ficha_tecnica_item",
        " WHERE id_ficha_tecnica_componente = :ficha",
        "CONNECT BY PRIOR id_ficha_tecnica_componente = id_ficha_tecnica",
        "START WITH id_ficha_tecnica = :componente"};
    return l;
}

// IMPRIMIR is a constant '0' and not a column of the table, so the print mark starts cleared at
// each opening and must not be sent to an update. The text already has a WHERE, so an added
// condition starts with AND and goes before the ORDER BY line. The outer join keeps sheets without
// a colour. ARQUIVO_PDF is read here because DocumentoFicha opens the document from the row's old
// value.
const Linhas& fichas()
{
    static const Linhas l{
        "SELECT /*PRG#7206*/ F.ID_FICHA_TECNICA, F.CODIGO_FICHA_TECNICA, F.TIPO, F.DESCRICAO,",
        "       F.CODIGO_UNIDADE_MEDIDA, F.FATOR, F.ID_COR, F.CAMINHO_DOCUMENTO, F.ARQUIVO_PDF,",
        "       DECODE(F.TIPO, 'P', 'Produto Acabado', 'C', 'Componente') DESCRICAO_TIPO,",
        "       C.DESCRICAO DESCRICAO_COR,",
        "       '0' IMPRIMIR",
        "  FROM ZORPA_PCP.FICHA_TECNICA F, ZORPA_PCP.COR C",
        " WHERE F.ID_COR = C.ID_COR(+)",
        "/* Clausula WHERE */",
        "/* Clausula ORDER BY */",
        "ORDER BY F.CODIGO_FICHA_TECNICA"};
    return l;
}

// ARQUIVO_PDF is left out on purpose of the column list's use: the content goes in through
// gravaArquivoPdf, which needs this row to exist. ID_COR is not written either, although fichas
// reads it.
const Linhas& insereFicha()
{
    static const Linhas l{
        "INSERT /*PRG#7206*/ INTO ZORPA_PCP.FICHA_TECNICA",
        "  (ID_FICHA_TECNICA, TIPO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, FATOR, CODIGO_FICHA_TECNICA, CAMINHO_DOCUMENTO)",
        "VALUES",
        "  (:ID_FICHA_TECNICA, :TIPO, :DESCRICAO, :CODIGO_UNIDADE_MEDIDA, :FATOR, :CODIGO_FICHA_TECNICA, :CAMINHO_DOCUMENTO)"};
    return l;
}

// Writes the document's path but not its content, so a save without the document's mark leaves the
// stored PDF as it is.
const Linhas& alteraFicha()
{
    static const Linhas l{
        "UPDATE /*PRG#7206*/ ZORPA_PCP.FICHA_TECNICA",
        "   SET TIPO = :TIPO, DESCRICAO = :DESCRICAO, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, FATOR = :FATOR,",
        "       CODIGO_FICHA_TECNICA = :CODIGO_FICHA_TECNICA, CAMINHO_DOCUMENTO = :CAMINHO_DOCUMENTO",
        " WHERE ID_FICHA_TECNICA = :OLD_ID_FICHA_TECNICA"};
    return l;
}

const Linhas& excluiFicha()
{
    static const Linhas l{"DELETE /*PRG#7206*/ FROM ZORPA_PCP.FICHA_TECNICA",
                          " WHERE ID_FICHA_TECNICA = :OLD_ID_FICHA_TECNICA"};
    return l;
}

// The inner join returns only rows whose process exists. Rows come in the order given by ORDEM,
// which proximaOrdem supplies for a new one.
const Linhas& Q_Processo()
{
    static const Linhas l{
        "SELECT /*PRG#7207*/ FP.*, P.DESCRICAO DESCRICAO_PROCESSO",
        "  FROM ZORPA_PCP.FICHA_TECNICA_PROCESSO FP, ZORPA_PCP.PROCESSO P",
        " WHERE FP.ID_PROCESSO = P.ID_PROCESSO",
        "   AND FP.ID_FICHA_TECNICA = :id_ficha_tecnica",
        "/* Clausula ORDER BY */",
        "ORDER BY FP.ORDEM"};
    return l;
}

const Linhas& insereProcesso()
{
    static const Linhas l{
        "INSERT /*PRG#7207*/ INTO ZORPA_PCP.FICHA_TECNICA_PROCESSO",
        "  (ID_FICHA_TECNICA_PROCESSO, ID_FICHA_TECNICA, ID_PROCESSO, AGRUPAR_ORDEM_PRODUCAO, AGRUPAR_COMPONENTE,",
        "   AGRUPAR_COR, EXIBIR_MATERIA_PRIMA, ORDEM)",
        "VALUES (:ID_FICHA_TECNICA_PROCESSO, :ID_FICHA_TECNICA, :ID_PROCESSO, :AGRUPAR_ORDEM_PRODUCAO,",
        "   :AGRUPAR_COMPONENTE, :AGRUPAR_COR, :EXIBIR_MATERIA_PRIMA, :ORDEM)"};
    return l;
}

// ORDEM is among the columns set, so changing a process's place in the sheet is an ordinary update
// of its row.
const Linhas& alteraProcesso()
{
    static const Linhas l{
        "UPDATE /*PRG#7207*/ ZORPA_PCP.FICHA_TECNICA_PROCESSO",
        "   SET ID_FICHA_TECNICA = :ID_FICHA_TECNICA, ID_PROCESSO = :ID_PROCESSO,",
        "       AGRUPAR_ORDEM_PRODUCAO = :AGRUPAR_ORDEM_PRODUCAO, AGRUPAR_COMPONENTE = :AGRUPAR_COMPONENTE,",
        "       AGRUPAR_COR = :AGRUPAR_COR, EXIBIR_MATERIA_PRIMA = :EXIBIR_MATERIA_PRIMA, ORDEM = :ORDEM",
        " WHERE ID_FICHA_TECNICA_PROCESSO = :OLD_ID_FICHA_TECNICA_PROCESSO"};
    return l;
}

const Linhas& excluiProcesso()
{
    static const Linhas l{"DELETE /*PRG#7207*/ FROM ZORPA_PCP.FICHA_TECNICA_PROCESSO",
                          " WHERE ID_FICHA_TECNICA_PROCESSO = :OLD_ID_FICHA_TECNICA_PROCESSO"};
    return l;
}

// Gives 1 for a sheet without processes and otherwise one more than the highest number: after 1, 2
// and 5 comes 6, so gaps are not filled.
const Linhas& proximaOrdem()
{
    static const Linhas l{"select /*PRG#7207*/ nvl(max(ordem),0) + 1 ordem from zorpa_pcp.ficha_tecnica_processo ",
                          " where id_ficha_tecnica = :id_ficha_tecnica "};
    return l;
}

// Unlike the processes, the units use an outer join: a row whose unit code is missing from the
// unit table still appears, with a null description.
const Linhas& Q_Unidade()
{
    static const Linhas l{
        "SELECT /*PRG#7207*/ FU.*, U.DESCRICAO DESCRICAO_UNIDADE",
        "  FROM ZORPA_PCP.FICHA_TECNICA_UNIDADE FU, ZORPA_MAT.UNIDADE_MEDIDA U",
        " WHERE FU.CODIGO_UNIDADE_MEDIDA = U.CODIGO_UNIDADE_MEDIDA(+)",
        "   AND FU.ID_FICHA_TECNICA = :id_ficha_tecnica",
        "/* Clausula ORDER BY */",
        "ORDER BY FU.CODIGO_UNIDADE_MEDIDA"};
    return l;
}

const Linhas& insereUnidade()
{
    static const Linhas l{
        "INSERT /*PRG#7207*/ INTO ZORPA_PCP.FICHA_TECNICA_UNIDADE",
        "  (ID_FICHA_TECNICA_UNIDADE, ID_FICHA_TECNICA, CODIGO_UNIDADE_MEDIDA, FATOR)",
        "VALUES (:ID_FICHA_TECNICA_UNIDADE, :ID_FICHA_TECNICA, :CODIGO_UNIDADE_MEDIDA, :FATOR)"};
    return l;
}

const Linhas& alteraUnidade()
{
    static const Linhas l{
        "UPDATE /*PRG#7207*/ ZORPA_PCP.FICHA_TECNICA_UNIDADE",
        "   SET ID_FICHA_TECNICA = :ID_FICHA_TECNICA, CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, FATOR = :FATOR",
        " WHERE ID_FICHA_TECNICA_UNIDADE = :OLD_ID_FICHA_TECNICA_UNIDADE"};
    return l;
}

const Linhas& excluiUnidade()
{
    static const Linhas l{"DELETE /*PRG#7207*/ FROM ZORPA_PCP.FICHA_TECNICA_UNIDADE",
                          " WHERE ID_FICHA_TECNICA_UNIDADE = :OLD_ID_FICHA_TECNICA_UNIDADE"};
    return l;
}

// In this and the other lookup texts the quoted aliases name the result columns, and the code or
// key must stay first, because pesquisa returns column 1.
std::string pesquisaUnidadeFicha()
{
    return "SELECT /*PRG#7207*/ codigo_unidade_medida \"Código\", descricao \"Descrição\" FROM zorpa_mat.unidade_medida ";
}

// Run by DocumentoFicha::grava after the sheet's row is written; with no row for the key, the
// update would change nothing and raise no error.
const Linhas& gravaArquivoPdf()
{
    static const Linhas l{" UPDATE ZORPA_PCP.FICHA_TECNICA ", "    SET ARQUIVO_PDF = :ARQUIVO_PDF ",
                          "  WHERE ID_FICHA_TECNICA = :ID_FICHA_TECNICA "};
    return l;
}

// Used when the sheet's path is empty, so that old content does not stay behind without a path.
const Linhas& limpaArquivoPdf()
{
    static const Linhas l{" UPDATE ZORPA_PCP.FICHA_TECNICA ", "    SET ARQUIVO_PDF = NULL ",
                          "  WHERE ID_FICHA_TECNICA = :ID_FICHA_TECNICA "};
    return l;
}

// Writes one line of the tree to be printed: numero is the item key, and caracter packs the level
// in its first four characters and the print position after them. Q_RelatorioItens takes it apart
// by those places, so the two must change together.
const Linhas& insereClausulaArvore()
{
    static const Linhas l{"INSERT /*PRG#7206*/ INTO zorpa.clausula_in (chave, numero, caracter) ",
                          "  VALUES (2, :numero, :caracter) "};
    return l;
}

// The sheets come from the keys stored under chave 1, so that list must be filled before the query
// opens; an empty list gives an empty report and no error.
const Linhas& Q_Relatorio()
{
    static const Linhas l{
        "SELECT /*PRG#7206*/ F.id_ficha_tecnica, F.codigo_ficha_tecnica,",
        "       F.codigo_ficha_tecnica || ' - ' || F.descricao descricao_ficha_tecnica",
        "  FROM zorpa_pcp.ficha_tecnica F",
        " where F.id_ficha_tecnica IN (select numero from zorpa.clausula_in where chave = 1)",
        " ORDER BY F.codigo_ficha_tecnica"};
    return l;
}

// One sheet can serve several products, so this may give several rows, or none, for one sheet of
// the report.
const Linhas& Q_RelatorioProdutos()
{
    static const Linhas l{"SELECT /*PRG#7206*/ P.codigo_produto, P.descricao descricao_produto",
                          "  FROM zorpa_ven.produto P", " WHERE P.id_ficha_tecnica = :id_ficha_tecnica",
                          " ORDER BY P.codigo_produto"};
    return l;
}

// Unpacks the text stored by insereClausulaArvore. For '00020007' the level is 2, the image stands
// at 2 * 3 = 6, the description at 6 + 5 = 11 and the line sorts as 7. Sorting on the number
// rather than the text puts 10 after 9. Both parts must be numeric or TO_NUMBER fails. An item
// stored twice, as when a component is used in two places, prints twice, since the join starts
// from the stored lines.
const Linhas& Q_RelatorioItens()
{
    static const Linhas l{
        "SELECT /*PRG#7206*/ TO_NUMBER(substr(U.Caracter, 1, 4)) valor_level,",
        "       TO_NUMBER(substr(U.Caracter, 1, 4)) * 3 posicao_imagem,",
        "       TO_NUMBER(substr(U.Caracter, 1, 4)) * 3 + 5 posicao_descricao,",
        "       I.quantidade, I.consumo_real, I.codigo_unidade_medida, I.tipo,",
        "       DECODE(I.tipo, 'C', FC.codigo_ficha_tecnica || ' - ' || FC.descricao,",
        "                      'M', M.codigo_material || ' - ' || M.nome, I.descricao) descricao_item,",
        "       DECODE(I.tipo, 'C', 'Componente', 'M', 'Matéria-Prima', 'Grupo') descricao_tipo,",
        "       FC.descricao descricao_componente, M.nome descricao_material, C.descricao descricao_cor,",
        "       P.descricao descricao_processo",
        "  FROM zorpa.clausula_in U, zorpa_pcp.ficha_tecnica_item I, zorpa_pcp.ficha_tecnica FC,",
        "       zorpa_mat.material M, zorpa_pcp.cor C, zorpa_pcp.processo P",
        " WHERE U.chave = 2",
        "   AND I.id_ficha_tecnica_item = U.numero",
        "   AND I.id_ficha_tecnica_componente = FC.id_ficha_tecnica(+)",
        "   AND I.codigo_material = M.codigo_material(+)",
        "   AND I.id_cor = C.id_cor(+)",
        "   AND I.id_processo = P.id_processo(+)",
        " ORDER BY TO_NUMBER( substr(U.Caracter, 5, 50) )"};
    return l;
}

// Turns a sheet's code, the value pesquisaFichaCopia offers, into its key; an unknown code gives
// no row.
const Linhas& chaveDoCodigo()
{
    static const Linhas l{"select /*PRG#7218*/ id_ficha_tecnica from zorpa_pcp.ficha_tecnica ",
                          " where codigo_ficha_tecnica = :codigo_ficha_tecnica "};
    return l;
}

// An anonymous PL/SQL block, so it must be executed and not opened as a query. The statement
// terminators inside it are part of the block and have to stay.
const Linhas& copiaFicha()
{
    static const Linhas l{"BEGIN",
                          "  zorpa_pcp.pkg_ficha_tecnica.copiar(:p_id_ficha_tecnica_origem, :p_descricao_nova_ficha); ",
                          "END;"};
    return l;
}

// One query serves both kinds of replacement: the first half finds items by component, the second
// by material. Leaving the other parameter null switches its half off, because a comparison with
// null is never true. The item key keeps one row per item through the UNION, so a sheet using the
// part twice is listed twice. The ORDER BY goes by position, 3 being the sheet code and 6 the item
// key, and must be adjusted if columns are added before them.
const Linhas& Q_Fichas()
{
    static const Linhas l{
        "SELECT /*PRG#7218*/ '0' SELECIONADO, F.ID_FICHA_TECNICA, F.CODIGO_FICHA_TECNICA, F.DESCRICAO,",
        "       F.CODIGO_UNIDADE_MEDIDA, I.ID_FICHA_TECNICA_ITEM",
        "  FROM ZORPA_PCP.FICHA_TECNICA F, ZORPA_PCP.FICHA_TECNICA_ITEM I",
        " WHERE F.ID_FICHA_TECNICA = I.ID_FICHA_TECNICA",
        "   AND I.ID_FICHA_TECNICA_COMPONENTE = :id_ficha_tecnica",
        "UNION",
        "SELECT '0' SELECIONADO, F.ID_FICHA_TECNICA, F.CODIGO_FICHA_TECNICA, F.DESCRICAO,",
        "       F.CODIGO_UNIDADE_MEDIDA, I.ID_FICHA_TECNICA_ITEM",
        "  FROM ZORPA_PCP.FICHA_TECNICA F, ZORPA_PCP.FICHA_TECNICA_ITEM I",
        " WHERE F.ID_FICHA_TECNICA = I.ID_FICHA_TECNICA",
        "   AND I.CODIGO_MATERIAL = :codigo_material",
        " ORDER BY 3, 6"};
    return l;
}

// Works on the whole sheet: each item of it that uses the origin is changed, even when Q_Fichas
// listed them as separate rows. A second run for the same sheet finds nothing left and changes no
// rows.
const Linhas& substituiComponente()
{
    static const Linhas l{"UPDATE /*PRG#7218*/ zorpa_pcp.ficha_tecnica_item",
                          "   SET id_ficha_tecnica_componente = :codigo_destino",
                          " WHERE id_ficha_tecnica_componente = :codigo_origem",
                          "   AND id_ficha_tecnica = :id_ficha_tecnica"};
    return l;
}

// The material counterpart of substituiComponente, with the same reach over the sheet's items.
const Linhas& substituiMaterial()
{
    static const Linhas l{"UPDATE /*PRG#7218*/ zorpa_pcp.ficha_tecnica_item",
                          "   SET codigo_material = :codigo_destino",
                          " WHERE codigo_material = :codigo_origem",
                          "   AND id_ficha_tecnica = :id_ficha_tecnica"};
    return l;
}

// The first two literals have no comma between them and form a single line of the statement. A
// sheet that is not of type 'C' gives no row, which is how a caller learns that the key is no
// component. tem_conversao is a count of extra units and not a flag, so test it against zero.
const Linhas& leComponenteTipoC()
{
    static const Linhas l{
        "select f.descricao, f.codigo_unidade_medida, (select count(1) from zorpa_pcp.ficha_tecnica_unidade u "
        "where u.id_ficha_tecnica = f.id_ficha_tecnica) tem_conversao ",
        "  from zorpa_pcp.ficha_tecnica f",
        " where f.id_ficha_tecnica = :id_ficha_tecnica ",
        "   and f.tipo = 'C'"};
    return l;
}

// Offers sheets of both types and returns the code, not the key; chaveDoCodigo makes the step to
// the key.
std::string pesquisaFichaCopia()
{
    return "SELECT /*PRG#7218*/ codigo_ficha_tecnica \"Código\", descricao \"Descrição\" FROM zorpa_pcp.ficha_tecnica";
}

// Here the first column is the key itself, so the value chosen can be used directly as a
// component. No sheet is left out, unlike in pesquisaComponente.
std::string pesquisaComponentes()
{
    return "SELECT id_ficha_tecnica \"Código\"      , descricao \"Descrição\"   FROM zorpa_pcp.ficha_tecnica  where tipo = 'C' ";
}

const Linhas& leMaterial()
{
    static const Linhas l{"select nome, codigo_unidade_medida from zorpa_mat.material",
                          " where codigo_material = :codigo_material "};
    return l;
}

// Same columns as leComponenteTipoC but without the type condition, so it also describes a sheet
// that is not a component.
const Linhas& leComponente()
{
    static const Linhas l{
        "select f.descricao, f.codigo_unidade_medida, (select count(1) from zorpa_pcp.ficha_tecnica_unidade u "
        "where u.id_ficha_tecnica = f.id_ficha_tecnica) tem_conversao ",
        "  from zorpa_pcp.ficha_tecnica f",
        " where f.id_ficha_tecnica = :id_ficha_tecnica "};
    return l;
}

// The maximum runs over the whole sheet and not just over one group, so with sequences 1 to 4 in
// one group and none in another, the next item in either gets 5. A sheet without sequences starts
// at 1.
const Linhas& proximaSequencia()
{
    static const Linhas l{"SELECT nvl(MAX(sequencia), 0) + 1 proxima   ",
                          "  FROM zorpa_pcp.ficha_tecnica_item         ",
                          " WHERE id_ficha_tecnica = :id_ficha_tecnica "};
    return l;
}

// Answers two questions at once: no row means the key is not a component sheet, and a row gives
// the component's own unit.
const Linhas& componenteValido()
{
    static const Linhas l{"select /*PRG#7207*/ codigo_unidade_medida from zorpa_pcp.ficha_tecnica ",
                          " where id_ficha_tecnica = :id_ficha_tecnica ", "   and tipo             = 'C' "};
    return l;
}

// Counts only the additional units of the component. Its own unit is not looked up here and has to
// be compared with the one componenteValido returns.
const Linhas& unidadeDoComponente()
{
    static const Linhas l{"select /*PRG#7207*/ count(*) from zorpa_pcp.ficha_tecnica_unidade ",
                          " where id_ficha_tecnica      = :id_ficha_tecnica ",
                          "   and codigo_unidade_medida = :codigo_unidade_medida "};
    return l;
}

// A row holding 1 means the sheet has the colour; no row means it does not, so the result is
// tested for presence and not for a count.
const Linhas& corDaFicha()
{
    static const Linhas l{"select /*PRG#7207*/ 1 from zorpa_pcp.ficha_tecnica_cor F",
                          " where F.id_ficha_tecnica = :id_ficha_tecnica ", "   and F.id_cor           = :id_cor "};
    return l;
}

// Removes the colour rows of one item together, keyed by the item and not by the colour row.
const Linhas& excluiItemCor()
{
    static const Linhas l{"delete from zorpa_pcp.ficha_tecnica_item_cor",
                          " where id_ficha_tecnica_item = :id_ficha_tecnica_item "};
    return l;
}

// The outer join keeps a substitute whose material is missing; its name is then null, and Oracle
// sorts it last.
const Linhas& Q_Item_substituto()
{
    static const Linhas l{
        "SELECT /*PRG#7207*/ s.id_ficha_tecnica_item_sub, s.id_ficha_tecnica_item, s.codigo_material, m.nome",
        "  FROM zorpa_pcp.ficha_tecnica_item_sub s, zorpa_mat.material m",
        " WHERE s.codigo_material = m.codigo_material(+)",
        "   AND s.id_ficha_tecnica_item = :id_ficha_tecnica_item",
        " ORDER BY m.nome"};
    return l;
}

// Substitutes have an insert and a delete but no update statement, so exchanging one material for
// another means deleting the row and adding a new one.
const Linhas& insereSubstituto()
{
    static const Linhas l{
        "INSERT /*PRG#7207*/ INTO ZORPA_PCP.FICHA_TECNICA_ITEM_SUB",
        "  (ID_FICHA_TECNICA_ITEM_SUB, ID_FICHA_TECNICA_ITEM, CODIGO_MATERIAL)",
        "VALUES (:ID_FICHA_TECNICA_ITEM_SUB, :ID_FICHA_TECNICA_ITEM, :CODIGO_MATERIAL)"};
    return l;
}

const Linhas& excluiSubstituto()
{
    static const Linhas l{"DELETE /*PRG#7207*/ FROM ZORPA_PCP.FICHA_TECNICA_ITEM_SUB",
                          " WHERE ID_FICHA_TECNICA_ITEM_SUB = :OLD_ID_FICHA_TECNICA_ITEM_SUB"};
    return l;
}

std::string pesquisaMaterial()
{
    return "SELECT codigo_material \"Código\", nome \"Descrição\" FROM zorpa_mat.material ";
}

// The key is joined to the text and must be plain digits, as textoChave gives; an empty string
// would leave the comparison unfinished. Only the edited sheet itself is left out here: a
// component that leads back to it through other sheets is still offered, and fechaCiclo is the
// test that finds it.
std::string pesquisaComponente(const std::string& fichaEditada)
{
    return "SELECT id_ficha_tecnica \"Código\"      , descricao \"Descrição\"   FROM zorpa_pcp.ficha_tecnica  "
           "where tipo = 'C'    AND id_ficha_tecnica <> " + fichaEditada;
}

// Offers the component's additional units together with its own. UNION ALL may bring the same unit
// from both halves, as when KG is the sheet's unit and is also listed as a conversion, and the
// outer DISTINCT reduces it to one line. The key goes into the text twice and must be plain
// digits.
std::string pesquisaUnidadeComponente(const std::string& componente)
{
    return "SELECT DISTINCT \"Código\", \"Descrição\" FROM ("
           " SELECT u.codigo_unidade_medida \"Código\", u.descricao \"Descrição\""
           "   FROM zorpa_mat.unidade_medida u, zorpa_pcp.ficha_tecnica_unidade fu"
           "  WHERE u.codigo_unidade_medida = fu.codigo_unidade_medida"
           "    AND fu.id_ficha_tecnica = " + componente +
           " UNION ALL"
           " SELECT u.codigo_unidade_medida \"Código\", u.descricao \"Descrição\""
           "   FROM zorpa_mat.unidade_medida u, zorpa_pcp.ficha_tecnica f"
           "  WHERE u.codigo_unidade_medida = f.codigo_unidade_medida"
           "    AND f.id_ficha_tecnica = " + componente + ")";
}

std::string pesquisaUnidade()
{
    return "SELECT codigo_unidade_medida \"Código\", descricao \"Descrição\" FROM zorpa_mat.unidade_medida ";
}

std::string pesquisaProcesso()
{
    return "SELECT id_processo \"Código\", descricao \"Descrição\" FROM zorpa_pcp.processo ";
}

// Leaves out materials that are already substitutes of the item. The item key is required, as
// digits, because it completes a comparison inside the subquery.
std::string pesquisaSubstituto(const std::string& item, const std::string& material)
{
    std::string s = "SELECT m.codigo_material \"Código\", m.nome \"Descrição\" FROM zorpa_mat.material m "
                    " WHERE not exists(select 1 from zorpa_pcp.ficha_tecnica_item_sub s"
                    " where s.id_ficha_tecnica_item = " + item + " and s.codigo_material = m.codigo_material)";
    // The item's own material is left out only when there is one; with an empty text the
    // comparison would have no right-hand side. This condition must be added before the ORDER BY
    // that closes the statement.
    if (!material.empty())
        s += " and m.codigo_material <> " + material;
    return s + " order by m.nome ";
}

namespace {

// The product columns shared by Q_ProdutoPrincipal and Q_Produto, ending at FROM so that each can
// add its own filter. Both therefore need :CODIGO_EMPRESA bound as well, since the two bar code
// columns pick the lowest key among the codes of that company, one for standard '13' and one for
// '14'. These lookups are scalar subqueries: a product without a code keeps its row and gets null.
Linhas colunasProduto()
{
    // Ranges are built as text: 4 and 6 pieces give "4 à 6 pças". The revision is padded to three
    // digits, so 7 reads "007" and a product never revised "000"; its revision date then falls
    // back to the creation date and, failing that, to the last change. The approver's name appears
    // only if the material's latest history entry has status 'A' and type 'D', so a newer entry of
    // another kind leaves it empty.
    return {
        "SELECT P.CODIGO_PRODUTO, P.SEQUENCIAL_PRODUTO, P.SIF, P.REGISTRO_ROTULO, P.DESCRICAO, P.DESCRICAO_MINISTERIO,",
        "       P.QUANTIDADE_MINIMA_PECAS || ' à ' || P.QUANTIDADE_MAXIMA_PECAS || ' pças' QTDE_PECAS_CAIXA,",
        "       P.QUANTIDADE_MINIMA_PECAS, P.QUANTIDADE_MAXIMA_PECAS,",
        "       P.LIMITE_PESO_MINIMO || ' kg à ' || P.LIMITE_PESO_MAXIMO || ' kg' CLASSIFICACAO_PESO_PECA,",
        "       P.LIMITE_PESO_MINIMO, P.LIMITE_PESO_MAXIMO, P.DIAS_VALIDADE, P.ID_FICHA_TECNICA, P.PESO_BRUTO,",
        "       P.PESO_BRUTO || ' kg' PESO_MEDIO_CAIXA,",
        "       'N/A' CONTRA_MARCA_CLIENTE, 'N/A' INFORMACOES_ADICIONAIS,",
        "       P.TIPO_EMBALAGEM_PRIMARIA, P.CARACTERISTICA_PRODUTO, P.DESCRITIVO_EMBALAGEM_PRIMARIA,",
        "       P.OBS_ADIC_EMBALAGEM_PRIMARIA, P.DESCRITIVO_EMB_SECUNDARIA, P.OBS_ADIC_EMB_SECUNDARIA,",
        "       P.INF_ADICIONAIS_FICHA, P.TEMPERATURA_CONSERVACAO,",
        "       (SELECT E.CODIGO_EAN FROM ZORPA_VEN.PRODUTO_EAN E",
        "         WHERE E.ID_PRODUTO_EAN = (SELECT MIN(E2.ID_PRODUTO_EAN) FROM ZORPA_VEN.PRODUTO_EAN E2",
        "                                    WHERE E2.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
        "                                      AND E2.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E2.PADRAO = '13')) GTIM_13,",
        "       (SELECT E.CODIGO_EAN FROM ZORPA_VEN.PRODUTO_EAN E",
        "         WHERE E.ID_PRODUTO_EAN = (SELECT MIN(E2.ID_PRODUTO_EAN) FROM ZORPA_VEN.PRODUTO_EAN E2",
        "                                    WHERE E2.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO",
        "                                      AND E2.CODIGO_EMPRESA = :CODIGO_EMPRESA AND E2.PADRAO = '14')) GTIM_14,",
        "       TRUNC(SYSDATE) DATA_EMISSAO,",
        "       TRIM(TO_CHAR(NVL((SELECT MAX(R.NUMERO_REVISAO) FROM ZORPA_PCP.REVISAO_FICHA_TECNICA R",
        "                          WHERE R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), 0), '000')) NUMERO_REVISAO,",
        "       NVL((SELECT MAX(R.DATA_REVISAO) FROM ZORPA_PCP.REVISAO_FICHA_TECNICA R",
        "             WHERE R.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO), NVL(P.DATA_CRIACAO, P.DATA_ALTERACAO)) DATA_REVISAO,",
        "       (SELECT MAX(F.NOME) FROM ZORPA_RH.FUNCIONARIO F",
        "         WHERE UPPER(F.USERNAME) = UPPER(P.USUARIO_CRIACAO)) NOME_USUARIO_PD,",
        "       (SELECT MAX(H.ID_HISTORICO_BLOQUEIO_MATERIAL) FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H",
        "         WHERE H.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
        "           AND H.DATA = (SELECT MAX(H2.DATA) FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2",
        "                          WHERE H2.CODIGO_MATERIAL = P.CODIGO_MATERIAL)) ID_HISTORICO_BLOQUEIO_MATERIAL,",
        "       (SELECT MAX(F.NOME) FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H, ZORPA_RH.FUNCIONARIO F",
        "         WHERE H.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
        "           AND H.DATA = (SELECT MAX(H2.DATA) FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2",
        "                          WHERE H2.CODIGO_MATERIAL = P.CODIGO_MATERIAL)",
        "           AND H.SITUACAO_APROVACAO = 'A' AND H.TIPO = 'D'",
        "           AND UPPER(F.USERNAME) = UPPER(H.USUARIO_APROVACAO)) NOME_USUARIO_APROVA",
        "  FROM ZORPA_VEN.PRODUTO P"};
}

} // namespace

// Selects one product by key, the products listed under chave 1, or both together, since the
// conditions are joined by OR. With a null key only the list counts. Q_Relatorio uses the same
// chave for sheet keys, so the list must hold product keys when this query opens.
const Linhas& Q_ProdutoPrincipal()
{
    static const Linhas l = [] {
        Linhas v{"SELECT TMP.* FROM ("};
        for (auto& linha : colunasProduto())
            v.push_back(linha);
        v.insert(v.end(), {") TMP",
                           " WHERE TMP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                           "    OR TMP.SEQUENCIAL_PRODUTO IN (SELECT NUMERO FROM ZORPA.CLAUSULA_IN WHERE CHAVE = 1)",
                           " ORDER BY TMP.CODIGO_PRODUTO"});
        return v;
    }();
    return l;
}

// The same columns for a single product; the filter goes straight onto P, so the list in
// clausula_in plays no part here.
const Linhas& Q_Produto()
{
    static const Linhas l = [] {
        Linhas v = colunasProduto();
        v.push_back(" WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO");
        return v;
    }();
    return l;
}

// One query covers the different kinds of standard: it is reopened with another TIPO_PADRAO for
// each, and ID keeps the rows in a fixed order.
const Linhas& Q_Padrao()
{
    static const Linhas l{"SELECT DESCRICAO, REFERENCIA FROM ZORPA_PCP.PADRAO_PRODUTO",
                          " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND TIPO_PADRAO = :TIPO_PADRAO",
                          " ORDER BY ID"};
    return l;
}

// The heading is made from the language's name: a language stored as INGLÊS gives "Descrição
// Inglês". Languages without a description for the product give no row.
const Linhas& Q_DescricaoIdiomas()
{
    static const Linhas l{
        "SELECT 'Descrição ' || INITCAP(I.DESCRICAO) NOME_COLUNA, PP.DESCRICAO_MINISTERIO",
        "  FROM ZORPA_VEN.PRODUTO_PCP PP, ZORPA_PCP.IDIOMA I",
        " WHERE PP.ID_IDIOMA = I.ID_IDIOMA AND PP.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
        " ORDER BY I.ID_IDIOMA"};
    return l;
}

const Linhas& Q_InformacaoNutricional()
{
    static const Linhas l{"SELECT DESCRICAO, QUANTIDADE, PERCENTUAL_DIARIO FROM ZORPA_VEN.TABELA_NUTRICIONAL",
                          " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", " ORDER BY ID"};
    return l;
}

// ARQUIVO carries the image itself, so opening this query can bring large values; TIPO_IMAGEM
// limits it to one kind at a time.
const Linhas& Q_Imagens()
{
    static const Linhas l{"SELECT ARQUIVO, DESCRICAO, NOME_ARQUIVO FROM ZORPA_PCP.IMAGENS_FICHA_TECNICA",
                          " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND TIPO_IMAGEM = :TIPO_IMAGEM",
                          " ORDER BY ID"};
    return l;
}

// Starts with the sheet's own items and goes down into each component's sheet, so packaging used
// inside a component is found too. The conditions on material, kind 'E' and packaging type are
// applied after the walk, so a component row without a material is dropped from the result but its
// sheet is still searched. A material used in several places comes back several times.
const Linhas& Q_Embalagem()
{
    static const Linhas l{"SELECT M.CODIGO_MATERIAL, M.NOME",
                          "  FROM ZORPA_PCP.FICHA_TECNICA_ITEM FTI, ZORPA_MAT.MATERIAL M",
                          " WHERE FTI.CODIGO_MATERIAL = M.CODIGO_MATERIAL(+)",
                          "   AND FTI.CODIGO_MATERIAL IS NOT NULL",
                          "   AND FTI.ESPECIE = 'E' AND FTI.TIPO_EMBALAGEM = :TIPO_EMBALAGEM",
                          "CONNECT BY PRIOR FTI.ID_FICHA_TECNICA_COMPONENTE = FTI.ID_FICHA_TECNICA",
                          "START WITH FTI.ID_FICHA_TECNICA = :ID_FICHA_TECNICA"};
    return l;
}

// Revisions without a number are left out; where a number is repeated, the date decides the order.
const Linhas& Q_Revisao()
{
    static const Linhas l{"SELECT NUMERO_REVISAO, DESCRITIVO FROM ZORPA_PCP.REVISAO_FICHA_TECNICA",
                          " WHERE SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO AND NUMERO_REVISAO IS NOT NULL",
                          " ORDER BY NUMERO_REVISAO, DATA_REVISAO"};
    return l;
}

// Joins the fiscal view with the product table, which adds the invoicing texts and a few codes.
// TIPO_PECA has no default in its DECODE, so a value outside 1 to 6 shows as null. The paired
// texts keep their " - " even when both parts are null, so an empty classification is not a null
// column.
const Linhas& Q_ProdutoFiscal()
{
    static const Linhas l{
        "SELECT V.CODIGO_PRODUTO || ' - ' || V.DESCRICAO PRODUTO,",
        "       V.CODIGO_CLASSIFICACAO_FISCAL || ' - ' || V.DESCRICAO_CLASSIFICACAO CLASSIFICACAO_FISCAL,",
        "       V.CODIGO_NCM NCM, V.CODIGO_GRUPO_ICMS || ' - ' || V.DESCRICAO_GRUPO_ICMS GRUPO_ICMS,",
        "       V.DESTACA_IPI_BASE_CALCULO_ICMS, V.SUBSTITUICAO_PIS_COFINS, V.DESCONTA_DIFERENCA_ICMS,",
        "       V.SUBSTITUICAO_RETENCAO, V.PAPEL_IMUNE, V.COMESTIVEL, V.UTILIZA_PAGAMENTO_ICMS, V.PRINCIPAL,",
        "       V.NUMERO_RECOPI, P.DESCRICAO_FATURAMENTO, P.DESCRICAO_MINISTERIO, V.TIPO_FRETE,",
        "       DECODE(V.TIPO_PECA, 1, 'Traseiro', 2, 'PA', 3, 'Dianteiro', 4, 'TR+PA', 5, 'Corte Menor',",
        "              6, 'DI+TR+PA') TIPO_PECA,",
        "       P.NBM, P.CODIGO_INAC, P.HAM, V.CREDITO_PRESUMIDO,",
        "       V.CODIGO_TIPO_EFD || ' - ' || V.DESC_TIPO_EFD TIPO_EFD,",
        "       V.CODIGO_GENERO || ' - ' || V.DESC_GENERO GENERO_EFD,",
        "       V.CODIGO_CLASSIFICACAO || ' - ' || V.DESC_CLASSIFICACAO CLASSIFICACAO_EFD,",
        "       V.EX_IPI CODIGO_EX_IPI, V.CODIGO_LST, V.ALIQUOTA_ICMS ALIQUOTA_ICMS_INTERNO,",
        "       V.CODIGO_PRODUTO_ANP, V.DESCRICAO_PRODUTO_ANP, V.ANP_PERCENTUAL_MIXGN,",
        "       V.SEQUENCIAL_PRODUTO",
        "  FROM ZORPA_VEN.V_PRODUTO V, ZORPA_VEN.PRODUTO P",
        " WHERE P.SEQUENCIAL_PRODUTO = V.SEQUENCIAL_PRODUTO",
        "   AND V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO"};
    return l;
}

// Lists only fiscal changes with status 'P'. A null status is read as 'A' and so stays out of the
// list.
const Linhas& Q_ProdutoFiscalLog()
{
    static const Linhas l{"SELECT LPF.DESCRITIVO, LPF.USUARIO_ALTERACAO, LPF.DATA_ALTERACAO",
                          "  FROM ZORPA_VEN.LOG_PRODUTO_FISCAL LPF",
                          " WHERE LPF.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                          "   AND NVL(LPF.SITUACAO_APROVACAO, 'A') = 'P'",
                          " ORDER BY LPF.DATA_ALTERACAO"};
    return l;
}

// Gives the key that the other product queries expect as :SEQUENCIAL_PRODUTO, starting from the
// code a user picks through pesquisaProduto.
const Linhas& leProdutoPorCodigo()
{
    static const Linhas l{
        "SELECT PR.SEQUENCIAL_PRODUTO, PR.DESCRICAO FROM ZORPA_VEN.PRODUTO PR WHERE PR.CODIGO_PRODUTO = :CODIGO_PRODUTO"};
    return l;
}

// Returns the product's code, not its key. The text already ends in an ORDER BY, so a condition
// cannot simply be added at its end.
std::string pesquisaProduto()
{
    return "SELECT PR.CODIGO_PRODUTO \"Código\",        PR.DESCRICAO \"Descrição\"   FROM ZORPA_VEN.PRODUTO PR  ORDER BY "
           "PR.DESCRICAO ASC ";
}

} // namespace orbelan::technical_sheet::sql
