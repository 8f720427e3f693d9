/*
 * Turns rows of filter criteria into SQL lines with named parameters, and fits those lines into a
 * query text at its marker lines. Each row's operator word is looked up in a table that gives the
 * comparison and the number of values, and the values are converted by the field's type. One bad
 * row rejects the whole filter, so no partial condition comes out. The split of the query text
 * then serves two results: a test statement and the filtered one.
 */
#include "framework/CriteriaFilter.h"

#include "framework/MarkerSort.h"

#include <QDate>
#include <QRegularExpression>

#include <algorithm>

namespace orbelan::framework {

namespace {

using Outcome = CriteriaWhere::Outcome;

// One operator word and the SQL it becomes. The kind of values decides both how the row's text is
// read and how the parameters are written after the comparison.
struct OperatorForm {
    const char* word;
    const char* comparison;
    enum class Values { One, List, Two, None } values;
    const char* prefix; // added before the first value
    const char* suffix; // added after it
};

// The operator table, in the order the list shows the words.
constexpr OperatorForm kOperators[] = {
    {"CONTENDO", "LIKE", OperatorForm::Values::One, "%", "%"},
    {"DENTRO", "IN", OperatorForm::Values::List, "", ""},
    {"DIFERENTE", "<>", OperatorForm::Values::One, "", ""},
    {"ENTRE", "BETWEEN", OperatorForm::Values::Two, "", ""},
    {"FINALIZADO", "LIKE", OperatorForm::Values::One, "%", ""},
    {"IGUAL", "=", OperatorForm::Values::One, "", ""},
    {"INICIADO", "LIKE", OperatorForm::Values::One, "", "%"},
    {"MAIOR", ">", OperatorForm::Values::One, "", ""},
    {"MAIOR IGUAL", ">=", OperatorForm::Values::One, "", ""},
    {"MENOR", "<", OperatorForm::Values::One, "", ""},
    {"MENOR IGUAL", "<=", OperatorForm::Values::One, "", ""},
    {"NULO", "IS NULL", OperatorForm::Values::None, "", ""},
};

// Ignores blanks around the word but not its case. An unknown word gives null, which rejects the
// filter.
const OperatorForm* operatorForm(const QString& word)
{
    const QString wanted = word.trimmed();
    const auto found = std::find_if(std::begin(kOperators), std::end(kOperators),
                                    [&](const OperatorForm& form) { return wanted == QLatin1String(form.word); });
    return found == std::end(kOperators) ? nullptr : found;
}

// The values of one row, before conversion.
QStringList rowValues(const OperatorForm& form, const CriterionRow& row)
{
    const QString a = row.valor1.trimmed();
    switch (form.values) {
    case OperatorForm::Values::None:
        return {};
    case OperatorForm::Values::Two:
        return {a, row.valor2.trimmed()};
    case OperatorForm::Values::List: {
        QStringList items;
        // The text 1, 'A' , 3 gives the items 1, A and 3. An empty text still gives one empty
        // item, so the IN brackets are never empty.
        for (QString item : a.split(QLatin1Char(','))) {
            item = item.trimmed();
            if (item.size() >= 2 && item.startsWith(QLatin1Char('\'')) && item.endsWith(QLatin1Char('\'')))
                item = item.mid(1, item.size() - 2);
            items << item;
        }
        return items;
    }
    case OperatorForm::Values::One:
        break;
    }
    // CONTENDO with abc gives %abc%, INICIADO gives abc%. The signs are added before conversion,
    // so on a number field %5% is no number and the row is rejected.
    return {QLatin1String(form.prefix) + a + QLatin1String(form.suffix)};
}

// A value converted by the field's kind; the outcome says why it is not.
std::optional<db::Value> convertValue(db::FieldType type, const QString& text, Outcome& failure)
{
    using db::FieldType;
    if (type == FieldType::String)
        return std::make_optional<db::Value>(text.toStdString());
    if (type == FieldType::Date || type == FieldType::DateTime) {
        // Day first: 5/3/2024 is 5 March, while 31/2/2024 is no date and gives InvalidDate.
        const QDate date = QDate::fromString(text, QStringLiteral("d/M/yyyy"));
        if (!date.isValid()) {
            failure = Outcome::InvalidDate;
            return std::nullopt;
        }
        return std::make_optional<db::Value>(db::DateTime(date.year(), date.month(), date.day()));
    }
    // A number with a point as its decimal separator, and nothing else.
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(text).hasMatch()) {
        failure = Outcome::Rejected;
        return std::nullopt;
    }
    return std::make_optional<db::Value>(text.toDouble());
}

std::string connectorOf(const CriterionRow& row, bool first)
{
    if (first)
        return {};
    // Anything but OU, an empty connector included, means AND. No brackets are written, so SQL
    // binds AND first: A OU B E C reads as A OR (B AND C).
    return row.conector.trimmed() == QLatin1String("OU") ? "OR" : "AND";
}

} // namespace

