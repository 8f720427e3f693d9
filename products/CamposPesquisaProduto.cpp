/*
 * Holds the table of lookup fields for products and the queries that read a family or a group.
 * Each row of camposPesquisaProduto ends in a function that returns the SELECT text for a product
 * query: fixa wraps a constant text, while the lambdas append a number that depends on the product
 * or the company. Such numbers pass through digitos, whereas familia and grupo bind their values
 * as parameters on database_. almoxarifadosDoEstoque runs nothing and only returns text, which the
 * table embeds in a larger SELECT.
 */
#include "products/CamposPesquisaProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/db/Query.h"

#include <cmath>

namespace orbelan::products {

namespace {

// A key written into a lookup's text: a number, never text.
std::string digitos(const db::Value& valor)
{
    // A null key becomes 0, so the condition it is appended to stays complete and compares with 0.
    // The key travels as a double, which holds whole numbers exactly only up to 2^53.
    const double numero = valor.isNull() ? 0 : valor.toFloat();
    // Rounds to the nearest whole number, so 41.9999 gives "42", and prints through an integer so
    // that no decimal point or exponent can get into the SQL.
    return std::to_string(static_cast<long long>(std::llround(numero)));
}

// Gives a constant SELECT the same signature as those that need the product, so a caller can treat
// all rows alike. Only the pointer is captured, not the text, so `sql` must outlive the returned
// function; the string literals passed in the table last for the whole run.
std::function<std::string(const db::Query&)> fixa(const char* sql)
{
    return [sql](const db::Query&) { return std::string(sql); };
}

} // namespace

// The table is built on the first call and shared by reference from then on. The functions in it
// run only when a caller invokes them, so they read the product and the company as they are at
// that moment, not as they were when the table was built.
const std::vector<CampoPesquisaProduto>& camposPesquisaProduto()
{
    using F = FormaSaida;
    // Values are matched by position, so an unused text in the middle must stay as an empty
    // string. Only values at the end may be left out, as in the rows that stop after their
    // function.
    static const std::vector<CampoPesquisaProduto> campos{
        {"edtFamilia", "CODIGO_FAMILIA", F::Especial, "", "", "", "FAMILIA", "", "", "",
         fixa("SELECT /*PRG# 1733*/ codigo_familia \"Código\", nome \"Nome\" FROM zorpa_mat.familia")},
        {"edtGrupoProduto", "CODIGO_GRUPO", F::Especial, "", "", "", "GRUPO", "", "", "",
         [](const db::Query& produto) {
             // Offers only active groups of the product's present family. For family 12 the
             // condition reads "codigo_familia = 12    and ativo          = 1"; a null family is
             // compared as 0. The blanks at the start of the last piece keep the number apart from
             // "and".
             return "SELECT /*PRG# 1733*/ codigo_grupo \"Código\", nome \"Nome\" FROM zorpa_mat.grupo "
                    " where codigo_familia = " +
                    digitos(produto.fieldByName("CODIGO_FAMILIA").value()) + "    and ativo          = 1 ";
         }},
        {"edtIdentificacao", "CODIGO_IDENTIFICACAO", F::Preenche, "Zorpa_Mat.Identificacao", "descricao",
         "codigo_identificacao", "DESCRICAO_IDENTIFICACAO", "", "", "",
         fixa("SELECT /*PRG# 1733*/ codigo_identificacao \"Código\", descricao \"Descrição\" FROM zorpa_mat.identificacao")},
        {"edtMarca", "CODIGO_MARCA", F::Preenche, "ZORPA_MAT.MARCA", "DESCRICAO", "CODIGO_MARCA", "DESCRICAO_MARCA", "",
         "", "", fixa("SELECT /*PRG# 1733*/ codigo_marca \"Código\", descricao \"Nome\" FROM zorpa_mat.marca")},
        {"edtLinha", "CODIGO_LINHA", F::Preenche, "ZORPA_VEN.Linha", "Descricao", "Codigo_Linha", "DESCRICAO_LINHA", "",
         "", "", fixa("SELECT /*PRG# 1737*/ Codigo_Linha \"Código\", descricao \"Descrição\" FROM ZORPA_VEN.Linha")},
        {"edtUnidadeVenda", "CODIGO_UNIDADE_MEDIDA", F::Especial, "ZORPA_MAT.Unidade_Medida", "Codigo_Unidade_Medida",
         "Codigo_Unidade_Medida", "CODIGO_UNIDADE_MEDIDA", "", "", "",
         fixa("SELECT /*PRG# 1737*/ Codigo_Unidade_Medida \"Código\", Descricao \"Descrição\" FROM ZORPA_Mat.Unidade_Medida ")},
        // The print unit keeps only a unit that exists.
        {"DBEdit3", "CODIGO_UNIDADE_PESO", F::Preenche, "ZORPA_MAT.Unidade_Medida", "Codigo_Unidade_Medida",
         "Codigo_Unidade_Medida", "CODIGO_UNIDADE_PESO", "", "", "",
         fixa("SELECT /*PRG# 1737*/ Codigo_Unidade_Medida \"Código\", Descricao \"Descrição\" FROM ZORPA_Mat.Unidade_Medida ")},
        {"edtAlmoxarifado", "CODIGO_ALMOXARIFADO", F::ValidaLimpa, "Zorpa_Mat.v_Almoxarifado", "nome",
         "codigo_almoxarifado", "DESCRICAO_ALMOXARIFADO", "Almoxarifado não cadastrado ou inativo no Sistema!", "", "",
         [](const db::Query&) {
             // The company comes from RetornaEmpresa at the time of the call and not from the
             // product, so the query parameter stays unnamed. For company 3 the text ends in
             // "WHERE CODIGO_EMPRESA=3".
             return "SELECT /*PRG# 1733*/ codigo_almoxarifado \"Código\", Nome \"Nome\" FROM zorpa_mat.v_almoxarifado "
                    " WHERE CODIGO_EMPRESA=" +
                    digitos(frame::RetornaEmpresa());
         },
         1, true},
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
             // The text of almoxarifadosDoEstoque becomes the subquery inside IN (...), so it must
             // stay a SELECT of one column without a closing semicolon. DISTINCT is needed because
             // one camara row can match several rows of endereco_almoxarifado and would otherwise
             // be listed once for each.
             return "SELECT DISTINCT c.codigo_camara \"Código\", c.descricao \"Descrição\" FROM zorpa_mat.camara c, "
                    "zorpa_mat.endereco_almoxarifado a WHERE a.id_camara = c.id_camara AND a.codigo_almoxarifado IN (" +
                    DadosPesquisaProduto::almoxarifadosDoEstoque(produto.fieldByName("CODIGO_MATERIAL").value()) +
                    ") ORDER BY c.codigo_camara";
         },
         3},
        {"DBEdit16", "CODIGO_CLASSIFICACAO_FISCAL", F::Especial, "ZORPA_FIS.CLASSIFICACAO_FISCAL", "", "CODIGO_CLASSIFICACAO",
         "DESCRICAO_CLASSIFICACAO", "", "", "",
         fixa("SELECT /*PRG# 1737*/ codigo_classificacao \"Código\", codigo_ncm \"Código NCM\", "
              "UPPER(substr(descricao,1,255)) \"Descrição\" FROM ZORPA_FIS.Classificacao_Fiscal")},
        {"dbGrpICMS", "CODIGO_GRUPO_ICMS", F::Preenche, "ZORPA_VEN.Grupo_Icms", "Descricao", "Codigo_Grupo_Icms",
         "DESCRICAO_GRUPO_ICMS", "", "", "",
         fixa("SELECT /*PRG# 1737*/ Codigo_Grupo_Icms \"Código\", descricao \"Descrição\" FROM ZORPA_VEN.Grupo_Icms")},
        {"edtEFDTipo", "CODIGO_TIPO_EFD", F::Preenche, "ZORPA_FIS.TIPO_ITEM_EFD", "DESCRICAO", "CODIGO_TIPO_EFD",
         "DESC_TIPO_EFD", "", "", "",
         fixa("SELECT CODIGO_TIPO_EFD \"Código\", DESCRICAO \"Descrição\" FROM ZORPA_FIS.TIPO_ITEM_EFD")},
        {"edtEFDGenero", "CODIGO_GENERO", F::Preenche, "ZORPA_FIS.GENERO_ITEM", "DESCRICAO", "CODIGO", "DESC_GENERO", "",
         "", "", fixa("SELECT CODIGO \"Código\", SUBSTR(DESCRICAO,1,150) \"Descrição\" FROM ZORPA_FIS.GENERO_ITEM")},
    };
    return campos;
}

