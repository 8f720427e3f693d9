/*
 * Answers the translator's questions about Oracle words, functions, types and packages from
 * constant tables, and rewrites date and number formats for PostgreSQL. The table lookups compare
 * exactly, so callers pass words already in upper case; the two format functions ignore case
 * themselves, through holdsAt. The tables are constant and a call leaves nothing behind for the
 * next, so calls need no order among themselves. The expression rewriter does keep one: a literal
 * TO_CHAR format goes to numberFormat first, and to postgresDateFormat only when that returns
 * null.
 */
#include "platform/db/oracle/Dialect.h"

#include "platform/db/oracle/Syntax.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orbelan::db::oracle::dialect {

namespace {

// The size is written out by hand here and in the tables below: a size larger than the list
// compiles and leaves empty entries at the end, which an empty word would match.
constexpr std::array<std::string_view, 66> keywords{
    "ALL",     "AND",       "ANY",      "AS",       "ASC",     "BEGIN",    "BETWEEN",  "BY",      "CASE",
    "COMMIT",  "CONNECT",   "CROSS",    "DELETE",   "DESC",    "DISTINCT", "ELSE",     "END",     "ESCAPE",
    "EXCEPT",  "EXISTS",    "FOR",      "FROM",     "FULL",    "GROUP",    "HAVING",   "IN",      "INNER",
    "INSERT",  "INTERSECT", "INTO",     "IS",       "JOIN",    "LEFT",     "LIKE",     "LOCK",    "MINUS",
    "NATURAL", "NOCYCLE",   "NOT",      "NULL",     "ON",      "OR",       "ORDER",    "OUTER",   "OVER",
    "PARTITION", "PRIOR",   "RIGHT",    "SELECT",   "SET",     "SOME",     "START",    "TABLE",   "THEN",
    "UNION",   "UNIQUE",    "UPDATE",   "USING",    "VALUES",  "WHEN",     "WHERE",    "WITH",    "ROLLBACK",
    "MERGE",   "SAVEPOINT", "TRUNCATE"};

constexpr std::array<std::pair<std::string_view, Pseudo>, 5> pseudoColumns{{
    {"SYSDATE", Pseudo::Sysdate},
    {"USER", Pseudo::User},
    {"LEVEL", Pseudo::Level},
    {"ROWNUM", Pseudo::Rownum},
    {"ROWID", Pseudo::Rowid},
}};

// The rule selects the branch in Rewriter::call. The name beside it is read there only for Rename,
// Text, Trim, FirstType and DateFormat; the other branches spell their PostgreSQL function
// themselves, so changing the name in those rows changes no output.
constexpr std::array<std::pair<std::string_view, Function>, 22> functions{{
    {"NVL", {FunctionRule::Rename, "coalesce"}},
    {"NVL2", {FunctionRule::Nvl2, ""}},
    {"DECODE", {FunctionRule::Decode, ""}},
    {"TO_NUMBER", {FunctionRule::ToNumber, "to_number"}},
    {"CAST", {FunctionRule::Cast, "CAST"}},
    {"TO_CHAR", {FunctionRule::ToChar, "to_char"}},
    {"TO_DATE", {FunctionRule::DateFormat, "to_date"}},
    {"LISTAGG", {FunctionRule::StringAggregate, "string_agg"}},
    {"WM_CONCAT", {FunctionRule::StringAggregate, "string_agg"}},
    {"TRIM", {FunctionRule::Trim, "trim"}},
    {"LTRIM", {FunctionRule::Text, "ltrim"}},
    {"RTRIM", {FunctionRule::Text, "rtrim"}},
    {"SUBSTR", {FunctionRule::Text, "substr"}},
    {"LPAD", {FunctionRule::Text, "lpad"}},
    {"RPAD", {FunctionRule::Text, "rpad"}},
    {"TRANSLATE", {FunctionRule::Text, "translate"}},
    {"CONCAT", {FunctionRule::Concat, ""}},
    {"REGEXP_REPLACE", {FunctionRule::RegexpReplace, "regexp_replace"}},
    {"REGEXP_SUBSTR", {FunctionRule::Text, "regexp_substr"}},
    {"REPLACE", {FunctionRule::Replace, "replace"}},
    {"GREATEST", {FunctionRule::FirstType, "greatest"}},
    {"LEAST", {FunctionRule::FirstType, "least"}},
}};

constexpr std::array<std::string_view, 3> trimSides{"LEADING", "TRAILING", "BOTH"};

// Names only: the rewriter of CAST copies what follows the type, so VARCHAR2(512) becomes varchar
// with (512) after it. DATE maps to timestamp(0) because Oracle's DATE holds a time of day to the
// second.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> types{{
    {"VARCHAR2", "varchar"},
    {"NVARCHAR2", "varchar"},
    {"VARCHAR", "varchar"},
    {"CHAR", "char"},
    {"NUMBER", "numeric"},
    {"INTEGER", "integer"},
    {"INT", "integer"},
    {"DATE", "timestamp(0)"},
    {"CLOB", "text"},
    {"BLOB", "bytea"},
    {"FLOAT", "double precision"},
}};

