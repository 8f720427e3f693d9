/*
 * Writes numbers through display formats by working on their decimal digits as text. formatFloat()
 * rounds by the first section and only then picks the section for the sign or zero, so a value
 * that rounds to zero counts as zero. parseSection() turns the section into surrounding characters
 * and digit limits, and applySection() fits the digits into them with the session's separators.
 * Only the general format goes through double.
 */
#include "platform/ui/DisplayFormat.h"

#include "platform/db/Query.h"
#include "platform/ui/Language.h"

#include <QStringList>

#include <algorithm>

namespace orbelan::ui {

namespace {

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

bool isDigitCharacter(QChar c)
{
    return isPlaceholder(c) || c == QLatin1Char(',') || c == QLatin1Char('.');
}

struct Section {
    QString prefix;
    QString suffix;
    bool hasDigits = false;
    bool grouping = false;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
};

// Splits a section at its first and last digit characters. "#,##0.00 %" gives no prefix, the
// suffix " %", grouping, at least one integer digit and exactly two decimals.
Section parseSection(const QString& text)
{
    Section parsed;
    qsizetype first = 0;
    while (first < text.size() && !isDigitCharacter(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && !isDigitCharacter(text[last - 1]))
        --last;
    parsed.prefix = text.left(first);
    parsed.suffix = text.mid(last);
    const QString digits = text.mid(first, last - first);
    parsed.hasDigits = std::any_of(digits.begin(), digits.end(), isPlaceholder);

    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? digits : digits.left(point);
    const QString decimalPart = point < 0 ? QString() : digits.mid(point + 1);
    parsed.grouping = integerPart.contains(QLatin1Char(','));
    const qsizetype firstZero = integerPart.indexOf(QLatin1Char('0'));
    if (firstZero >= 0) {
        // From the first 0 onwards each placeholder is a required digit, even a '#': "##0" needs
        // one, "#0#" two and "0##" three.
        for (qsizetype i = firstZero; i < integerPart.size(); ++i)
            parsed.minimumIntegerDigits += isPlaceholder(integerPart[i]);
    }
    int placeholders = 0;
    for (QChar c : decimalPart) {
        if (!isPlaceholder(c))
            continue;
        ++placeholders;
        // Ends as the position of the last 0: "0.0#" shows one to two decimals, "0.0#0" always
        // three.
        if (c == QLatin1Char('0'))
            parsed.minimumDecimals = placeholders;
    }
    parsed.maximumDecimals = placeholders;
    return parsed;
}

QString grouped(const QString& integerDigits, const QString& separator)
{
    QString result;
    const qsizetype size = integerDigits.size();
    for (qsizetype i = 0; i < size; ++i) {
        // A separator goes wherever a multiple of three digits remains: in 1234567 before the 2
        // and the 5.
        if (i > 0 && (size - i) % 3 == 0)
            result += separator;
        result += integerDigits[i];
    }
    return result;
}

// The rounded value's digits through the section; `withSign` puts a '-'
// before a negative value's digits.
QString applySection(const Section& section, const db::Decimal& rounded, bool withSign)
{
    if (!section.hasDigits)
        return section.prefix + section.suffix;
    QString integerDigits = QString::fromStdString(rounded.integerDigits());
    QString decimalDigits = QString::fromStdString(rounded.decimalDigits());
    if (decimalDigits.size() < section.minimumDecimals)
        decimalDigits.append(QString(section.minimumDecimals - decimalDigits.size(), QLatin1Char('0')));
    // Under "#.00" an integer part "0" is removed whole, so a half reads ",50" with a decimal
    // comma.
    while (integerDigits.size() > section.minimumIntegerDigits && integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    // Padding comes before grouping, so the added zeros are grouped too: 7 under "0,000" becomes
    // "0007", then "0.007" with a point as group separator.
    if (integerDigits.size() < section.minimumIntegerDigits)
        integerDigits.prepend(QString(section.minimumIntegerDigits - integerDigits.size(), QLatin1Char('0')));

    const QLocale locale = sessionLocale();
    QString text = section.prefix;
    if (withSign && rounded.isNegative())
        text += QLatin1Char('-');
    text += section.grouping ? grouped(integerDigits, locale.groupSeparator()) : integerDigits;
    if (!decimalDigits.isEmpty())
        text += locale.decimalPoint() + decimalDigits;
    return text + section.suffix;
}

} // namespace

QString generalNumberText(double value)
{
    // QString::number() writes a point whatever the locale, so the replacement finds it. Very
    // large or small values come out with an exponent.
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), sessionLocale().decimalPoint());
}

QString formatFloat(const QString& format, const db::Decimal& value)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    // split() returns at least one part, even for an empty format, so index 0 exists.
    const QString& positive = sections[0];
    if (positive.isEmpty() && sections.size() == 1)
        return generalNumberText(value.toDouble());

    const Section first = parseSection(positive);
    // This rounding chooses the section: 0.004 under "0.00;(0.00);nil" becomes zero and shows
    // "nil".
    const db::Decimal rounded = value.roundedTo(first.maximumDecimals);
    QString chosen = positive;
    bool withSign = true;
    if (rounded.isZero() && sections.size() > 2 && !sections[2].isEmpty()) {
        chosen = sections[2];
    } else if (rounded.isNegative() && sections.size() > 1 && !sections[1].isEmpty()) {
        chosen = sections[1];
        // A negative section brings its own marks, such as brackets, so no '-' is added.
        withSign = false;
    }
    // Reached when the first section is empty but others follow: ";; " shows 5 in the general
    // format and 0 as a space.
    if (chosen.isEmpty())
        return generalNumberText(value.toDouble());
    const Section section = chosen == positive ? first : parseSection(chosen);
    // Rounds the original value again, because the chosen section may have fewer decimals. Under
    // "0.00;-0.0", -1.246 gives 1.2; rounding the earlier -1.25 would give 1.3.
    return applySection(section, value.roundedTo(section.maximumDecimals), withSign);
}

QString formatFloat(const QString& format, double value)
{
    return formatFloat(format, db::Decimal::fromDouble(value));
}

void setDisplayFormats(db::Query& query, const DisplayFormats& formats)
{
    for (const auto& [name, format] : formats) {
        if (db::Field* field = query.findField(name))
            field->setDisplayFormat(std::string(format));
    }
}

} // namespace orbelan::ui
