#pragma once

#include "platform/messages/UserError.h"

#include <cstddef>
#include <string>

namespace orbelan::db {

// Base of every error of the dataset layer. what() is the message the server
// (or the layer) gave; statement() the SQL it concerns as code wrote it, with
// any role password masked.
class Error : public UserError {
public:
    explicit Error(const std::string& message, std::string statement = {}, std::string detail = {});
    const std::string& statement() const { return statement_; }

private:
    std::string statement_;
};

// An error the server reported for a statement, keyed on its SQLSTATE.
class SqlError : public Error {
public:
    struct Details {
        std::string sqlState;   // five characters, "" when unknown
        std::string message;    // primary message
        std::string detail;     // DETAIL line, may be empty
        std::string hint;       // HINT line, may be empty
        std::size_t position = 0; // 1-based character in the sent statement, 0 when none
        std::string serverStatement; // the PostgreSQL text that was sent
    };
    SqlError(Details details, std::string statement);
    // An error the library words for the user itself (`message`); the
    // server's message is the detail.
    SqlError(Details details, std::string statement, const std::string& message);
    const std::string& sqlState() const { return details_.sqlState; }
    const std::string& serverMessage() const { return details_.message; }
    const std::string& serverDetail() const { return details_.detail; }
    const std::string& hint() const { return details_.hint; }
    std::size_t position() const { return details_.position; }
    const std::string& serverStatement() const { return details_.serverStatement; }

private:
    Details details_;
};

// Class 08 and a connection that broke while a statement ran, or could not
// be opened. Its message tells the user what happened and what to do; the
// server's or libpq's text is its detail.
class ConnectionError : public SqlError {
public:
    using SqlError::SqlError;
    // A connection that could not be opened; `details` hold libpq's text.
    static ConnectionError cannotOpen(Details details);
};
// Class 23.
class IntegrityViolation : public SqlError {
    using SqlError::SqlError;
};
class UniqueViolation : public IntegrityViolation { // 23505
    using IntegrityViolation::IntegrityViolation;
};
class ForeignKeyViolation : public IntegrityViolation { // 23503
    using IntegrityViolation::IntegrityViolation;
};
class NotNullViolation : public IntegrityViolation { // 23502
    using IntegrityViolation::IntegrityViolation;
};
class CheckViolation : public IntegrityViolation { // 23514
    using IntegrityViolation::IntegrityViolation;
};
// Class 22: bad values (conversion, division by zero, too long).
class DataException : public SqlError {
    using SqlError::SqlError;
};
// Class 42: syntax errors, unknown objects, missing privileges.
class SyntaxOrAccessError : public SqlError {
    using SqlError::SqlError;
};
class SyntaxError : public SyntaxOrAccessError { // 42601
    using SyntaxOrAccessError::SyntaxOrAccessError;
};
class UndefinedObject : public SyntaxOrAccessError { // 42P01, 42703, 42883, 42704
    using SyntaxOrAccessError::SyntaxOrAccessError;
};
class InsufficientPrivilege : public SyntaxOrAccessError { // 42501
    using SyntaxOrAccessError::SyntaxOrAccessError;
};
// Class 40: deadlock, serialization failure.
class TransactionRollback : public SqlError {
    using SqlError::SqlError;
};
// 57014: cancelled statement.
class QueryCanceled : public SqlError {
    using SqlError::SqlError;
};
// P0001: raised by a server routine; the message is meant for the user.
class RaisedException : public SqlError {
    using SqlError::SqlError;
};

// A statement the Oracle translator cannot express; position() is the offset
// in the statement where the problem lies.
class TranslationFailed : public Error {
public:
    TranslationFailed(const std::string& message, std::string statement, std::size_t position)
        : Error(message, std::move(statement)), position_(position) {}
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// Parameter misuse: a name the statement does not have, a value never given.
class ParameterError : public Error {
    using Error::Error;
};

// Dataset misuse: wrong state, unknown field, closed dataset, a failed apply
// that the server did not report (no row matched).
class DatasetError : public Error {
    using Error::Error;
};

// A value that does not convert ("abc" as a number).
class ConversionError : public Error {
    using Error::Error;
};

// Throws the SqlError subclass that matches `details.sqlState`.
[[noreturn]] void throwSqlError(SqlError::Details details, std::string statement);

// `sql` with the word after IDENTIFIED BY masked, for error texts and logs.
std::string maskPasswords(std::string sql);

} // namespace orbelan::db
