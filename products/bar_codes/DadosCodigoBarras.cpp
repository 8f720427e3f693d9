/*
 * Reads what the bar codes need from the database. Generating a main bar code finds the contract
 * for the product, adds the product's digits and asks the database for the check digit. The
 * methods use their own local queries and share only the database reference, which must outlive
 * the object.
 */
#include "products/bar_codes/DadosCodigoBarras.h"

#include "platform/db/Query.h"
#include "products/bar_codes/CodigoBarras.h"

#include <cmath>

namespace orbelan::products {

std::optional<QString> DadosCodigoBarras::contrato(const db::Value& codigoProduto)
{
    db::Query q(database_);
    q.sql().assign({"SELECT /*PRG# 1737*/ * FROM ZORPA_MAT.EAN_HOMOLOGADO EH",
                    " WHERE EH.FAIXA_PRODUTO_INICIAL <= :CODIGO_PRODUTO",
                    "   AND EH.FAIXA_PRODUTO_FINAL   >= :CODIGO_PRODUTO",
                    " ORDER BY EH.ID_EAN_HOMOLOGADO"});
    q.paramByName("CODIGO_PRODUTO").setValue(codigoProduto);
    q.open();
    if (q.isEmpty())
        return std::nullopt;
    // Only the first row is read, so the ORDER BY settles which contract wins. Both ends of a
    // range belong to it.
    return QString::fromStdString(q.fieldByName("CONTRATO").asString());
}

QString DadosCodigoBarras::RetornaDigitoCodigoBarras(int tipo, const QString& codigo)
{
    db::Query q(database_);
    q.sql().assign({" SELECT /*PRG# 1737*/ ZORPA.GERA_DIGITO_BARCODE(:P_TIPO, :P_BARCODE) DIGITO FROM DUAL"});
    q.paramByName("P_TIPO").setInteger(tipo);
    q.paramByName("P_BARCODE").setText(codigo.toStdString());
    q.open();
    return QString::fromStdString(q.fieldByName("DIGITO").asString());
}

std::optional<QString> DadosCodigoBarras::geraCodigoBarras(const db::Value& codigoProduto)
{
    const auto prefixo = contrato(codigoProduto);
    if (!prefixo)
        return std::nullopt;
    // Rounding guards against a float that falls just short of a whole number: 122.9999999 gives
    // 123, where a cast would give 122.
    const QString semDigito = codigoBarrasSemDigito(*prefixo, std::llround(codigoProduto.toFloat()));
    // A full GTIN-13 needs a contract of nine characters: 9 + 3 product digits + 1 check digit =
    // 13.
    return semDigito + RetornaDigitoCodigoBarras(13, semDigito);
}

bool DadosCodigoBarras::eanExiste(const db::Value& codigoEan, const db::Value& empresa)
{
    db::Query q(database_);
    // In SQL a comparison with null is never true, so a null code or company finds no row and the
    // answer is false.
    q.sql().assign({"SELECT 1 FROM ZORPA_VEN.PRODUTO_EAN P ", "WHERE P.CODIGO_EAN = :CODIGO_EAN",
                    "AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
    q.paramByName("CODIGO_EAN").setValue(codigoEan);
    q.paramByName("CODIGO_EMPRESA").setValue(empresa);
    q.open();
    return !q.isEmpty();
}

std::string DadosCodigoBarras::pesquisaEmpresa()
{
    return "SELECT codigo_empresa \"Codigo\", razao_social \"Razão social\" FROM ZORPA_fis.empresa";
}

std::vector<std::string> DadosCodigoBarras::padroes()
{
    // These codes and descriptions repeat the table in CodigoBarras.cpp, which checks the kind
    // chosen here; change both together.
    return {"SELECT CODIGO, DESCRICAO FROM (",
            "  SELECT '8' CODIGO, 'GTIN-08' DESCRICAO FROM DUAL",
            "  UNION ALL SELECT '12', 'GTIN-12' FROM DUAL",
            "  UNION ALL SELECT '13', 'GTIN-13' FROM DUAL",
            "  UNION ALL SELECT '14', 'GTIN-14' FROM DUAL",
            "  UNION ALL SELECT 'UI', 'Uso Interno' FROM DUAL) P",
            " ORDER BY DESCRICAO"};
}

} // namespace orbelan::products
