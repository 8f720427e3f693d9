#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {
class SqlLines;
}

namespace orbelan::framework {

// Statement texts of the lookup dialogs. The typed search value never goes
// into a text: it is bound to the parameter ValorPesquisa (or WordSearch).

inline constexpr const char* kSearchParam = "ValorPesquisa";

// The letter-case options of a search.
enum class LetterCase { Upper, Lower, Identical };

// The comparison of a search for an operator word and what is bound for it.
struct Comparison {
    std::string text;  // "LIKE :ValorPesquisa", "<= :ValorPesquisa", ...
    std::string value; // the value to bind, wildcards added
};

// "Contendo", "Iniciado" and "Finalizado" compare with LIKE and add '%'
// around, after or before the value; any other word is the comparison
// itself. The value is taken without surrounding blanks.
Comparison lookupComparison(std::string_view operatorWord, std::string_view value);

// The search line "WHERE <column> <comparison>" for field `fieldName` with
// the letter-case option, and the value to bind.
struct SearchCondition {
    std::string line;
    std::string value;
};
SearchCondition searchCondition(std::string_view fieldName, LetterCase letterCase, std::string_view operatorWord,
                                const QString& typed);

// The lines a lookup opens with: the caller's statement as an inline view,
// the two markers and, when `orderField` is given, its order line.
std::vector<std::string> wrappedLookupLines(std::string_view sql, std::string_view orderField = {});

// Replaces the search condition kept between the markers by `conditionLine`.
void replaceSearchCondition(db::SqlLines& lines, const std::string& conditionLine);

// Replaces everything from the last order marker on by an ascending order
// on `fieldName`; the search condition above stays.
void replaceLookupOrder(db::SqlLines& lines, std::string_view fieldName);

// A caller-prepared statement sorted by `fieldName`, toggling ascending and
// descending: the text is split at its first "where" and "order by", so line
// ends of any kind are kept out of the pieces.
std::string columnSortedText(std::string_view sql, std::string_view fieldName);

} // namespace orbelan::framework
