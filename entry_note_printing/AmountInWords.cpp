/*
 * Spells a positive amount of money in Portuguese words and cuts the text into pieces for
 * printing. amountInWords() turns the amount into a whole number of centavos and splits it into
 * reais and centavos. integerWords() then walks the scales from billions down to units, and
 * groupWords() spells each group of up to three digits. No state is kept between calls.
 */
#include "entry_note_printing/AmountInWords.h"

#include "entry_note_printing/PrintFormats.h"
#include "frame/StringUtilities.h"

#include <QStringList>

#include <array>

namespace orbelan::entry_note_printing {

namespace {

// Indexed by digit. groupWords() never reads entry 0 of Units and Hundreds, nor entries 0 and 1 of
// Tens.
const std::array<const char*, 10> Units = {"", "um", "dois", "três", "quatro", "cinco", "seis", "sete", "oito", "nove"};
const std::array<const char*, 10> Teens = {"dez", "onze", "doze", "treze", "quatorze",
                                           "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
const std::array<const char*, 10> Tens = {"", "", "vinte", "trinta", "quarenta",
                                          "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
const std::array<const char*, 10> Hundreds = {"", "cento", "duzentos", "trezentos", "quatrocentos",
                                              "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// 1 to 999.
QString groupWords(int n)
{
    // Only an exact hundred is "cem"; 101 goes on below and becomes "cento e um".
    if (n == 100)
        return QStringLiteral("cem");
    QStringList parts;
    if (n >= 100)
        parts.append(QString::fromUtf8(Hundreds[n / 100]));
    const int belowHundred = n % 100;
    // Ten to nineteen are single words, so no unit may follow: 215 gives "duzentos e quinze",
    // while 342 gives "trezentos e quarenta e dois".
    if (belowHundred >= 10 && belowHundred < 20) {
        parts.append(QString::fromUtf8(Teens[belowHundred - 10]));
    } else {
        if (belowHundred >= 20)
            parts.append(QString::fromUtf8(Tens[belowHundred / 10]));
        if (belowHundred % 10)
            parts.append(QString::fromUtf8(Units[belowHundred % 10]));
    }
    return parts.join(QStringLiteral(" e "));
}

struct Scale {
    long long size;
    const char* one;
    const char* many;
};

// Must run from largest to smallest and end with 1, as integerWords() writes the groups in this
// order.
const std::array<Scale, 4> Scales = {{{1000000000LL, "bilhão", "bilhões"},
                                      {1000000LL, "milhão", "milhões"},
                                      {1000LL, "mil", "mil"},
                                      {1LL, "", ""}}};

QString integerWords(long long n)
{
    QString text;
    bool first = true;
    for (const Scale& scale : Scales) {
        // Picks the three digits of this scale: for 1234000 the thousands group is 1234 % 1000 =
        // 234.
        const int group = static_cast<int>(n / scale.size % 1000);
        if (group == 0)
            continue;
        // True when only zeros follow this group. In 1234000 the group 234 is last but not a round
        // hundred, so it takes a comma; in 2000015 the last group is 15 and gives "dois milhões e
        // quinze".
        const bool last = n % scale.size == 0;
        if (!first)
            text += (last && (group < 100 || group % 100 == 0)) ? QStringLiteral(" e ") : QStringLiteral(", ");
        first = false;
        text += groupWords(group);
        const char* name = group == 1 ? scale.one : scale.many;
        if (*name)
            text += QLatin1Char(' ') + QString::fromUtf8(name);
    }
    return text;
}

} // namespace

QString amountInWords(const db::Decimal& amount)
{
    if (amount <= db::Decimal())
        return QString();
    // Dropping the decimal comma leaves the amount in centavos: 12.50 becomes "12,50", then 1250,
    // which splits into 12 reais and 50 centavos.
    const QString cents = formatNumber(QStringLiteral("0.00"), amount).remove(QLatin1Char(','));
    const long long total = cents.toLongLong();
    const long long reais = total / 100;
    const int centavos = static_cast<int>(total % 100);
    // A positive amount can still round to zero, such as 0.004. The upper limit keeps the billions
    // group within the 999 that groupWords() can spell.
    if (total == 0 || reais >= 1000000000000LL)
        return QString();

    QStringList parts;
    if (reais > 0) {
        // 2000000 gives "dois milhões de reais", but 2000001 gives "dois milhões e um reais".
        const bool wholeMillions = reais >= 1000000 && reais % 1000000 == 0;
        parts.append(integerWords(reais) + (reais == 1 ? QStringLiteral(" real")
                                            : wholeMillions ? QStringLiteral(" de reais")
                                                            : QStringLiteral(" reais")));
    }
    if (centavos > 0)
        parts.append(groupWords(centavos) + (centavos == 1 ? QStringLiteral(" centavo") : QStringLiteral(" centavos")));
    return parts.join(QStringLiteral(" e "));
}

QStringList amountInWordsChunks(const db::Decimal& amount)
{
    // The text is cut before accents are removed, so the cuts are counted on the accented
    // capitals.
    QStringList pieces = chunks(amountInWords(amount).toUpper(), 80);
    for (QString& piece : pieces)
        piece = frame::TiraAcentos(piece);
    return pieces;
}

} // namespace orbelan::entry_note_printing
