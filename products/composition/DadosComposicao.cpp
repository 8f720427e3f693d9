/*
 * Runs the Oracle statements behind the composition, similar-product, similar-pallet and
 * traceability lists: yes/no checks, a weight sum, product lookups and two direct writes. The
 * instance methods build a Consulta on the shared database, bind values by name and open or
 * execute it, so nothing is kept from one call to the next. The static methods run nothing: they
 * return statement text for a lookup, with the product's key written into it through
 * chaveNumerica, because that text has no bind parameters.
 */
#include "products/composition/DadosComposicao.h"

#include "products/shared/ConsultaProduto.h"

#include <QString>

namespace orbelan::products {

namespace {

// Opens the query and takes its first row, so the caller must have bound the parameter before. No
// row gives nullopt, which means "no such product". Both product lookups select the same three
// columns, and that is what lets them share this reader.
std::optional<DadosComposicao::Produto> produto(Consulta& c)
{
    db::Query& q = c.aberta();
    if (q.isEmpty())
        return std::nullopt;
    return DadosComposicao::Produto{q.fieldByName("SEQUENCIAL_PRODUTO").value(), q.fieldByName("CODIGO_PRODUTO").value(),
                                    q.fieldByName("DESCRICAO").value()};
}

} // namespace

// The first half of the UNION matches the warehouse set on the product's material, the second a
// warehouse with an ESTOQUE row for that material. A row from either half is enough. Only the
// existence of the ESTOQUE row is tested, not a quantity in it.
bool DadosComposicao::almoxarifadoDaComposicao(const db::Value& sequencialProduto, const db::Value& almoxarifado)
{
    Consulta c(database_,
               {"select /*PRG# 1737*/ a.Nome \"Descrição\", a.Codigo_Almoxarifado \"Código\"",
                "  from ZORPA_Mat.v_Almoxarifado a, zorpa_mat.material m, zorpa_ven.produto p",
                " where m.codigo_almoxarifado = a.codigo_almoxarifado", "   and m.codigo_material = p.codigo_material",
                "   and p.sequencial_produto = :sequencial_produto", "   and a.codigo_almoxarifado = :codigo_almoxarifado",
                "UNION", "select a.Nome \"Descrição\", a.Codigo_Almoxarifado \"Código\"",
                "  from ZORPA_MAT.ESTOQUE E, zorpa_mat.v_almoxarifado a, zorpa_ven.produto p",
                " where E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO", "   and e.codigo_material = p.codigo_material",
                "   and p.sequencial_produto = :sequencial_produto", "   and a.codigo_almoxarifado = :codigo_almoxarifado"});
    // The same two names stand in both halves of the UNION, so each is given once by name.
    return c.com("sequencial_produto", sequencialProduto).com("codigo_almoxarifado", almoxarifado).temLinha();
}

// Leaving one row out lets a caller add the value being edited without counting its saved value as
// well. With saved rows of 40 and 35, editing the second gives 40 here, whatever the user is now
// typing for it.
double DadosComposicao::somaPercentualPeso(const db::Value& sequencialProduto, const db::Value& almoxarifado,
                                           const db::Value& sequencialComposicao)
{
    Consulta c(database_, {"select /*PRG# 1737*/ SUM(nvl(c.percentual_peso,0)) percentual",
                           "  from zorpa_ven.composicao c, zorpa_mat.almoxarifado a",
                           " where c.codigo_almoxarifado = a.codigo_almoxarifado",
                           "   and c.sequencial_produto = :sequencial_produto",
                           "   and a.codigo_almoxarifado = :codigo_almoxarifado",
                           "   and c.sequencial_composicao <> :sequencial_composicao"});
    // In SQL a comparison with null is not true, so a null key would drop every row from the sum.
    // A row not yet saved therefore sends 0, which leaves the saved rows in as long as none has
    // the key 0.
    db::Query& q = c.com("sequencial_produto", sequencialProduto)
                       .com("codigo_almoxarifado", almoxarifado)
                       .com("sequencial_composicao", sequencialComposicao.isNull() ? db::Value(0.0) : sequencialComposicao)
                       .aberta();
    // A SUM without GROUP BY returns one row even when nothing matches, with a null in it. That
    // case reaches asFloat rather than the isEmpty branch.
    return q.isEmpty() ? 0 : q.field(0).asFloat();
}

// The code is parsed as text, trimmed and with a point as the decimal sign: " 120 " becomes 120,
// while "12A", "1,5" and an empty text give nullopt.
std::optional<DadosComposicao::Produto> DadosComposicao::produtoPorCodigo(const db::Value& codigo)
{
    Consulta c(database_, {"select /*PRG# 1737*/ p.sequencial_produto, p.codigo_produto, p.descricao",
                           "  from zorpa_ven.produto p", " where p.codigo_produto = :codigo_produto_filho"});
    // Only a number can be a product's code.
    bool numero = false;
    const double valor = QString::fromStdString(codigo.toString()).trimmed().toDouble(&numero);
    // Leaves before the query is opened, so text that is not a number never reaches the database.
    if (codigo.isNull() || !numero)
        return std::nullopt;
    // Bound as the parsed number and not as the typed text, so "0120" and "120" find the same
    // product.
    c.com("codigo_produto_filho", db::Value(valor));
    return produto(c);
}

// The key is bound as it comes. A null key equals no row and ends as nullopt.
std::optional<DadosComposicao::Produto> DadosComposicao::produtoPorSequencial(const db::Value& sequencial)
{
    Consulta c(database_, {"select /*PRG# 1737*/ p.sequencial_produto, p.codigo_produto, p.descricao",
                           "  from zorpa_ven.produto p", " where p.sequencial_produto = :sequencial_produto"});
    c.com("sequencial_produto", sequencial);
    return produto(c);
}

// The subquery inside NVL over DUAL gives exactly one row, 1 or 0, so the field is read without an
// isEmpty test. DISTINCT is needed: a product with two shipped items would otherwise return two
// rows where Oracle accepts one, and the statement would fail.
bool DadosComposicao::existePedidoExpedido(const db::Value& sequencialProduto, const db::Value& empresa)
{
    Consulta c(database_, {"SELECT /*PRG# 1737*/ NVL((SELECT DISTINCT 1",
                           "                           FROM zorpa_ven.item_pedido i, zorpa_ven.pedido p",
                           "                          WHERE i.sequencial_pedido = p.sequencial_pedido",
                           "                            AND i.expedido = 1",
                           "                            AND i.sequencial_produto = :sequencial_produto",
                           "                            AND p.codigo_empresa = :codigo_empresa), 0) PRODUTO_EXPEDIDO",
                           "  FROM DUAL"});
    return c.com("sequencial_produto", sequencialProduto).com("codigo_empresa", empresa).aberta().field(0).asInteger() != 0;
}

bool DadosComposicao::possuiComposicao(const db::Value& sequencialProduto)
{
    Consulta c(database_, {"select /*PRG# 1737*/ 1 from zorpa_ven.composicao c",
                           " where c.sequencial_produto = :sequencial_produto"});
    return c.com("sequencial_produto", sequencialProduto).temLinha();
}

// Looks for rows where the product is the owner of the group. Being listed as the
// produto_substituido of another product does not count.
bool DadosComposicao::possuiSimilares(const db::Value& sequencialProduto)
{
    Consulta c(database_, {"select /*PRG# 1737*/ 1 from zorpa_ven.grupo_produto g",
                           " where g.sequencial_produto = :sequencial_produto"});
    return c.com("sequencial_produto", sequencialProduto).temLinha();
}

// The insert takes the child's key from a select on its code, so code and key are resolved in the
// same statement. No transaction is opened or committed here; that stays with the code around the
// call.
void DadosComposicao::incluiSimilarPallet(const db::Value& sequencialProduto, const db::Value& codigoFilho)
{
    Consulta c(database_, {"insert /*PRG# 1737*/ into zorpa_ven.produto_similar_pallet",
                           "  (id_produto_similar_pallet, sequencial_produto, sequencial_produto_filho)",
                           "select zorpa_ven.sq_Produto_similar_pallet.nextval, :sequencial_produto, p.sequencial_produto",
                           "  from ZORPA_VEN.PRODUTO p", " where p.codigo_produto = :codigo_produto"});
    c.com("sequencial_produto", sequencialProduto).com("codigo_produto", codigoFilho).executa();
}

void DadosComposicao::excluiSimilarPallet(const db::Value& idSimilarPallet)
{
    Consulta c(database_, {"delete /*PRG# 1737*/ from zorpa_ven.produto_similar_pallet",
                           " where id_produto_similar_pallet = :id_produto_similar_pallet"});
    c.com("id_produto_similar_pallet", idSimilarPallet).executa();
}

// The product itself is left out, so it is not offered as its own component.
std::string DadosComposicao::pesquisaComponente(const db::Value& sequencialProduto)
{
    return "SELECT /*PRG# 1836*/ Codigo_produto \"Código\", descricao \"Descrição\" FROM ZORPA_ven.produto "
           "WHERE sequencial_produto <> " +
           chaveNumerica(sequencialProduto);
}

// Uses the same two sources as almoxarifadoDaComposicao, so a warehouse offered here passes that
// check. Change the joins in both places together.
std::string DadosComposicao::pesquisaAlmoxarifado(const db::Value& sequencialProduto)
{
    const std::string produto = chaveNumerica(sequencialProduto);
    // The "--" remarks inside the text run to the end of their line, so the line breaks after them
    // must stay. Without them the WHERE that follows would become part of the remark.
    return "SELECT a.Codigo_Almoxarifado \"Código\", a.Nome \"Descrição\"\n"
           "  FROM ZORPA_Mat.v_Almoxarifado a, ZORPA_mat.material m, ZORPA_ven.produto p --almoxarifado padrão \n"
           " WHERE m.codigo_almoxarifado = a.codigo_almoxarifado AND m.codigo_material = p.codigo_material\n"
           "   AND p.sequencial_produto = " +
           produto +
           "\nUNION\n"
           "SELECT a.Codigo_Almoxarifado \"Código\", a.Nome \"Descrição\"\n"
           "  FROM ZORPA_MAT.ESTOQUE E, ZORPA_mat.v_almoxarifado a, ZORPA_ven.produto p --Depósitos\n"
           " WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND e.codigo_material = p.codigo_material\n"
           "   AND p.sequencial_produto = " +
           produto + "\n";
}

// The key is used twice: to hide products already registered as substitutes of this one, and to
// hide the product itself. The first column is the product's key here, not its code as in the
// other lookups.
std::string DadosComposicao::pesquisaSimilar(const db::Value& sequencialProduto)
{
    const std::string produto = chaveNumerica(sequencialProduto);
    return "SELECT /*PRG# 1737*/ p.sequencial_produto \"Sequencial\", p.descricao \"Descrição\", p.codigo_produto "
           "\"Código\" FROM zorpa_ven.produto p WHERE NOT EXISTS (SELECT 1 FROM zorpa_ven.grupo_produto g "
           "WHERE g.produto_substituido = p.sequencial_produto AND g.sequencial_produto = " +
           produto + ") AND p.sequencial_produto <> " + produto;
}

// Returns the code first, which is the form incluiSimilarPallet takes. Products already paired
// with this one are hidden, and so is the product itself.
std::string DadosComposicao::pesquisaSimilarPallet(const db::Value& sequencialProduto)
{
    const std::string produto = chaveNumerica(sequencialProduto);
    return "SELECT /*PRG# 1737*/ p.codigo_produto \"Código\", p.descricao \"Produto\" FROM ZORPA_ven.produto p "
           "WHERE NOT EXISTS (SELECT 1 FROM zorpa_ven.produto_similar_pallet s "
           "WHERE s.sequencial_produto_filho = p.sequencial_produto AND s.sequencial_produto = " +
           produto + ") AND p.sequencial_produto <> " + produto;
}

// NOT IN depends on sequencial_produto_filho being filled: a single null among the product's rows
// would make the condition true for no product and empty the list.
std::string DadosComposicao::pesquisaRastreabilidade(const db::Value& sequencialProduto)
{
    return "SELECT /*PRG #7877 */ p.codigo_produto \"Código\", p.descricao \"Descrição\" FROM zorpa_ven.produto p "
           "WHERE p.sequencial_produto NOT IN (SELECT r.sequencial_produto_filho FROM "
           "zorpa_ven.composicao_rastreabilidade r WHERE r.sequencial_produto = " +
           chaveNumerica(sequencialProduto) + ") ORDER BY p.descricao";
}

} // namespace orbelan::products