// Reads one family together with the codes of the records it refers to. An empty optional means
// that no row has this code; a family that is found can still carry null values where a reference
// is not set.
std::optional<DadosPesquisaProduto::Familia> DadosPesquisaProduto::familia(const db::Value& codigoFamilia)
{
    db::Query q(database_);
    // FAMILIA refers to the other three tables by internal keys, so their codes are fetched by
    // joins. The (+) marks make these Oracle outer joins: a family without a line, ICMS group or
    // EFD type still comes back, with a null code, where a plain join would drop it and make it
    // look as if it did not exist.
    q.sql().assign({"SELECT /*PRG# 1733*/ F.*, L.CODIGO_LINHA, G.CODIGO_GRUPO_ICMS, T.CODIGO_TIPO_EFD",
                    "  FROM ZORPA_MAT.FAMILIA F, ZORPA_VEN.LINHA L, ZORPA_VEN.GRUPO_ICMS G, ZORPA_FIS.TIPO_ITEM_EFD T",
                    " WHERE T.ID_TIPO_ITEM_EFD(+) = F.ID_TIPO_ITEM_EFD",
                    "   AND G.SEQUENCIAL_GRUPO_ICMS(+) = F.SEQUENCIAL_GRUPO_ICMS",
                    "   AND L.SEQUENCIAL_LINHA(+) = F.SEQUENCIAL_LINHA", "   AND F.CODIGO_FAMILIA = :CODIGO_FAMILIA"});
    q.paramByName("CODIGO_FAMILIA").setValue(codigoFamilia);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    const auto v = [&q](const char* c) { return q.fieldByName(c).value(); };
    // Filled by position, so the order here must follow the members of Familia. All the values
    // have the same type, so the compiler would not notice two of them being swapped.
    return Familia{v("NOME"),           v("CODIGO_UNIDADE_MEDIDA"), v("CODIGO_ALMOXARIFADO"),
                   v("CODIGO_IDENTIFICACAO"), v("CODIGO_MARCA"),   v("CODIGO_TIPO_EFD"),
                   v("CODIGO_GRUPO_ICMS"),    v("CODIGO_LINHA"),   v("ESPECIE_VOLUME")};
}