// Longest first where one begins another: elements are matched greedily.
constexpr std::array<DateFormatElement, 44> dateFormatElements{{
    {"Y,YYY", ""},     {"SSSSS", "SSSS"}, {"SYYYY", ""}, {"YYYY", ""}, {"IYYY", ""}, {"RRRR", "YYYY"}, {"MONTH", ""}, {"HH24", ""},
    {"HH12", ""},      {"A.M.", ""},  {"P.M.", ""}, {"A.D.", ""}, {"B.C.", ""},     {"YYY", ""},   {"IYY", ""},
    {"MON", ""},       {"DDD", ""},   {"DAY", ""},  {"TZH", ""},  {"TZM", ""},      {"TZR", ""},   {"TZD", ""},
    {"YY", ""},        {"IY", ""},    {"RR", ""},   {"MM", ""},   {"MI", ""},       {"SS", ""},    {"DD", ""},
    {"DY", ""},        {"HH", ""},    {"AM", ""},   {"PM", ""},   {"AD", ""},       {"BC", ""},    {"CC", ""},
    {"WW", ""},        {"IW", ""},    {"RM", ""},   {"FF", "US"}, {"Y", ""},        {"D", ""},     {"J", ""},
    {"Q", ""},
}};

// The elements of a number format PostgreSQL's to_char writes as Oracle
// does, and their places in the text. The sign's place comes ahead unless
// the format places it (MI, S, PR).
enum class NumberElement { Digit, Separator, SessionSeparator, Fill, Currency, Sign, Other };
struct NumberFormatElement {
    std::string_view oracle;
    NumberElement kind;
    // Places taken in the written number, not characters of the format: L is one character and ten
    // places, FM two characters and none.
    int width;
};
// No entry begins another, so their order is free, unlike the date elements'. What is not listed,
// blanks and quoted text included, is refused by numberFormat.
constexpr std::array<NumberFormatElement, 12> numberFormatElements{{
    {"9", NumberElement::Digit, 1},
    {"0", NumberElement::Digit, 1},
    {",", NumberElement::Separator, 1},
    {".", NumberElement::Separator, 1},
    {"G", NumberElement::SessionSeparator, 1},
    {"D", NumberElement::SessionSeparator, 1},
    {"FM", NumberElement::Fill, 0},
    {"L", NumberElement::Currency, 10}, // the symbol at the right of ten places
    {"MI", NumberElement::Sign, 1},
    {"PR", NumberElement::Sign, 2},
    {"S", NumberElement::Sign, 1},
    {"V", NumberElement::Other, 0},
}};

// Pairs, not a map: one schema may own several packages, as ZORPA does, so both halves have to be
// compared.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> packages{{
    {"ZORPA", "PKG_ZORPA"},
    {"ZORPA", "PKG_ERRO"},
    {"ZORPA_FIS", "PKG_INCONSISTENCIA_CONTABIL"},
    {"ZORPA_MAT", "PKG_WF_HISTORICO_BLOQ_PRODUTO"},
    {"ZORPA_PCP", "PKG_FICHA_TECNICA"},
    {"ZORPA_VEN", "PKG_PRODUTO"},
}};

