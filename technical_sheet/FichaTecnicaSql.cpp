#include "technical_sheet/FichaTecnicaSql.h"

namespace orbelan::technical_sheet::sql {

namespace {

// The columns and joins Q_Item and Q_ItemComponente share; `extra` adds the
// sheet's unit texts and factor.
Linhas visaoItens(bool extra)
{
    Linhas l{
        "SELECT I.*,",
        "       DECODE(I.TIPO, 'C', FC.DESCRICAO, 'M', M.NOME, I.DESCRICAO) DESCRICAO_ITEM,",
        "       DECODE(I.TIPO, 'C', 'Componente', 'M', 'Matéria-Prima', 'Grupo') DESCRICAO_TIPO,",
        "       FC.DESCRICAO DESCRICAO_FICHA_COMPONENTE,",
        "       M.NOME DESCRICAO_MATERIAL,",
        "       C.DESCRICAO DESCRICAO_COR,",
        "       P.DESCRICAO DESCRICAO_PROCESSO,",
    };
    if (extra) {
        l.push_back("       NVL(I.CODIGO_UNIDADE_MEDIDA, '?') DESC_UNIDADE_MEDIDA,");
        l.push_back("       NVL(F.CODIGO_UNIDADE_MEDIDA, '?') DESC_UNIDADE_MEDIDA_FICHA_TEC,");
        l.push_back("       F.FATOR,");
    }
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

Linhas hierarquia(bool componente)
{
    Linhas l{componente ? "SELECT /*PRG#7207*/ (LEVEL + :parametro_level) LEVEL#2, V.*"
                        : "SELECT /*PRG#7207*/ LEVEL, V.*",
             "  FROM ("};
    for (auto& linha : visaoItens(!componente))
        l.push_back("  " + linha);
    l.insert(l.end(), {"     AND I.ID_FICHA_TECNICA = :id_ficha_tecnica) V",
                       " START WITH id_ficha_tecnica_item_pai IS NULL",
                       "CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai",
                       componente ? " ORDER BY LEVEL, tipo" : " ORDER BY LEVEL, tipo, sequencia"});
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
    static const Linhas l = [] {
        Linhas v = visaoItens(false);
        v[0] = "SELECT /*PRG#7207*/ I.*,";
        v.push_back("   AND I.ID_FICHA_TECNICA_ITEM = :id_ficha_tecnica_item");
        return v;
    }();
    return l;
}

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

const Linhas& existeSubstituto()
{
    static const Linhas l{"SELECT /*PRG#7207*/ 1 FROM zorpa_pcp.ficha_tecnica_item_sub",
                          " WHERE id_ficha_tecnica_item = :id_ficha_tecnica_item"};
    return l;
}

const Linhas& contaSubpasta()
{
    static const Linhas l{"SELECT /*PRG#7207*/ count(*) subpasta FROM zorpa_pcp.ficha_tecnica_item ",
                          "WHERE id_ficha_tecnica_item = :destino",
                          "CONNECT BY PRIOR id_ficha_tecnica_item = id_ficha_tecnica_item_pai",
                          "START WITH id_ficha_tecnica_item_pai = :origem"};
    return l;
}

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

const Linhas& moveItem()
{
    static const Linhas l{"UPDATE /*PRG#7207*/ zorpa_pcp.ficha_tecnica_item ",
                          "   SET id_ficha_tecnica_item_pai = :destino ",
                          " WHERE id_ficha_tecnica_item = :origem      "};
    return l;
}

const Linhas& alcancaFicha()
{
    static const Linhas l{
        "SELECT /*PRG#7207*/ count(*) FROM zorpa_pcp.ficha_tecnica_item",
        " WHERE id_ficha_tecnica_componente = :ficha",
        "CONNECT BY PRIOR id_ficha_tecnica_componente = id_ficha_tecnica",
        "START WITH id_ficha_tecnica = :componente"};
    return l;
}

const Linhas& leMaterial()
{
    static const Linhas l{"select nome, codigo_unidade_medida from zorpa_mat.material",
                          " where codigo_material = :codigo_material "};
    return l;
}

const Linhas& leComponente()
{
    static const Linhas l{
        "select f.descricao, f.codigo_unidade_medida, (select count(1) from zorpa_pcp.ficha_tecnica_unidade u "
        "where u.id_ficha_tecnica = f.id_ficha_tecnica) tem_conversao ",
        "  from zorpa_pcp.ficha_tecnica f",
        " where f.id_ficha_tecnica = :id_ficha_tecnica "};
    return l;
}

const Linhas& proximaSequencia()
{
    static const Linhas l{"SELECT nvl(MAX(sequencia), 0) + 1 proxima   ",
                          "  FROM zorpa_pcp.ficha_tecnica_item         ",
                          " WHERE id_ficha_tecnica = :id_ficha_tecnica "};
    return l;
}

const Linhas& componenteValido()
{
    static const Linhas l{"select /*PRG#7207*/ codigo_unidade_medida from zorpa_pcp.ficha_tecnica ",
                          " where id_ficha_tecnica = :id_ficha_tecnica ", "   and tipo             = 'C' "};
    return l;
}

const Linhas& unidadeDoComponente()
{
    static const Linhas l{"select /*PRG#7207*/ count(*) from zorpa_pcp.ficha_tecnica_unidade ",
                          " where id_ficha_tecnica      = :id_ficha_tecnica ",
                          "   and codigo_unidade_medida = :codigo_unidade_medida "};
    return l;
}

const Linhas& corDaFicha()
{
    static const Linhas l{"select /*PRG#7207*/ 1 from zorpa_pcp.ficha_tecnica_cor F",
                          " where F.id_ficha_tecnica = :id_ficha_tecnica ", "   and F.id_cor           = :id_cor "};
    return l;
}

const Linhas& excluiItemCor()
{
    static const Linhas l{"delete from zorpa_pcp.ficha_tecnica_item_cor",
                          " where id_ficha_tecnica_item = :id_ficha_tecnica_item "};
    return l;
}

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

std::string pesquisaComponente(const std::string& fichaEditada)
{
    return "SELECT id_ficha_tecnica \"Código\"      , descricao \"Descrição\"   FROM zorpa_pcp.ficha_tecnica  "
           "where tipo = 'C'    AND id_ficha_tecnica <> " + fichaEditada;
}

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

std::string pesquisaSubstituto(const std::string& item, const std::string& material)
{
    std::string s = "SELECT m.codigo_material \"Código\", m.nome \"Descrição\" FROM zorpa_mat.material m "
                    " WHERE not exists(select 1 from zorpa_pcp.ficha_tecnica_item_sub s"
                    " where s.id_ficha_tecnica_item = " + item + " and s.codigo_material = m.codigo_material)";
    if (!material.empty())
        s += " and m.codigo_material <> " + material;
    return s + " order by m.nome ";
}

} // namespace orbelan::technical_sheet::sql
