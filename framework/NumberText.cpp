#include "framework/NumberText.h"

#include <algorithm>
#include <cmath>

namespace orbelan::framework {

namespace {

// Adds one to a string of decimal digits.
QString incremented(QString digits)
{
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

QString grouped(const QString& integer, QChar separator)
{
    QString result;
    for (int i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0)
            result += separator;
        result += integer[i];
    }
    return result;
}

} // namespace

double readNumber(const QString& text, QChar decimalSeparator)
{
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

QString formatNumber(double value, int decimals, const QLocale& locale, bool groupThousands)
{
    // The shortest decimal text that reads back as this double: what the
    // user typed, not the binary approximation.
    const QString shortest = QLocale::c().toString(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    const qsizetype point = shortest.indexOf(u'.');
    QString integer = point < 0 ? shortest : shortest.left(point);
    QString fraction = point < 0 ? QString() : shortest.mid(point + 1);
    fraction = fraction.leftJustified(decimals + 1, u'0');
    QString digits = integer + fraction.left(decimals);
    if (fraction[decimals] >= u'5')
        digits = incremented(digits);
    integer = digits.left(digits.size() - decimals);
    fraction = digits.right(decimals);

    const bool zero = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == u'0'; });
    QString text = value < 0 && !zero ? QStringLiteral("-") : QString();
    text += groupThousands ? grouped(integer, locale.groupSeparator().front()) : integer;
    if (decimals > 0)
        text += locale.decimalPoint() + fraction;
    return text;
}

} // namespace orbelan::framework
