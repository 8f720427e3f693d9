#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>

namespace orbelan::framework {

// Texts of the free-criterion filter. The criterion is SQL the user writes;
// these build the pieces its buttons append and the statements OK runs.

// A typed value as the literal a comparison appends, or why it is refused.
struct FilterValue {
    std::string sql;
    QString error; // the message to show; empty when accepted

    bool ok() const { return error.isEmpty(); }
};

inline const QString kDataInvalida = QStringLiteral("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
// A number the filter cannot read, in the session's language.
QString NumeroInvalido();

// By the field's kind: text as a quoted literal; a date (dd/mm/yyyy) as
// TO_DATE(...); a number (comma or point as decimal separator) with a point;
// anything else as typed.
FilterValue FormataValorFiltro(db::FieldType type, const QString& typed);

// `text` as an SQL string literal, single quotes doubled.
std::string sqlStringLiteral(const QString& text);

// " "F" <op> <value>": the operator without surrounding blanks.
std::string comparisonExpression(std::string_view field, const QString& op, const std::string& value);

// " "F" like '<pattern>'": opcao 1 starts with, 2 contains, 3 ends with the
// value without surrounding blanks.
std::string likeExpression(std::string_view field, int opcao, const QString& typed);

// " "F" BETWEEN <first> AND <last>".
std::string periodExpression(std::string_view field, const std::string& first, const std::string& last);

// The memo's criterion and the extra condition joined: "(M) AND (E)",
// "(M)", "(E)" or empty.
std::string filterCriterion(const QString& memo, const QString& extra);

// The comma text of a string list: entries separated by commas, an entry
// with a blank, a comma or a double quote in double quotes (quotes doubled).
QString commaText(const QStringList& entries);
QStringList fromCommaText(const QString& text);

// Moves a closing quote in front of a " desc" suffix: "CODIGO desc" in
// quotes becomes "CODIGO" desc (letter case ignored).
QString AjustaAspasDesc(QString text);

// The order part of the chosen entries, empty when none.
std::string filterOrder(const QStringList& entries);

struct FilterStatements {
    std::string validation; // returns no row; proves the criterion
    std::string result;     // the filtered list
};

// The validation statement and the result command over the unfiltered
// statement for a criterion and an order (either may be empty).
FilterStatements filterStatements(std::string_view sqlMainTable, std::string_view criterion, std::string_view order);

} // namespace orbelan::framework
