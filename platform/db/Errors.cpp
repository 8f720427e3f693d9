#include "platform/db/Errors.h"

#include <cctype>

namespace orbelan::db {

namespace {

bool startsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

} // namespace

Error::Error(const std::string& message, std::string statement)
    : std::runtime_error(message), statement_(maskPasswords(std::move(statement)))
{
}

SqlError::SqlError(Details details, std::string statement)
    : Error(details.message, std::move(statement)), details_(std::move(details))
{
    details_.serverStatement = maskPasswords(std::move(details_.serverStatement));
}

void throwSqlError(SqlError::Details details, std::string statement)
{
    const std::string& s = details.sqlState;
    if (startsWith(s, "08"))
        throw ConnectionError(std::move(details), std::move(statement));
    if (s == "23505")
        throw UniqueViolation(std::move(details), std::move(statement));
    if (s == "23503")
        throw ForeignKeyViolation(std::move(details), std::move(statement));
    if (s == "23502")
        throw NotNullViolation(std::move(details), std::move(statement));
    if (s == "23514")
        throw CheckViolation(std::move(details), std::move(statement));
    if (startsWith(s, "23"))
        throw IntegrityViolation(std::move(details), std::move(statement));
    if (startsWith(s, "22"))
        throw DataException(std::move(details), std::move(statement));
    if (s == "42601")
        throw SyntaxError(std::move(details), std::move(statement));
    if (s == "42P01" || s == "42703" || s == "42883" || s == "42704" || s == "3F000")
        throw UndefinedObject(std::move(details), std::move(statement));
    if (s == "42501")
        throw InsufficientPrivilege(std::move(details), std::move(statement));
    if (startsWith(s, "42"))
        throw SyntaxOrAccessError(std::move(details), std::move(statement));
    if (startsWith(s, "40"))
        throw TransactionRollback(std::move(details), std::move(statement));
    if (s == "57014")
        throw QueryCanceled(std::move(details), std::move(statement));
    if (s == "57P01" || s == "57P02" || s == "57P03")
        throw ConnectionError(std::move(details), std::move(statement));
    if (s == "P0001")
        throw RaisedException(std::move(details), std::move(statement));
    throw SqlError(std::move(details), std::move(statement));
}

std::string maskPasswords(std::string sql)
{
    static constexpr std::string_view keyword = "IDENTIFIED";
    std::size_t from = 0;
    while (true) {
        std::size_t at = std::string::npos;
        for (std::size_t i = from; i + keyword.size() <= sql.size(); ++i) {
            bool match = true;
            for (std::size_t k = 0; k < keyword.size() && match; ++k)
                match = std::toupper(static_cast<unsigned char>(sql[i + k])) == keyword[k];
            if (match) {
                at = i;
                break;
            }
        }
        if (at == std::string::npos)
            return sql;
        std::size_t i = at + keyword.size();
        auto skipBlanks = [&] {
            while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i])))
                ++i;
        };
        skipBlanks();
        if (i + 2 <= sql.size() && std::toupper(static_cast<unsigned char>(sql[i])) == 'B'
            && std::toupper(static_cast<unsigned char>(sql[i + 1])) == 'Y') {
            i += 2;
            skipBlanks();
            // To the end of the clause: a quoted password may hold blanks.
            std::size_t end = i;
            char quote = 0;
            for (; end < sql.size(); ++end) {
                const char c = sql[end];
                if (quote)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == ';')
                    break;
            }
            while (end > i && std::isspace(static_cast<unsigned char>(sql[end - 1])))
                --end;
            if (end > i)
                sql.replace(i, end - i, "***");
            i += 3;
        }
        from = std::min(i, sql.size());
    }
}

} // namespace orbelan::db
