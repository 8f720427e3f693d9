/*
 * Builds the SQL text of the free-criterion filter with plain functions that keep no state between
 * calls. A typed value becomes a literal in FormataValorFiltro, and the expression functions join
 * it to a quoted field name. The finished memo text goes through filterCriterion and the chosen
 * order through filterOrder; filterStatements then puts both around the list's statement. Comma
 * text is the form in which the order entries are stored and read back.
 */
#include "framework/FiltroGlobalText.h"

#include "framework/MarkerSort.h"
#include "platform/ui/Language.h"

#include <QDate>
#include <QRegularExpression>

namespace orbelan::framework {

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

bool isNumericType(db::FieldType type)
{
    using db::FieldType;
    return type == FieldType::Integer || type == FieldType::LargeInt || type == FieldType::Float ||
           type == FieldType::Bcd;
}

bool isDateType(db::FieldType type)
{
    return type == db::FieldType::Date || type == db::FieldType::DateTime;
}

// A plain number: digits with at most one decimal separator, comma or point.
std::optional<QString> plainNumber(const QString& typed)
{
    // Accepts "1,5", ".5" and "-3", and refuses "1.234,5", since two separators leave it open
    // which one is the decimal.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString text = typed.trimmed();
    if (!number.match(text).hasMatch())
        return std::nullopt;
    QString result = text;
    result.replace(QLatin1Char(','), QLatin1Char('.'));
    return result;
}

// An empty entry is quoted too, because otherwise a list holding a single empty entry would read
// back as no entry. Control characters count as blanks.
bool needsQuotes(const QString& entry)
{
    if (entry.isEmpty())
        return true;
    for (const QChar c : entry) {
        if (c.unicode() <= ' ' || c == QLatin1Char('"') || c == QLatin1Char(','))
            return true;
    }
    return false;
}

} // namespace

// Doubling keeps a quote inside the text from ending the literal: D'água becomes 'D''água'.
std::string sqlStringLiteral(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return "'" + utf8(doubled) + "'";
}

QString NumeroInvalido()
{
    static constexpr UserText numeroInvalido{"Número Inválido!\n\rUse somente dígitos e a vírgula decimal.",
                                             "¡Número inválido!\n\rUse solo dígitos y la coma decimal.",
                                             "Invalid number!\n\rUse only digits and the decimal comma or point."};
    return ui::localizedText(numeroInvalido);
}

FilterValue FormataValorFiltro(db::FieldType type, const QString& typed)
{
    // Text keeps its surrounding blanks, since they may be part of the value; dates and numbers
    // are trimmed.
    if (type == db::FieldType::String)
        return {sqlStringLiteral(typed), {}};
    if (isDateType(type)) {
        const QDate date = QDate::fromString(typed.trimmed(), QStringLiteral("d/M/yyyy"));
        if (!date.isValid())
            return {{}, kDataInvalida};
        // The date is written again from the parsed value, so 5/3/2024 becomes
        // TO_DATE('05/03/2024', 'DD-MM-YYYY'). Oracle accepts the slashes where the mask has
        // hyphens.
        return {"TO_DATE('" + utf8(date.toString(QStringLiteral("dd/MM/yyyy"))) + "', 'DD-MM-YYYY')", {}};
    }
    if (isNumericType(type)) {
        const auto number = plainNumber(typed);
        if (!number)
            return {{}, NumeroInvalido()};
        return {utf8(*number), {}};
    }
    return {utf8(typed), {}};
}

// The leading blank keeps the piece apart from text it is appended to. The value must already be a
// literal, as it is inserted unchanged.
std::string comparisonExpression(std::string_view field, const QString& op, const std::string& value)
{
    return " " + quotedName(field) + " " + utf8(op.trimmed()) + " " + value;
}

// For "ab" the patterns are 'ab%' with 1, '%ab' with 3 and '%ab%' with any other number. A % or _
// in the typed text keeps its wildcard meaning.
std::string likeExpression(std::string_view field, int opcao, const QString& typed)
{
    const QString v = typed.trimmed();
    QString pattern;
    switch (opcao) {
    case 1:
        pattern = v + QLatin1Char('%');
        break;
    case 3:
        pattern = QLatin1Char('%') + v;
        break;
    default:
        pattern = QLatin1Char('%') + v + QLatin1Char('%');
        break;
    }
    return " " + quotedName(field) + " like " + sqlStringLiteral(pattern);
}

