/*
 * Turns a server error into a typed exception: the SQLSTATE picks the class, and the caller can
 * catch that class or one of its bases. Lost or refused connections get a localized text for the
 * user in place of the server's message, which moves to the detail. Both statement texts an error
 * carries, the one from code and the one sent to the server, pass through the password masking
 * while the exception is being built, so the getters return masked text.
 */
#include "platform/db/Errors.h"

#include <cctype>

namespace orbelan::db {

namespace {

constexpr UserText cannotConnect{
    "Não foi possível conectar ao banco de dados. Verifique a conexão de rede e se o servidor do banco de dados "
    "está no ar; se o problema continuar, avise o administrador do sistema.",
    "No fue posible conectar con la base de datos. Verifique la conexión de red y que el servidor de la base de "
    "datos esté en funcionamiento; si el problema continúa, avise al administrador del sistema.",
    "Could not connect to the database. Check the network connection and that the database server is running; "
    "if the problem persists, tell the system administrator."};

// Chosen by throwSqlError for a connection that breaks in use; cannotConnect serves only
// cannotOpen.
constexpr UserText connectionLost{
    "A conexão com o banco de dados foi perdida e a operação não foi concluída: o que ainda não estava gravado "
    "não foi salvo. Feche o sistema e entre novamente; se o problema continuar, avise o administrador do sistema.",
    "Se perdió la conexión con la base de datos y la operación no se completó: lo que aún no estaba grabado no "
    "se guardó. Cierre el sistema y vuelva a entrar; si el problema continúa, avise al administrador del sistema.",
    "The connection to the database was lost and the operation was not completed: whatever was not yet saved "
    "was not saved. Close the program and start it again; if the problem persists, tell the system "
    "administrator."};

bool startsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text's length, so an empty or short state compares unequal instead of
    // throwing.
    return text.substr(0, prefix.size()) == prefix;
}

bool connectionLostState(std::string_view s)
{
    // The class 57 codes are listed one by one because 57014, a cancelled statement, shares the
    // class but leaves the connection usable.
    return startsWith(s, "08") || s == "57P01" || s == "57P02" || s == "57P03";
}

} // namespace

Error::Error(const std::string& message, std::string statement, std::string detail)
    : UserError(message, std::move(detail)), statement_(maskPasswords(std::move(statement)))
{
}

// The base is built before details_, so the message is read before the move empties `details`.
SqlError::SqlError(Details details, std::string statement)
    : Error(details.message, std::move(statement)), details_(std::move(details))
{
    // The sent text is a separate copy of the SQL, so masking the statement in the base does not
    // cover it.
    details_.serverStatement = maskPasswords(std::move(details_.serverStatement));
}

SqlError::SqlError(Details details, std::string statement, const std::string& message)
    : Error(message, std::move(statement), details.message), details_(std::move(details))
{
    details_.serverStatement = maskPasswords(std::move(details_.serverStatement));
}

ConnectionError ConnectionError::cannotOpen(Details details)
{
    // No statement was running, so the statement stays empty.
    return ConnectionError(std::move(details), {}, localized(cannotConnect));
}

void throwSqlError(SqlError::Details details, std::string statement)
{
    // A reference into `details`: it may be read only until a throw moves `details` away.
    const std::string& s = details.sqlState;
    if (connectionLostState(s))
        throw ConnectionError(std::move(details), std::move(statement), localized(connectionLost));
    // Exact codes must come before their class prefix: 23505 gives UniqueViolation, while 23001
    // falls through to IntegrityViolation.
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
    // 3F000, an unknown schema, lies outside class 42 and would miss the prefix test below.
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
    if (s == "P0001")
        throw RaisedException(std::move(details), std::move(statement));
    // Unknown and empty states end here as a plain SqlError.
    throw SqlError(std::move(details), std::move(statement));
}

std::string maskPasswords(std::string sql)
{
    static constexpr std::string_view keyword = "IDENTIFIED";
    std::size_t from = 0;
    while (true) {
        std::size_t at = std::string::npos;
        // Adding on the left avoids the unsigned wrap that a subtraction would give for text
        // shorter than the keyword.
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
            // A semicolon inside quotes does not end the clause, and a doubled quote closes and
            // reopens at once. Without a closing quote, the rest of the text is masked.
            for (; end < sql.size(); ++end) {
                const char c = sql[end];
                if (quote)
                    quote = c == quote ? 0 : quote;
                else if (c == '"' || c == '\'')
                    quote = c;
                else if (c == ';')
                    break;
            }
            // Blanks before the semicolon stay: `IDENTIFIED BY "a;b" ; X` becomes `IDENTIFIED BY
            // *** ; X`.
            while (end > i && std::isspace(static_cast<unsigned char>(sql[end - 1])))
                --end;
            if (end > i)
                sql.replace(i, end - i, "***");
            // Steps over the three asterisks, so the search resumes after the mask.
            i += 3;
        }
        // With nothing after BY, the step above passes the end; the clamp keeps `from` within the
        // text.
        from = std::min(i, sql.size());
    }
}

} // namespace orbelan::db
