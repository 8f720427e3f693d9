/*
 * Builds and edits the SQL text of the lookups. wrappedLookupLines lays down a statement with two
 * marker lines; replaceSearchCondition and replaceLookupOrder later find those markers and swap
 * only the part each one governs, so search and order can change independently. searchCondition
 * makes the line that goes between the markers, together with the value to bind. columnSortedText
 * does without markers and splits a plain statement at its keywords.
 */
#include "framework/LookupSql.h"

#include "framework/MarkerSort.h"
#include "platform/db/SqlLines.h"

#include <algorithm>
#include <stdexcept>

namespace orbelan::framework {

namespace {

constexpr std::string_view kBlanks = " \t\r\n";

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return std::string(text.substr(first, last - first + 1));
}

// Changes only A to Z and keeps the length, so a position found in the result is valid in the
// original text as well.
std::string asciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// Index of the last line containing `marker`; npos when none.
std::size_t lastLineWith(const db::SqlLines& lines, std::string_view marker)
{
    // Searches backwards because the caller's statement comes first and may contain the same
    // marker; the wrapper's own is the last.
    for (std::size_t i = lines.size(); i-- > 0;)
        if (lines[i].find(marker) != std::string::npos)
            return i;
    return std::string::npos;
}

std::size_t requiredLine(const db::SqlLines& lines, std::string_view marker)
{
    const auto line = lastLineWith(lines, marker);
    if (line == std::string::npos)
        throw std::logic_error("lookup statement without the line " + std::string(marker));
    return line;
}

// The text of `sql` in [from, to), clamped, without surrounding blanks.
std::string piece(std::string_view sql, std::size_t from, std::size_t to)
{
    // Callers pass npos for "to the end". A start beyond the text, as when a keyword ends the
    // statement, gives an empty piece instead of an exception from substr.
    to = std::min(to, sql.size());
    return from < to ? trimmed(sql.substr(from, to - from)) : std::string();
}

} // namespace

// For " abc ", "Contendo" gives LIKE :ValorPesquisa with "%abc%" bound, and "<=" gives <=
// :ValorPesquisa with "abc". The words are matched exactly, and any other word enters the
// statement as it stands, so it must be a valid SQL operator.
Comparison lookupComparison(std::string_view operatorWord, std::string_view value)
{
    const std::string v = trimmed(value);
    const std::string like = std::string("LIKE :") + kSearchParam;
    if (operatorWord == "Contendo")
        return {like, "%" + v + "%"};
    if (operatorWord == "Iniciado")
        return {like, v + "%"};
    if (operatorWord == "Finalizado")
        return {like, "%" + v};
    return {std::string(operatorWord) + " :" + kSearchParam, v};
}

SearchCondition searchCondition(std::string_view fieldName, LetterCase letterCase, std::string_view operatorWord,
                                const QString& typed)
{
    const std::string column = quotedName(fieldName);
    std::string expression;
    QString value;
    // Column and value must be folded the same way, or the comparison would miss rows that differ
    // only in case.
    switch (letterCase) {
    case LetterCase::Upper:
        expression = "Upper(" + column + ")";
        value = typed.toUpper();
        break;
    case LetterCase::Lower:
        expression = "Lower(" + column + ")";
        value = typed.toLower();
        break;
    case LetterCase::Identical:
        expression = column;
        value = typed;
        break;
    }
    const Comparison comparison = lookupComparison(operatorWord, value.toStdString());
    return {"WHERE " + expression + " " + comparison.text, comparison.value};
}

std::vector<std::string> wrappedLookupLines(std::string_view sql, std::string_view orderField)
{
    // The inline view keeps the caller's own WHERE inside the parentheses, so a search condition
    // can follow without being merged into it.
    std::vector<std::string> lines{"SELECT * FROM (", std::string(sql), ")", std::string(kClausulaWhere),
                                   std::string(kClausulaOrderBy)};
    const std::string order = trimmed(orderField);
    if (!order.empty())
        lines.push_back("ORDER BY " + quotedName(order));
    return lines;
}

void replaceSearchCondition(db::SqlLines& lines, const std::string& conditionLine)
{
    // Both markers are looked up before the first change, so a missing one throws with the lines
    // still intact.
    const std::size_t where = requiredLine(lines, kClausulaWhere);
    const std::size_t order = requiredLine(lines, kClausulaOrderBy);
    // Each removal moves the next line up, hence the fixed index. With markers at 3 and 5, two
    // removals bring the order marker to 3, and the two inserts push it back to 5.
    for (std::size_t i = where; i < order; ++i)
        lines.remove(where);
    lines.insert(where, std::string(kClausulaWhere));
    lines.insert(where + 1, conditionLine);
}

void replaceLookupOrder(db::SqlLines& lines, std::string_view fieldName)
{
    const std::size_t order = requiredLine(lines, kClausulaOrderBy);
    while (lines.size() > order)
        lines.remove(order);
    // The marker was removed with the old order and must return, or the next call would throw.
    lines.add(std::string(kClausulaOrderBy));
    lines.add("ORDER BY " + quotedName(fieldName));
}

std::string columnSortedText(std::string_view sql, std::string_view fieldName)
{
    constexpr std::size_t npos = std::string::npos;
    const std::string lower = asciiLower(sql);
    const std::size_t where = lower.find("where");
    const std::size_t orderBy = lower.find("order by");

    // Each keyword is followed by one separating character.
    const std::string condition = where == npos ? std::string() : piece(sql, where + 6, orderBy);
    const std::string order = orderBy == npos ? std::string() : piece(sql, orderBy + 9, npos);
    // The base ends at "where" if there is one, otherwise at "order by", otherwise it is the whole
    // text.
    const std::size_t baseEnd = where != npos ? where : orderBy;
    std::string text(baseEnd == npos ? sql : sql.substr(0, baseEnd));
    if (!condition.empty())
        text += " where " + condition;

    const std::string quoted = quotedName(fieldName);
    const bool ascending = sql.find(" order by " + quoted + " ASC /* ORDER ASC */") != std::string_view::npos;
    if (order != quoted)
        text += " order by " + quoted + (ascending ? " DESC /* ORDER DESC */" : " ASC /* ORDER ASC */");
    return text;
}

} // namespace orbelan::framework