// Both bounds belong to the period, and both must come in as finished literals.
std::string periodExpression(std::string_view field, const std::string& first, const std::string& last)
{
    return " " + quotedName(field) + " BETWEEN " + first + " AND " + last;
}

// The parentheses hold an OR inside either part together. With memo A = 1 or B = 2, the condition
// added later applies to the whole, not just to B = 2, because AND binds more tightly.
std::string filterCriterion(const QString& memo, const QString& extra)
{
    const std::string m = utf8(memo.trimmed());
    const std::string e = utf8(extra.trimmed());
    if (!m.empty() && !e.empty())
        return "(" + m + ") AND (" + e + ")";
    if (!m.empty())
        return "(" + m + ")";
    if (!e.empty())
        return "(" + e + ")";
    return {};
}

// The entries CODIGO and NOME desc give CODIGO,"NOME desc".
QString commaText(const QStringList& entries)
{
    QStringList parts;
    for (const QString& entry : entries) {
        if (!needsQuotes(entry)) {
            parts << entry;
            continue;
        }
        QString doubled = entry;
        doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        parts << QLatin1Char('"') + doubled + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(','));
}

// Reads what commaText writes, and a bit more: blanks also separate entries, so "a b" gives two.
// "a,,b" has an empty entry in the middle, while a comma at the very end adds none.
QStringList fromCommaText(const QString& text)
{
    QStringList entries;
    qsizetype i = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (i < n && text[i].unicode() <= ' ')
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString entry;
        if (text[i] == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    // Two quotes in a row stand for one quote inside the entry; a single one
                    // closes it. Without a closing quote the entry runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        entry += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry += text[i++];
            }
        } else {
            while (i < n && text[i].unicode() > ' ' && text[i] != QLatin1Char(','))
                entry += text[i++];
        }
        entries << entry;
        skipBlanks();
        if (i < n && text[i] == QLatin1Char(',')) {
            ++i;
            skipBlanks();
        }
    }
    return entries;
}

QString AjustaAspasDesc(QString text)
{
    static const QRegularExpression quotedDesc(QStringLiteral(" desc\""), QRegularExpression::CaseInsensitiveOption);
    // The text is matched anew after each change because the positions move. "NOME desc" in quotes
    // becomes "NOME" desc, which no longer matches, so the loop ends.
    for (auto match = quotedDesc.match(text); match.hasMatch(); match = quotedDesc.match(text)) {
        // Taken from the match so that the letter case is kept.
        const QString desc = match.captured().mid(1, 4);
        text.replace(match.capturedStart(), match.capturedLength(), QStringLiteral("\" ") + desc);
    }
    return text;
}

// The entries CODIGO and NOME desc end as CODIGO,"NOME" desc, ready to follow order by.
std::string filterOrder(const QStringList& entries)
{
    if (entries.isEmpty())
        return {};
    return utf8(AjustaAspasDesc(commaText(entries).trimmed()));
}

// Wrapping the list's statement as a subquery lets the criterion and the order name its result
// columns, whatever joins or conditions it has inside. The criterion must come parenthesised, as
// from filterCriterion, or an OR in it would escape the added 1 = 0 and the validation could
// return rows. The validation carries the order as well, so a bad order entry is refused along
// with a bad criterion.
FilterStatements filterStatements(std::string_view sqlMainTable, std::string_view criterion, std::string_view order)
{
    const std::string wrapped = "SELECT * FROM ( " + std::string(sqlMainTable) + ") X";
    const std::string orderPart =
        order.empty() ? std::string() : std::string(kClausulaOrderBy) + " order by " + std::string(order);
    FilterStatements statements;
    if (criterion.empty()) {
        statements.validation = wrapped + " where 1 = 0" + orderPart;
        statements.result = wrapped + orderPart;
    } else {
        statements.validation = wrapped + " where " + std::string(criterion) + " and 1 = 0" + orderPart;
        statements.result = wrapped + " where " + std::string(criterion) + orderPart;
    }
    return statements;
}

} // namespace orbelan::framework