// The rewriter tests these only on a word with no dot after it, and before keywords and
// pseudo-columns.
constexpr std::array<std::string_view, 8> unsupportedWords{
    "CONNECT_BY_ROOT", "CONNECT_BY_ISLEAF", "CONNECT_BY_ISCYCLE", "SYS_CONNECT_BY_PATH",
    "RETURNING", "SYSTIMESTAMP", "SIBLINGS", "PIVOT"};

constexpr std::array<std::string_view, 14> unsupportedBlockStatements{
    "DECLARE", "IF", "LOOP", "FOR", "WHILE", "EXECUTE", "RETURN", "RAISE", "EXIT", "GOTO", "CASE", "OPEN", "FETCH", "CLOSE"};

// Taken as keywords only while the rewriter is inside OVER (...); elsewhere a column may bear one
// of these names.
constexpr std::array<std::string_view, 7> windowFrameWords{
    "ROWS", "RANGE", "UNBOUNDED", "PRECEDING", "FOLLOWING", "CURRENT", "ROW"};

constexpr std::array<std::string_view, 6> intervalUnits{"YEAR", "MONTH", "DAY", "HOUR", "MINUTE", "SECOND"};

constexpr std::array<std::string_view, 2> numberSuffixes{"F", "D"};

// Whether `text` holds `upperWord` at `at`, in any case.
bool holdsAt(std::string_view text, std::size_t at, std::string_view upperWord)
{
    // Compares with what is left of the text. `at` must not exceed text.size(), or the unsigned
    // subtraction wraps round and the loop reads past the end.
    if (text.size() - at < upperWord.size())
        return false;
    for (std::size_t k = 0; k < upperWord.size(); ++k) {
        const char c = text[at + k];
        // Folds a to z only, whatever the locale; the table's side is not folded and must be in
        // upper case.
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperWord[k])
            return false;
    }
    return true;
}

// A 9 or a 0 outside quoted text: a number's format, a date's having none.
bool hasDigitElement(std::string_view format)
{
    bool quoted = false;
    for (char c : format) {
        // A quote flips the state and other characters keep it: DD "90" has no digit element,
        // while FM990 has one at its first 9.
        quoted = quoted != (c == '"');
        if (!quoted && (c == '9' || c == '0'))
            return true;
    }
    return false;
}

// The first entry with the key wins, so a second one with the same key would never be found. The
// value is returned as a copy.
template <typename Table>
auto lookup(const Table& table, std::string_view key) -> std::optional<typename Table::value_type::second_type>
{
    for (const auto& [name, value] : table)
        if (name == key)
            return value;
    return std::nullopt;
}

} // namespace

bool isKeyword(std::string_view upperWord)
{
    return std::find(keywords.begin(), keywords.end(), upperWord) != keywords.end();
}

std::optional<Pseudo> pseudoColumn(std::string_view upperWord)
{
    return lookup(pseudoColumns, upperWord);
}

// LEVEL and ROWNUM have no fixed expression and give an empty view; the rewriter deals with both
// before calling this. SYSDATE is truncated before the cast because a cast to timestamp(0) rounds:
// 10:00:00.7 would become 10:00:01.
std::string_view pseudoColumnSql(Pseudo pseudo)
{
    switch (pseudo) {
    case Pseudo::Sysdate:
        // The statement's start to the second (LOCALTIMESTAMP is the
        // transaction's), read once: a cursor's later FETCHes keep it.
        return "(SELECT CAST(date_trunc('second', statement_timestamp()) AS timestamp(0)))";
    case Pseudo::User:
        // The login name: SET ROLE changes current_user, not session_user.
        return "upper(session_user::text)";
    case Pseudo::Rowid:
        // Has to begin with the bare column name: for t.ROWID the rewriter writes the qualifier
        // and a dot in front of this text.
        return "ctid::text";
    case Pseudo::Level:
    case Pseudo::Rownum:
        break;
    }
    return {};
}

