/*
 * Turns stored values into the text that the forms place: masked numbers, dates, tax documents and
 * cut or split lines. The masked helpers all pass through formatNumber, so rounding and separators
 * are settled in one place. The line helpers return lists that a form puts on consecutive lines.
 */
#include "entry_note_printing/PrintFormats.h"

#include "frame/StringUtilities.h"
#include "platform/ui/DisplayFormat.h"

#include <QRegularExpression>

namespace orbelan::entry_note_printing {

QString formatNumber(const QString& mask, const db::Decimal& value)
{
    return ui::formatFloat(mask, value);
}

QString aligned(const QString& mask, const db::Decimal& value, int width)
{
    return frame::AlinhaDireita(formatNumber(mask, value), width);
}

QString moneyAligned(const db::Decimal& value, int width)
{
    return aligned(MoneyMask, value, width);
}

QString PreencheEsquerda(const QString& text, int width)
{
    // qMax keeps the blank count from going negative: 12 characters at width 10 get no blanks and
    // stay whole.
    return QString(qMax<qsizetype>(0, width - text.size()), QLatin1Char(' ')) + text;
}

QString numberText(const db::Decimal& value)
{
    return ui::formatFloat(QString(), value);
}

QString lastSixText(double number)
{
    return numberText(db::Decimal::fromDouble(number)).right(6);
}

QString noteNumberText(double number)
{
    return formatNumber(NoteNumberMask, db::Decimal::fromDouble(number));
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
    // mid past the end gives an empty string, so the separators stay even for short input: 12345
    // prints as 123.45.-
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
    // The list has count entries whatever the text's length, and text past count * width is
    // dropped: three pieces of 60 lose everything from the 181st character.
    for (int i = 0; i < count; ++i)
        pieces.append(text.mid(i * width, width));
    return pieces;
}

QStringList fixedLines(const QString& text, int width)
{
    QStringList pieces = chunks(text, width);
    // last() needs a non-empty list, which the default count of 3 guarantees.
    pieces.last() = pieces.last().trimmed();
    return pieces;
}

QStringList storedLines(const QString& text)
{
    // CR LF stands first in the alternation so that the pair is one break; otherwise it would
    // leave an empty line between its two characters.
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n|\\r"));
    return text.split(lineBreak);
}

} // namespace orbelan::entry_note_printing