// A group code is looked up only within the given family. An inactive group still comes back with
// its name and a false flag, while a missing one gives a default Grupo, so the name helps to tell
// the two apart.
DadosPesquisaProduto::Grupo DadosPesquisaProduto::grupo(const db::Value& familia, const db::Value& grupo)
{
    db::Query q(database_);
    q.sql().assign({"select /*PRG# 1733*/ nome, ativo from zorpa_mat.grupo g  ", " where codigo_familia = :familia ",
                    "   and codigo_grupo   = :grupo "});
    q.paramByName("familia").setValue(familia);
    q.paramByName("grupo").setValue(grupo);
    q.open();
    if (q.isEmpty())
        return {};
    // Only the value 1 counts as active, the same test that the edtGrupoProduto lookup puts into
    // its WHERE clause.
    return {q.fieldByName("NOME").value(), q.fieldByName("ATIVO").asInteger() == 1};
}

// Returns SQL text for embedding, so the material is written in as digits instead of being bound:
// 250 gives "E.CODIGO_MATERIAL = 250", and null gives 0. The result may name several warehouses,
// which is why it belongs after IN rather than after an equals sign.
std::string DadosPesquisaProduto::almoxarifadosDoEstoque(const db::Value& material)
{
    return "SELECT E.CODIGO_ALMOXARIFADO FROM ZORPA_MAT.ESTOQUE E WHERE E.CODIGO_MATERIAL = " + digitos(material);
}

} // namespace orbelan::products