// Null is no error: the rewriter then writes the call under its own name. It asks only for
// unquoted names of one part, so a function qualified by a schema is not mapped.
std::optional<Function> function(std::string_view upperName)
{
    return lookup(functions, upperName);
}

bool isTrimSide(std::string_view upperWord)
{
    return std::find(trimSides.begin(), trimSides.end(), upperWord) != trimSides.end();
}

// On null the rewriter of CAST reports the type as unsupported.
std::optional<std::string_view> postgresType(std::string_view upperType)
{
    return lookup(types, upperType);
}

// Reads the format from left to right, taking at each place quoted text, an FM, an element or a
// single other character. FMDD/MM/RRRR becomes FMDD/FMMM/FMYYYY, and FMDD/FMMM becomes FMDD/MM,
// the second FM switching the first off.
std::string postgresDateFormat(std::string_view oracleFormat)
{
    std::string out;
    bool fill = false;
    std::size_t i = 0;
    while (i < oracleFormat.size()) {
        // Without this step the letters inside would be read as elements, the d of "de" as D. The
        // quotes are copied too, and an unclosed quote takes the rest of the format.
        if (oracleFormat[i] == '"') { // quoted text inside a format is copied
            std::size_t end = oracleFormat.find('"', i + 1);
            end = end == std::string_view::npos ? oracleFormat.size() : end + 1;
            out.append(oracleFormat.substr(i, end - i));
            i = end;
            continue;
        }
        // Only switches the state; the FM is written later, ahead of each element it covers.
        if (holdsAt(oracleFormat, i, "FM")) {
            fill = !fill;
            i += 2;
            continue;
        }
        // The first match wins, which is why the table's order matters: SS ahead of SSSSS would
        // split it. An empty entry would match everywhere and advance by nothing, so the loop
        // would not end.
        auto element = std::find_if(dateFormatElements.begin(), dateFormatElements.end(),
                                    [&](const auto& e) { return holdsAt(oracleFormat, i, e.oracle); });
        if (element == dateFormatElements.end()) {
            // Punctuation and unknown letters pass unchanged, as do the doubled apostrophes of the
            // SQL literal, which the caller puts back between quotes.
            out += oracleFormat[i++];
            continue;
        }
        if (fill)
            out += "FM";
        // An element spelled alike is copied from the input, not from the table, because to_char
        // takes the case of its output from it: Month and MONTH write differently.
        out.append(element->postgres.empty() ? oracleFormat.substr(i, element->oracle.size()) : element->postgres);
        i += element->oracle.size();
    }
    return out;
}

// Adds up the places while copying the elements. FM999G990D00 gives 0+3+1+3+1+2 places and one for
// the sign, 11, with fill and separators set; L999 gives the format 999 and 10+3+1 = 14 places.
std::optional<NumberFormat> numberFormat(std::string_view oracleFormat, std::size_t at)
{
    // Has to come before the loop, which would refuse the first slash or letter of a date format
    // as an unknown element.
    if (!hasDigitElement(oracleFormat))
        return std::nullopt;
    NumberFormat format;
    bool signPlaced = false, fixedSeparators = false;
    std::size_t i = 0;
    while (i < oracleFormat.size()) {
        auto element = std::find_if(numberFormatElements.begin(), numberFormatElements.end(),
                                    [&](const auto& e) { return holdsAt(oracleFormat, i, e.oracle); });
        // The switch below reads `element`, so unsupported must not return here.
        if (element == numberFormatElements.end())
            unsupported("number format element " + std::string(oracleFormat.substr(i, 1)) + " in '"
                            + std::string(oracleFormat) + "'",
                        at);
        switch (element->kind) {
        case NumberElement::Currency:
            // L may follow nothing or FM alone: FML999 passes and 999L does not. A lower-case fm
            // compares equal too, since the table's spelling is what gets appended.
            if (!format.postgres.empty() && format.postgres != "FM")
                unsupported("L other than at the start of the number format '" + std::string(oracleFormat) + "'", at);
            format.currency = true;
            break;
        case NumberElement::Fill:
            format.fill = true;
            break;
        case NumberElement::Sign:
            signPlaced = true;
            break;
        case NumberElement::Separator:
            fixedSeparators = true;
            break;
        case NumberElement::SessionSeparator:
            format.separators = true;
            break;
        case NumberElement::Digit:
        case NumberElement::Other:
            break;
        }
        if (element->kind != NumberElement::Currency)
            format.postgres.append(element->oracle);
        format.width += element->width;
        i += element->oracle.size();
    }
    // Tested after the loop because either kind may come first, as in 9,999D99 and 9G999.99. The
    // caller hands on a single separators flag for the whole text.
    if (format.separators && fixedSeparators)
        unsupported("G or D beside a comma or a point in the number format '" + std::string(oracleFormat) + "'", at);
    // 999 takes four places, the sign's included; 999MI also takes four, its MI having been
    // counted in the loop.
    format.width += signPlaced ? 0 : 1;
    return format;
}

