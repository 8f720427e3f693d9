#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orbelan::framework {

// The criteria-table filter: rows of (connector, field, operator word,
// values) become WHERE lines whose values are all bound parameters.

struct CriterionRow {
    QString conector; // "E" or "OU"; ignored on the first row
    QString campo;
    QString operador;
    QString valor1;
    QString valor2;
};

// The operator words in the order the list shows them.
const QStringList& criterionOperators();

inline const QString kDataInvalidaFormato = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

// The kind of a field of the list's query; nullopt when the query has no
// field of that name.
using FieldTypeOf = std::function<std::optional<db::FieldType>(const QString& field)>;

struct CriteriaWhere {
    enum class Outcome {
        Built,
        InvalidDate, // a date value is no date: say kDataInvalidaFormato
        Rejected,    // the criterion cannot run (unknown field or operator, a number that is none)
    };
    Outcome outcome = Outcome::Built;
    std::vector<std::string> lines; // "/* Clausula WHERE */", "WHERE ", one line per row; none without rows
    std::vector<std::pair<std::string, db::Value>> params; // FiltroValor1, FiltroValor2, ... in order
};

CriteriaWhere buildCriteriaWhere(const std::vector<CriterionRow>& rows, const FieldTypeOf& typeOf);

// A list statement split for the filter: `body` is the text without the
// old WHERE part and without the order tail, `tail` the order marker line
// and what follows it.
struct FilterSplit {
    std::vector<std::string> body;
    std::vector<std::string> tail;
};
FilterSplit splitAtMarkers(const std::vector<std::string>& lines);

// The statement that proves the criteria: no row, same parameters.
std::vector<std::string> criteriaTestLines(const FilterSplit& split, const CriteriaWhere& where);
// The filtered list statement.
std::vector<std::string> criteriaFilteredLines(const FilterSplit& split, const CriteriaWhere& where);

} // namespace orbelan::framework