const QStringList& criterionOperators()
{
    // Built once, on the first call; the returned reference stays valid for later calls.
    static const QStringList words = [] {
        QStringList list;
        for (const OperatorForm& form : kOperators)
            list << QLatin1String(form.word);
        return list;
    }();
    return words;
}

CriteriaWhere buildCriteriaWhere(const std::vector<CriterionRow>& rows, const FieldTypeOf& typeOf)
{
    CriteriaWhere where;
    // No rows means no lines at all, not even the marker: the result is an unfiltered query.
    if (rows.empty())
        return where;
    where.lines = {std::string(kClausulaWhere), "WHERE "};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CriterionRow& row = rows[i];
        const QString field = row.campo.trimmed();
        const OperatorForm* form = operatorForm(row.operador);
        const std::optional<db::FieldType> type = typeOf(field);
        // A field whose type is not known rejects the filter, so only names known to typeOf get
        // into the SQL text.
        if (!form || !type)
            return {Outcome::Rejected, {}, {}};

        std::vector<std::string> references;
        for (const QString& text : rowValues(*form, row)) {
            Outcome failure = Outcome::Built;
            std::optional<db::Value> value = convertValue(*type, text, failure);
            if (!value)
                return {failure, {}, {}};
            // Numbered across all rows, so names do not repeat: when the first row is ENTRE it
            // takes FiltroValor1 and FiltroValor2, and the next row starts at FiltroValor3.
            std::string name = "FiltroValor" + std::to_string(where.params.size() + 1);
            references.push_back(":" + name);
            where.params.emplace_back(std::move(name), std::move(*value));
        }

        // Stays empty for NULO, whose comparison IS NULL is complete by itself.
        std::string valuePart;
        if (form->values == OperatorForm::Values::List) {
            valuePart = "(";
            for (std::size_t r = 0; r < references.size(); ++r)
                valuePart += (r ? ", " : "") + references[r];
            valuePart += ")";
        } else if (form->values == OperatorForm::Values::Two) {
            // Both references exist here, as rowValues returns exactly two values for this kind.
            valuePart = references[0] + " AND " + references[1];
        } else if (!references.empty()) {
            valuePart = references[0];
        }
        where.lines.push_back(connectorOf(row, i == 0) + "  " + quotedName(field.toStdString()) + " " +
                              form->comparison + " " + valuePart);
    }
    return where;
}

FilterSplit splitAtMarkers(const std::vector<std::string>& lines)
{
    const auto lastWith = [&](std::string_view marker) -> std::optional<std::size_t> {
        for (std::size_t i = lines.size(); i-- > 0;) {
            if (lines[i].find(marker) != std::string::npos)
                return i;
        }
        return std::nullopt;
    };
    const auto w = lastWith(kClausulaWhere);
    const auto o = lastWith(kClausulaOrderBy);
    FilterSplit split;
    split.body = lines;
    if (o) {
        split.tail.assign(lines.begin() + static_cast<std::ptrdiff_t>(*o), lines.end());
        split.body.resize(*o);
    }
    // A WHERE marker at or behind the end of the body is skipped, since resizing to it would add
    // empty lines.
    if (w && *w < split.body.size())
        split.body.resize(*w);
    return split;
}

std::vector<std::string> criteriaTestLines(const FilterSplit& split, const CriteriaWhere& where)
{
    std::vector<std::string> lines = split.body;
    lines.insert(lines.end(), where.lines.begin(), where.lines.end());
    // Without criteria there is no WHERE to extend, so the false condition has to start one.
    lines.push_back(where.lines.empty() ? "WHERE 1 = 0" : "AND 1 = 0");
    return lines;
}

std::vector<std::string> criteriaFilteredLines(const FilterSplit& split, const CriteriaWhere& where)
{
    // The tail goes last because ORDER BY must follow the conditions. The criteria bring their own
    // marker line, by which the next split finds them again.
    std::vector<std::string> lines = split.body;
    lines.insert(lines.end(), where.lines.begin(), where.lines.end());
    lines.insert(lines.end(), split.tail.begin(), split.tail.end());
    return lines;
}

} // namespace orbelan::framework