bool isPackage(std::string_view upperSchema, std::string_view upperPackage)
{
    return std::any_of(packages.begin(), packages.end(), [&](const auto& p) {
        return p.first == upperSchema && p.second == upperPackage;
    });
}

// The result is unquoted and has no parentheses: the rewriter adds the arguments, or () when the
// routine is named without any.
std::string packageRoutine(std::string_view schema, std::string_view package, std::string_view routine)
{
    return lower(schema) + "." + lower(package) + "__" + lower(routine);
}

bool isUnsupportedWord(std::string_view upperWord)
{
    return std::find(unsupportedWords.begin(), unsupportedWords.end(), upperWord) != unsupportedWords.end();
}

// Built on the first call and kept until the program ends, so the reference stays valid. The
// rewriter skips as many tokens as the phrase has words.
const std::vector<std::string_view>& sharedPhrases()
{
    static const std::vector<std::string_view> phrases{
        "NULLS FIRST", "NULLS LAST", "GROUPING SETS", "UNBOUNDED PRECEDING", "UNBOUNDED FOLLOWING", "CURRENT ROW"};
    return phrases;
}

bool isWindowFrameWord(std::string_view upperWord)
{
    return std::find(windowFrameWords.begin(), windowFrameWords.end(), upperWord) != windowFrameWords.end();
}

// TO is not a unit: the rewriter accepts it by itself between two of them.
bool isIntervalUnit(std::string_view upperWord)
{
    return std::find(intervalUnits.begin(), intervalUnits.end(), upperWord) != intervalUnits.end();
}

// Asked only about a word that touches the number: in 25 f, with a blank, the f is not taken for a
// suffix.
bool isNumberSuffix(std::string_view upperWord)
{
    return std::find(numberSuffixes.begin(), numberSuffixes.end(), upperWord) != numberSuffixes.end();
}

// Tested ahead of the shared phrases. MODEL is listed with the word after it, so that a column
// called model can still be used.
const std::vector<std::string_view>& unsupportedPhrases()
{
    static const std::vector<std::string_view> phrases{
        // AT TIME ZONE: PostgreSQL takes a date without zone as a time of the
        // named zone, Oracle as one of the session's.
        "IGNORE NULLS", "RESPECT NULLS", "CURRENT OF", "AT TIME ZONE", "MODEL DIMENSION", "MODEL PARTITION", "MODEL RETURN",
        "MODEL REFERENCE", "MODEL MAIN", "MODEL IGNORE", "MODEL KEEP", "MODEL UNIQUE", "MODEL RULES"};
    return phrases;
}

bool isUnsupportedBlockStatement(std::string_view upperWord)
{
    return std::find(unsupportedBlockStatements.begin(), unsupportedBlockStatements.end(), upperWord)
        != unsupportedBlockStatements.end();
}

} // namespace orbelan::db::oracle::dialect
