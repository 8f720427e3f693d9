/*
 * Holds the bar-code rules that need no database. One table of kinds drives both the check of a
 * code and the description shown for its kind. Joining the contract to the product code is
 * separate and leaves out the check digit.
 */
#include "products/bar_codes/CodigoBarras.h"

#include <algorithm>
#include <array>

namespace orbelan::products {

namespace {

struct PadraoGtin {
    const char* codigo;
    const char* descricao;
    int tamanho; // 0: any text
};

const std::array<PadraoGtin, 5> padroes{{
    {"8", "GTIN-08", 8},
    {"12", "GTIN-12", 12},
    {"13", "GTIN-13", 13},
    {"14", "GTIN-14", 14},
    {"UI", "Uso Interno", 0},
}};

const PadraoGtin& padraoDe(const QString& codigo)
{
    const auto it = std::find_if(padroes.begin(), padroes.end(),
                                 [&](const PadraoGtin& p) { return codigo == QLatin1String(p.codigo); });
    // An unknown kind falls back to the last entry, so "UI" must stay last: "99" is then treated
    // as internal use, with no length or digit check.
    return it != padroes.end() ? *it : padroes.back();
}

} // namespace

bool ApenasDigitos(const QString& texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString codigoBarrasSemDigito(const QString& contrato, long long codigoProduto)
{
    // Product 7 becomes "007" and 12345 stays "12345"; the last three characters are kept, so
    // contract 789123456 with product 12345 gives 789123456345.
    const QString codigo = QStringLiteral("%1").arg(codigoProduto, 3, 10, QLatin1Char('0'));
    return contrato + codigo.right(3);
}

std::optional<QString> recusaGtin(const QString& padrao, const QString& codigo)
{
    const PadraoGtin& p = padraoDe(padrao);
    if (p.tamanho == 0)
        return std::nullopt;
    const QString texto = codigo.trimmed();
    if (texto.size() != p.tamanho)
        return QStringLiteral("É necessario que o código de Barras tenha %1 caracteres para o padrão %2!")
            .arg(p.tamanho)
            .arg(QString::fromUtf8(p.descricao));
    if (!ApenasDigitos(texto))
        return QStringLiteral("Para padrão %1 é permitido somente números!").arg(QString::fromUtf8(p.descricao));
    return std::nullopt;
}

QString descricaoPadraoGtin(const QString& padrao)
{
    return QString::fromUtf8(padraoDe(padrao).descricao);
}

} // namespace orbelan::products
