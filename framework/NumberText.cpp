/*
 * Converts between numbers and their text for a locale. Reading is lenient and skips what it
 * cannot use; writing rounds in decimal, then joins sign, integer digits and padded decimals.
 */
#include "framework/NumberText.h"

namespace orbelan::framework {

namespace {

QString grouped(const QString& integer, QChar separator)
{
    QString result;
    for (int i = 0; i < integer.size(); ++i) {
        // Counts the digits still to come: in "1234567" separators go in before the 2 and the 5.
        // The test on i keeps "123456" from starting with one.
        if (i > 0 && (integer.size() - i) % 3 == 0)
            result += separator;
        result += integer[i];
    }
    return result;
}

} // namespace

double readNumber(const QString& text, QChar decimalSeparator)
{
    // The leading zero lets an empty text read as 0 and ",5" as 0.5.
    QString number = QStringLiteral("0");
    bool separatorSeen = false;
    for (const QChar c : text) {
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            number += u'.';
            separatorSeen = true;
        }
    }
    const double value = number.toDouble();
    return text.startsWith(u'-') && value != 0 ? -value : value;
}

QString formatNumber(const db::Decimal& value, int decimals, const QLocale& locale, bool groupThousands)
{
    // Rounding before the split lets a carry reach the integer part: 9.999 at two decimals gives
    // 10 and 00.
    const db::Decimal rounded = value.roundedTo(decimals);
    const QString integer = QString::fromStdString(rounded.integerDigits());
    QString text = rounded.isNegative() ? QStringLiteral("-") : QString();
    text += groupThousands ? grouped(integer, locale.groupSeparator().front()) : integer;
    if (decimals > 0)
        text += locale.decimalPoint() + QString::fromStdString(rounded.decimalDigits()).leftJustified(decimals, u'0');
    return text;
}

QString formatNumber(double value, int decimals, const QLocale& locale, bool groupThousands)
{
    return formatNumber(db::Decimal::fromDouble(value), decimals, locale, groupThousands);
}

} // namespace orbelan::framework
