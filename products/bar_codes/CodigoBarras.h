#pragma once

#include <QString>

#include <optional>

namespace orbelan::products {

// True when every character of `texto` is a decimal digit ('0' to '9');
// an empty text passes.
bool ApenasDigitos(const QString& texto);

// The main bar code without its check digit: the contract followed by the
// last three digits of the product code written with at least three digits.
QString codigoBarrasSemDigito(const QString& contrato, long long codigoProduto);

// The refusal of a GTIN row of kind `padrao` with code `codigo` (trimmed
// first): the length the kind requires, then digits only; none for the
// internal-use kind.
std::optional<QString> recusaGtin(const QString& padrao, const QString& codigo);

// The description the GTIN row editor's list gives a kind ("GTIN-08", ...
// "Uso Interno").
QString descricaoPadraoGtin(const QString& padrao);

} // namespace orbelan::products
