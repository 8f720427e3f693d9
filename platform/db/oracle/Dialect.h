#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the translator knows about Oracle and its PostgreSQL stand-in, as
// tables. The passes look things up here instead of naming them inline.
namespace orbelan::db::oracle::dialect {

// Reserved words of the statements the library writes: never names.
bool isKeyword(std::string_view upperWord);

enum class Pseudo { Sysdate, User, Level, Rownum, Rowid };
std::optional<Pseudo> pseudoColumn(std::string_view upperWord);
// PostgreSQL expression for SYSDATE, USER and ROWID.
std::string_view pseudoColumnSql(Pseudo pseudo);

enum class FunctionRule {
    Rename,    // same arguments, PostgreSQL name
    Decode,    // CASE WHEN ...
    Nvl2,      // CASE WHEN a IS NOT NULL ...
    ToNumber,  // the session's decimal character read; a number format as TO_CHAR's
    Cast,      // CAST(x AS type) with Oracle type names
    ToChar,    // a number format's elements or a date format's mapped
    DateFormat, // TO_DATE: a date format's elements mapped
    StringAggregate, // LISTAGG(x, sep) WITHIN GROUP (ORDER BY ...), WM_CONCAT(x)
    Text,       // a text function: an empty result is NULL, Oracle having no empty text
    Trim,       // the same, with TRIM's own LEADING | TRAILING | BOTH ... FROM
    Replace,    // the same; a NULL or missing replacement removes the searched text
    RegexpReplace, // the same, for what the pattern matches
    Concat,     // CONCAT(a, b): a || b
    FirstType   // GREATEST, LEAST: the later arguments compared as the type of the first
};
struct Function {
    FunctionRule rule;
    std::string_view postgresName;
};
std::optional<Function> function(std::string_view upperName);

// LEADING, TRAILING and BOTH, which may open TRIM's argument.
bool isTrimSide(std::string_view upperWord);

// Oracle type name as written in CAST, to PostgreSQL.
std::optional<std::string_view> postgresType(std::string_view upperType);

// A date format element of Oracle, and PostgreSQL's spelling of it when
// that differs (empty: as written).
struct DateFormatElement {
    std::string_view oracle;
    std::string_view postgres;
};
// Oracle's FM holds from where it stands to the next FM, PostgreSQL's for
// the element after it: each element in between gets one of its own.
std::string postgresDateFormat(std::string_view oracleFormat);

// How PostgreSQL's to_char writes a number as an Oracle number format does.
// to_char takes the format less its L (PostgreSQL's G and D being the point
// and the comma of its C locale); the oracle_number_text shim of the
// stand-in schema finishes the text from there.
struct NumberFormat {
    std::string postgres;
    int width = 0;           // places without FM, the sign's included
    bool separators = false; // G and D: the session's decimal and group characters
    bool currency = false;   // L: the session's currency symbol ahead of the number
    bool fill = false;       // FM: no blanks around the number
};
// Null for a format that is no number's (it has neither 9 nor 0). `at` is
// where the format stands, for errors: an element without a translation, or
// G and D mixed with the comma and the point.
std::optional<NumberFormat> numberFormat(std::string_view oracleFormat, std::size_t at);

// Server packages of the suite. SCHEMA.PACKAGE.ROUTINE maps to the function
// schema.package__routine (lower case) of the stand-in schema.
bool isPackage(std::string_view upperSchema, std::string_view upperPackage);
std::string packageRoutine(std::string_view schema, std::string_view package, std::string_view routine);

// Oracle words with no translation (hierarchy helpers, RETURNING INTO, ...):
// named in the error instead of reaching the server as column names.
bool isUnsupportedWord(std::string_view upperWord);

// Phrases of words PostgreSQL reads as Oracle does (ORDER BY a NULLS FIRST,
// GROUP BY GROUPING SETS): passed through instead of being taken for names.
// Each phrase is its words in upper case, separated by one blank.
const std::vector<std::string_view>& sharedPhrases();
// Words of a window frame (ROWS BETWEEN 1 PRECEDING AND CURRENT ROW), inside OVER (...).
bool isWindowFrameWord(std::string_view upperWord);
// Units of an interval literal (INTERVAL '20' DAY, INTERVAL '1-6' YEAR TO MONTH).
bool isIntervalUnit(std::string_view upperWord);
// Suffixes of Oracle's binary number literals (25f, 0.5d): no PostgreSQL type.
bool isNumberSuffix(std::string_view upperWord);
// Phrases of Oracle with no PostgreSQL form (IGNORE NULLS, the MODEL clause,
// WHERE CURRENT OF): named in the error.
const std::vector<std::string_view>& unsupportedPhrases();

// Statements of PL/SQL that blocks may not hold: named in the error.
bool isUnsupportedBlockStatement(std::string_view upperWord);

} // namespace orbelan::db::oracle::dialect
