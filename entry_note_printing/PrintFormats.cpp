#include "entry_note_printing/PrintFormats.h"

#include "frame/StringUtilities.h"

namespace orbelan::entry_note_printing {

namespace {

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#');
}

bool isDigitMaskCharacter(QChar c)
{
    return isPlaceholder(c) || c == QLatin1Char(',') || c == QLatin1Char('.');
}

struct DigitMask {
    QString prefix;
    QString suffix;
    bool grouping = false;
    int minimumIntegerDigits = 0;
    int minimumDecimals = 0;
    int maximumDecimals = 0;
};

DigitMask parseMask(const QString& mask)
{
    DigitMask parsed;
    qsizetype first = 0;
    while (first < mask.size() && !isDigitMaskCharacter(mask[first]))
        ++first;
    qsizetype last = mask.size();
    while (last > first && !isDigitMaskCharacter(mask[last - 1]))
        --last;
    parsed.prefix = mask.left(first);
    parsed.suffix = mask.mid(last);
    const QString digits = mask.mid(first, last - first);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? digits : digits.left(point);
    const QString decimalPart = point < 0 ? QString() : digits.mid(point + 1);

    parsed.grouping = integerPart.contains(QLatin1Char(','));
    const qsizetype firstZero = integerPart.indexOf(QLatin1Char('0'));
    if (firstZero >= 0) {
        for (qsizetype i = firstZero; i < integerPart.size(); ++i)
            parsed.minimumIntegerDigits += isPlaceholder(integerPart[i]);
    }
    int placeholders = 0;
    for (QChar c : decimalPart) {
        if (!isPlaceholder(c))
            continue;
        ++placeholders;
        if (c == QLatin1Char('0'))
            parsed.minimumDecimals = placeholders;
    }
    parsed.maximumDecimals = placeholders;
    return parsed;
}

QString grouped(const QString& integerDigits)
{
    QString result;
    const qsizetype size = integerDigits.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (i > 0 && (size - i) % 3 == 0)
            result += QLatin1Char('.');
        result += integerDigits[i];
    }
    return result;
}

} // namespace

QString formatNumber(const QString& mask, const db::Decimal& value)
{
    const DigitMask parsed = parseMask(mask);
    const db::Decimal rounded = value.roundedTo(parsed.maximumDecimals);
    QString integerDigits = QString::fromStdString(rounded.integerDigits());
    QString decimalDigits = QString::fromStdString(rounded.decimalDigits());

    if (decimalDigits.size() < parsed.minimumDecimals)
        decimalDigits.append(QString(parsed.minimumDecimals - decimalDigits.size(), QLatin1Char('0')));
    while (integerDigits.size() > parsed.minimumIntegerDigits && integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    if (integerDigits.size() < parsed.minimumIntegerDigits)
        integerDigits.prepend(QString(parsed.minimumIntegerDigits - integerDigits.size(), QLatin1Char('0')));

    QString text = parsed.prefix;
    if (rounded.isNegative())
        text += QLatin1Char('-');
    text += parsed.grouping ? grouped(integerDigits) : integerDigits;
    if (!decimalDigits.isEmpty())
        text += QLatin1Char(',') + decimalDigits;
    return text + parsed.suffix;
}

QString formatNumber(const QString& mask, double value)
{
    return formatNumber(mask, db::Decimal::fromDouble(value));
}

QString moneyAligned(const db::Decimal& value, int width)
{
    return frame::AlinhaDireita(formatNumber(MoneyMask, value), width);
}

QString moneyAligned(double value, int width)
{
    return moneyAligned(db::Decimal::fromDouble(value), width);
}

QString PreencheEsquerda(const QString& text, int width)
{
    return QString(qMax<qsizetype>(0, width - text.size()), QLatin1Char(' ')) + text;
}

QString numberText(double value)
{
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return QString();
    const QString date = value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.time() == QTime(0, 0) ? date : date + value.toString(QStringLiteral(" hh:mm:ss"));
}

QString documentText(const QString& cpfOrCnpj)
{
    QString digits;
    for (QChar c : cpfOrCnpj) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    }
    if (digits.isEmpty())
        return QString();
    if (digits.size() > 11)
        return digits.mid(0, 2) + '.' + digits.mid(2, 3) + '.' + digits.mid(5, 3) + '/' + digits.mid(8, 4) + '-'
            + digits.mid(12, 2);
    return digits.mid(0, 3) + '.' + digits.mid(3, 3) + '.' + digits.mid(6, 3) + '-' + digits.mid(9, 2);
}

QString textOnOneLine(QString text)
{
    for (QChar& c : text) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return text;
}

QStringList chunks(const QString& text, int width, int count)
{
    QStringList pieces;
    for (int i = 0; i < count; ++i)
        pieces.append(text.mid(i * width, width));
    return pieces;
}

} // namespace orbelan::entry_note_printing
