/*
 * Describes the product editor's lookup fields as data, and reads the database for fields whose
 * exit rules need more than a single description. The table is built once and holds functions that
 * return SQL, so a text that depends on the product row is made from the row as it stands when the
 * dialog or the check runs. Keys written into such texts pass through digitos, while the reads
 * further down bind theirs as parameters and give back plain values, or an empty result when no
 * row matches. Some fields state their filter in several of these places, which have to change
 * together.
 */
#include "products/lookups/CamposPesquisaProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/db/Query.h"

#include <cmath>

namespace orbelan::products {

namespace {

// A key written into a lookup's text: a number, never text.
std::string digitos(const db::Value& valor)
{
    // NULL counts as 0, so the text around it stays valid SQL: a row without a family gives
    // "codigo_familia = 0", not a condition that breaks off after the equals sign. Rounding to a
    // whole number keeps decimals out: 12.0 becomes "12", where std::to_string of the double would
    // give "12.000000".
    const double numero = valor.isNull() ? 0 : valor.toFloat();
    return std::to_string(static_cast<long long>(std::llround(numero)));
}

// Wraps a text that doesn't depend on the product row in the signature the table expects. The
// function keeps only the pointer and copies the text at each call, so sql has to outlive the
// table: the callers pass string literals, which last as long as the program, while the c_str() of
// a local string would dangle.
std::function<std::string(const db::Query&)> fixa(const char* sql)
{
    return [sql](const db::Query&) { return std::string(sql); };
}

// Serves the warehouse field twice, as the WHERE of its dialog and as its exit condition, so both
// accept the same warehouses. The row parameter is unused and is there to fit the condicao
// signature.
std::string daEmpresa(const db::Query&)
{
    return "CODIGO_EMPRESA=" + digitos(frame::RetornaEmpresa());
}

// The chamber's addresses in the warehouses of the material's stock rows.
std::string noEstoque(const db::Query& produto)
{
    // The table entries that use this name two tables in `tabela` as a plain FROM list, so the
    // join between them has to come from here; without it every chamber would pair with every
    // address. The aliases C and E must match those in `tabela`. The inner query uses E again for
    // the stock table, which hides the outer E only inside the parentheses.
    return "E.ID_CAMARA = C.ID_CAMARA AND E.CODIGO_ALMOXARIFADO IN (" +
           DadosPesquisaProduto::almoxarifadosDoEstoque(produto.fieldByName("CODIGO_MATERIAL").value()) + ")";
}

// Builds an entry for a label layout field; the fields differ only in control, columns and
// message. The active filter stands both in the dialog's SQL and in the exit condition: if only
// one had it, the dialog could offer a layout that the check then refuses, or hide one that it
// accepts. An entry that gives no message shares the default with others, and the save check then
// names the field by its caption instead.
CampoPesquisaProduto layout(const char* edit, const char* campo, const char* descricao,
                            const char* mensagem = "Layout de Etiqueta não encontrado no Sistema!")
{
    return {edit,
            campo,
            FormaSaida::ValidaMantem,
            "ZORPA_VEN.LAYOUT_EXP",
            "DESCRICAO",
            "ID_LAYOUT_EXP",
            descricao,
            mensagem,
            "",
            "",
            fixa("SELECT /*PRG# 1737*/ id_layout_exp \"Código\", descricao \"Descrição\" FROM zorpa_ven.layout_exp "
                 "WHERE ativo = 1"),
            1,
            fixa("ATIVO = 1")};
}

} // namespace

// Entry order matters to checaCodigosPesquisa, which walks the table from the top and stops at the
// first bad code. Family stands before group and chamber before address, so the code that the
// other one depends on is reported first.
const std::vector<CampoPesquisaProduto>& camposPesquisaProduto()
{
    using F = FormaSaida;
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. No product row is captured by the lambdas; each gets the row as an argument.
    static const std::vector<CampoPesquisaProduto> campos{
        {"edtFamilia", "CODIGO_FAMILIA", F::Especial, "zorpa_mat.familia", "nome", "codigo_familia", "FAMILIA", "", "", "",
         fixa("SELECT /*PRG# 1733*/ codigo_familia \"Código\", nome \"Nome\" FROM zorpa_mat.familia")},
        {"edtGrupoProduto", "CODIGO_GRUPO", F::Especial, "zorpa_mat.grupo", "nome", "codigo_grupo", "GRUPO",
         "ATENÇÃO: O grupo informado não está ativo !", "", "",
         [](const db::Query& produto) {
             // Offers the active groups of the row's current family. With no family the filter is
             // codigo_familia = 0.
             return "SELECT /*PRG# 1733*/ codigo_grupo \"Código\", nome \"Nome\" FROM zorpa_mat.grupo "
                    " where codigo_familia = " +
                    digitos(produto.fieldByName("CODIGO_FAMILIA").value()) + "    and ativo          = 1 ";
         },
         1,
         [](const db::Query& produto) {
             // Unlike the dialog, this leaves ativo out, so an inactive group still counts as
             // existing here. Whether it is active is answered by grupo().
             return "codigo_familia = " + digitos(produto.fieldByName("CODIGO_FAMILIA").value());
         }},
        {"edtIdentificacao", "CODIGO_IDENTIFICACAO", F::Preenche, "Zorpa_Mat.Identificacao", "descricao",
         "codigo_identificacao", "DESCRICAO_IDENTIFICACAO", "", "", "",
         fixa("SELECT /*PRG# 1733*/ codigo_identificacao \"Código\", descricao \"Descrição\" FROM zorpa_mat.identificacao")},
        // The brand's name is stored too, in MARCA.
        {"edtMarca", "CODIGO_MARCA", F::Preenche, "ZORPA_MAT.MARCA", "DESCRICAO", "CODIGO_MARCA", "DESCRICAO_MARCA", "",
         "DESCRICAO", "MARCA", fixa("SELECT /*PRG# 1733*/ codigo_marca \"Código\", descricao \"Nome\" FROM zorpa_mat.marca")},
        {"edtLinha", "CODIGO_LINHA", F::Preenche, "ZORPA_VEN.Linha", "Descricao", "Codigo_Linha", "DESCRICAO_LINHA", "",
         "sequencial_linha", "SEQUENCIAL_LINHA", fixa("SELECT /*PRG# 1737*/ Codigo_Linha \"Código\", descricao \"Descrição\" FROM ZORPA_VEN.Linha")},
        {"edtUnidadeVenda", "CODIGO_UNIDADE_MEDIDA", F::Especial, "ZORPA_MAT.Unidade_Medida", "Codigo_Unidade_Medida",
         "Codigo_Unidade_Medida", "CODIGO_UNIDADE_MEDIDA", "", "", "",
         fixa("SELECT /*PRG# 1737*/ Codigo_Unidade_Medida \"Código\", Descricao \"Descrição\" FROM ZORPA_Mat.Unidade_Medida ")},
        // The print unit keeps only a unit that exists.
        {"DBEdit3", "CODIGO_UNIDADE_PESO", F::Preenche, "ZORPA_MAT.Unidade_Medida", "Codigo_Unidade_Medida",
         "Codigo_Unidade_Medida", "CODIGO_UNIDADE_PESO", "", "", "",
         fixa("SELECT /*PRG# 1737*/ Codigo_Unidade_Medida \"Código\", Descricao \"Descrição\" FROM ZORPA_Mat.Unidade_Medida ")},
        {"edtAlmoxarifado", "CODIGO_ALMOXARIFADO", F::ValidaLimpa, "Zorpa_Mat.v_Almoxarifado", "nome",
         "codigo_almoxarifado", "DESCRICAO_ALMOXARIFADO", "Almoxarifado não cadastrado ou inativo no Sistema!", "", "",
         [](const db::Query& produto) {
             return "SELECT /*PRG# 1733*/ codigo_almoxarifado \"Código\", Nome \"Nome\" FROM zorpa_mat.v_almoxarifado "
                    " WHERE " +
                    daEmpresa(produto);
         },
         1, daEmpresa},
        {"edtGrupoSeparacao", "ID_GRUPO_PICKING", F::ValidaLimpa, "Zorpa_ven.GRUPO_PICKING", "descricao",
         "ID_GRUPO_PICKING", "DESCRICAO_GRUPO_PICKING", "Grupo de Separação não cadastrado no sistema!", "", "",
         fixa("SELECT ID_GRUPO_PICKING \"Código\", Descricao \"Descrição\" FROM zorpa_ven.GRUPO_PICKING")},
        {"DBEdit25", "CODIGO_INSPECAO", F::Preenche, "zorpa_pec.inspecao_federal", "Descricao", "codigo_inspecao",
         "DESCRICAO_CERTIFICADO_INSPECAO", "", "id_inspecao_federal", "ID_INSPECAO_FEDERAL",
         fixa("SELECT /*PRG# 1737*/ codigo_inspecao \"Código\", descricao \"Descrição\" FROM zorpa_pec.inspecao_federal")},
        {"edtCategoriaSIF", "ID_CATEGORIA_SIF", F::Especial, "ZORPA_VEN.V_CATEGORIA_SIF", "DESCRICAO", "ID_CATEGORIA_SIF",
         "DESCRICAO_CATEGORIA_SIF", "Atenção! Categoria SIF não localizada. Por favor verifique.", "", "",
         fixa("SELECT V.ID_CATEGORIA_SIF \"código\", V.DESCRICAO \"Descrição\" FROM ZORPA_VEN.V_CATEGORIA_SIF V "
              "ORDER BY V.ID_CATEGORIA_SIF ASC")},
        {"DBEdit7", "ID_EMBALAGEM", F::Preenche, "ZORPA_VEN.EMBALAGEM",
         "TO_CHAR(EMBALAGEM.PESO, '0.000')||' ('||EMBALAGEM.DESCRICAO||')'", "ID_EMBALAGEM", "DESCRICAO_PESO_EMBALAGEM",
         "", "", "", fixa("SELECT /*PRG# 1737*/ ID_EMBALAGEM \"Código\", DESCRICAO \"Descrição\" FROM ZORPA_VEN.EMBALAGEM")},
        {"edtCamara", "CODIGO_CAMARA", F::Especial, "ZORPA_MAT.CAMARA C, ZORPA_MAT.ENDERECO_ALMOXARIFADO E",
         "C.DESCRICAO", "C.CODIGO_CAMARA", "DESCRICAO_CAMARA", "Câmara não localizada para o almoxarifado padrão!", "",
         "",
         [](const db::Query& produto) {
             // DISTINCT is needed because the join yields a row for each address of a chamber: one
             // with 40 addresses in the material's warehouses would be listed 40 times. The
             // address alias is a here and E in the exit condition, so pieces of the two texts
             // can't be swapped.
             return "SELECT DISTINCT c.codigo_camara \"Código\", c.descricao \"Descrição\" FROM zorpa_mat.camara c, "
                    "zorpa_mat.endereco_almoxarifado a WHERE a.id_camara = c.id_camara AND a.codigo_almoxarifado IN (" +
                    DadosPesquisaProduto::almoxarifadosDoEstoque(produto.fieldByName("CODIGO_MATERIAL").value()) +
                    ") ORDER BY c.codigo_camara";
         },
         3, noEstoque},
        {"DBEdit16", "CODIGO_CLASSIFICACAO_FISCAL", F::Especial, "ZORPA_FIS.CLASSIFICACAO_FISCAL", "", "CODIGO_CLASSIFICACAO",
         "DESCRICAO_CLASSIFICACAO", "", "", "",
         fixa("SELECT /*PRG# 1737*/ codigo_classificacao \"Código\", codigo_ncm \"Código NCM\", "
              "UPPER(substr(descricao,1,255)) \"Descrição\" FROM ZORPA_FIS.Classificacao_Fiscal")},
        {"dbGrpICMS", "CODIGO_GRUPO_ICMS", F::Preenche, "ZORPA_VEN.Grupo_Icms", "Descricao", "Codigo_Grupo_Icms",
         "DESCRICAO_GRUPO_ICMS", "", "SEQUENCIAL_GRUPO_ICMS", "SEQUENCIAL_GRUPO_ICMS",
         fixa("SELECT /*PRG# 1737*/ Codigo_Grupo_Icms \"Código\", descricao \"Descrição\" FROM ZORPA_VEN.Grupo_Icms")},
        {"edtEFDTipo", "CODIGO_TIPO_EFD", F::Preenche, "ZORPA_FIS.TIPO_ITEM_EFD", "DESCRICAO", "CODIGO_TIPO_EFD",
         "DESC_TIPO_EFD", "", "ID_TIPO_ITEM_EFD", "ID_TIPO_ITEM_EFD",
         fixa("SELECT CODIGO_TIPO_EFD \"Código\", DESCRICAO \"Descrição\" FROM ZORPA_FIS.TIPO_ITEM_EFD")},
        {"edtEFDGenero", "CODIGO_GENERO", F::Preenche, "ZORPA_FIS.GENERO_ITEM", "DESCRICAO", "CODIGO", "DESC_GENERO", "",
         "ID_GENERO_ITEM", "ID_GENERO_ITEM",
         fixa("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO,1,150) \"Descrição\" FROM ZORPA_FIS.GENERO_ITEM")},
        {"edtEFDClassificacao", "CODIGO_CLASSIFICACAO", F::Preenche, "ZORPA_FIS.CLASSIFICACAO_ITEM_NFE", "DESCRICAO",
         "CODIGO", "DESC_CLASSIFICACAO", "", "ID_CLASSIFICACAO_ITEM_NFE", "ID_CLASSIFICACAO_ITEM_NFE",
         fixa("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO,1,150) \"Descrição\" FROM ZORPA_FIS.CLASSIFICACAO_ITEM_NFe")},
        // The label layouts: only active ones.
        layout("EdtID_LAYOUT_ETQ_INTERNA", "ID_LAYOUT_ETQ_INTERNA", "DESCRICAO_LAYOUT_ETQ_INTERNA",
               "Layout de Etiqueta Interna não encontrado no Sistema!"),
        layout("edtTesteiraPadrao", "ID_LAYOUT_TEST_PADRAO", "DESCRICAO_TESTEIRA_PADRAO"),
        layout("edtTesteiraSecundaria", "ID_LAYOUT_TEST_SECUNDARIO", "DESCRICAO_TESTEIRA_SECUND"),
        layout("edtInternaSecundaria", "ID_LAYOUT_ETQ_INTERNA_SEC", "DESCRICAO_TESTEIRA_INTERNA"),
        layout("edtEtiquetaPallet", "ID_LAYOUT_ETQ_PALLET", "DESCRICAO_TESTEIRA_PALLET"),
        {"edtIdioma", "ID_IDIOMA_ETIQUETA", F::ValidaMantem, "ZORPA_PCP.IDIOMA", "DESCRICAO", "ID_IDIOMA",
         "DESCRICAO_IDIOMA", "Idioma não cadastrado no Sistema!", "", "",
         fixa("SELECT I.ID_IDIOMA \"Código\", I.DESCRICAO \"Descrição\" FROM ZORPA_PCP.IDIOMA I")},
        // An address is typed by its search code; the row stores its id.
        {"edtEnderecoAlmoxarifado", "CODIGO_ENDERECO", F::Especial, "ZORPA_MAT.ENDERECO_ALMOXARIFADO E, ZORPA_MAT.CAMARA C",
         "E.DESCRICAO", "E.BUSCA", "DESCRICAO_ENDERECO",
         "Endereço não cadastrado no Sistema ou não pertence ao Almoxarifado cadastrado no Material, ou não está "
         "ativo! Verifique!",
         "", "ID_ENDERECO_ALMOXARIFADO",
         [](const db::Query& produto) {
             // Narrows the addresses by the material's warehouses and by the chamber in the row,
             // so the chamber has to be filled in first; an empty one is searched as 0. The same
             // limits stand in the exit condition below and in endereco().
             return "SELECT e.busca \"Código\", e.descricao \"Descrição\" FROM zorpa_mat.endereco_almoxarifado e, "
                    "zorpa_mat.camara c WHERE e.ativo = 1 AND e.codigo_almoxarifado IN (" +
                    DadosPesquisaProduto::almoxarifadosDoEstoque(produto.fieldByName("CODIGO_MATERIAL").value()) +
                    ") AND e.id_camara = c.id_camara AND c.codigo_camara = " +
                    digitos(produto.fieldByName("CODIGO_CAMARA").value());
         },
         3,
         [](const db::Query& produto) {
             // Adds to the chamber's condition, which already brings the join and the warehouse
             // list. This works because `tabela` gives the same aliases E and C here, though in
             // the other order.
             return noEstoque(produto) + " AND E.ATIVO = 1 AND C.CODIGO_CAMARA = " +
                    digitos(produto.fieldByName("CODIGO_CAMARA").value());
         }},
        {"DBEdit37", "CODIGO_GRUPO_RENDIMENTO", F::Especial, "ZORPA_PCP.GRUPO", "DESCRICAO", "CODIGO_GRUPO",
         "DESCRICAO_GRUPO_RENDIMENTO", "Atenção! Família Rendimento Inativa no sistema!", "ID_GRUPO", "ID_GRUPO",
         fixa("SELECT /*PRG# 1737*/ codigo_grupo \"Código\", descricao \"Descrição\", "
              "decode(ativo,1,'Sim','Não') \"Ativo\" FROM ZORPA_pcp.grupo WHERE ativo = 1"),
         1, fixa("ATIVO = 1")},
    };
    return campos;
}

std::optional<DadosPesquisaProduto::Familia> DadosPesquisaProduto::familia(const db::Value& codigoFamilia)
{
    // The family stores internal keys for its line, ICMS group and EFD type, while the product
    // editor works with codes, so the joins translate them. They are outer joins: a family with no
    // line still returns its row, with CODIGO_LINHA NULL and the other defaults filled. With inner
    // joins such a family would look as if it didn't exist.
    db::Query q(database_);
    q.sql().assign({"SELECT /*PRG# 1733*/ F.*, L.CODIGO_LINHA, G.CODIGO_GRUPO_ICMS, T.CODIGO_TIPO_EFD",
                    "  FROM ZORPA_MAT.FAMILIA F, ZORPA_VEN.LINHA L, ZORPA_VEN.GRUPO_ICMS G, ZORPA_FIS.TIPO_ITEM_EFD T",
                    " WHERE T.ID_TIPO_ITEM_EFD(+) = F.ID_TIPO_ITEM_EFD",
                    "   AND G.SEQUENCIAL_GRUPO_ICMS(+) = F.SEQUENCIAL_GRUPO_ICMS",
                    "   AND L.SEQUENCIAL_LINHA(+) = F.SEQUENCIAL_LINHA", "   AND F.CODIGO_FAMILIA = :CODIGO_FAMILIA"});
    q.paramByName("CODIGO_FAMILIA").setValue(codigoFamilia);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // The braces below fill Familia by position. As its members all have the same type, a changed
    // order would still compile and put, say, the brand's code in the warehouse.
    const auto v = [&q](const char* c) { return q.fieldByName(c).value(); };
    return Familia{v("NOME"),           v("CODIGO_UNIDADE_MEDIDA"), v("CODIGO_ALMOXARIFADO"),
                   v("CODIGO_IDENTIFICACAO"), v("CODIGO_MARCA"),   v("CODIGO_TIPO_EFD"),
                   v("CODIGO_GRUPO_ICMS"),    v("CODIGO_LINHA"),   v("ESPECIE_VOLUME")};
}

DadosPesquisaProduto::Grupo DadosPesquisaProduto::grupo(const db::Value& familia, const db::Value& grupo)
{
    // Looks the group up by family and group code together, without filtering on ativo, so that an
    // inactive group still comes back with its name.
    db::Query q(database_);
    q.sql().assign({"select /*PRG# 1733*/ nome, ativo from zorpa_mat.grupo g  ", " where codigo_familia = :familia ",
                    "   and codigo_grupo   = :grupo "});
    q.paramByName("familia").setValue(familia);
    q.paramByName("grupo").setValue(grupo);
    q.open();
    // A missing group has ativo false just like an inactive one, so that flag alone can't tell
    // them apart; the missing one has a default-built name.
    if (q.isEmpty())
        return {};
    return {q.fieldByName("NOME").value(), q.fieldByName("ATIVO").asInteger() == 1};
}

std::optional<DadosPesquisaProduto::Endereco>
DadosPesquisaProduto::endereco(const db::Value& busca, const db::Value& material, const db::Value& camara)
{
    // Applies the rules of the address field's exit condition with bound parameters, and returns
    // the id along with the description, since the typed code is not what the row keeps as its
    // key. The address must be active, lie in the given chamber and belong to a warehouse where
    // the material has a stock row; if one of these fails, the result is empty.
    db::Query q(database_);
    q.sql().assign({"SELECT e.descricao, e.id_endereco_almoxarifado",
                    "  FROM zorpa_mat.endereco_almoxarifado e, zorpa_mat.camara c",
                    " WHERE e.BUSCA = :CODIGO_ENDERECO",
                    "   AND e.codigo_almoxarifado IN (SELECT E2.CODIGO_ALMOXARIFADO FROM ZORPA_MAT.ESTOQUE E2",
                    "                                  WHERE E2.CODIGO_MATERIAL = :CODIGO_MATERIAL)",
                    "   AND e.id_camara = c.id_camara", "   AND e.ativo = 1", "   AND c.codigo_camara = :codigo_camara"});
    q.paramByName("CODIGO_ENDERECO").setValue(busca);
    q.paramByName("CODIGO_MATERIAL").setValue(material);
    q.paramByName("codigo_camara").setValue(camara);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    return Endereco{q.fieldByName("DESCRICAO").value(), q.fieldByName("ID_ENDERECO_ALMOXARIFADO").value()};
}

DadosPesquisaProduto::GrupoRendimento DadosPesquisaProduto::grupoRendimento(const db::Value& codigo)
{
    db::Query q(database_);
    // Reads ATIVO instead of filtering on it, so an inactive group returns its id and description
    // with ativo false. The dialog and the exit condition do filter on ATIVO = 1.
    q.sql().assign({"SELECT G.ID_GRUPO, G.DESCRICAO, G.ATIVO FROM ZORPA_PCP.GRUPO G WHERE G.CODIGO_GRUPO = :CODIGO_GRUPO"});
    q.paramByName("CODIGO_GRUPO").setValue(codigo);
    q.open();
    if (q.isEmpty())
        return {};
    return {q.fieldByName("ID_GRUPO").value(), q.fieldByName("DESCRICAO").value(),
            q.fieldByName("ATIVO").asInteger() == 1};
}

std::string DadosPesquisaProduto::almoxarifadosDoEstoque(const db::Value& material)
{
    // Returns a subquery, not a list of values, and leaves the parentheses to the caller. The
    // material goes in as digits because the text becomes part of larger statements that carry no
    // parameters: material 1500 ends in "= 1500", and NULL in "= 0".
    return "SELECT E.CODIGO_ALMOXARIFADO FROM ZORPA_MAT.ESTOQUE E WHERE E.CODIGO_MATERIAL = " + digitos(material);
}

} // namespace orbelan::products
