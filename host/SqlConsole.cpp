/*
 * Cuts the input into statements and either prints the translation of each or runs it on the
 * database, going on after a failure. The whole input is read first, then split, and each
 * statement is handled in order within its own error handling. Rows, row counts and translations
 * go to the output stream, while failures go to the error stream with the statement's number and,
 * where known, its line and column. One flag is carried from statement to statement to place the
 * empty line between result sets.
 */
#include "host/SqlConsole.h"

#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"
#include "platform/db/Translator.h"

#include <cctype>
#include <iostream>
#include <iterator>
#include <sstream>

namespace orbelan::host {

namespace {

using namespace orbelan::db;

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// A value on one line: tabs, line breaks and backslashes escaped; blobs in hex.
std::string printable(const Value& value)
{
    // Blobs are handled before the text conversion, each byte giving two digits, high half first:
    // 0x3F becomes 3f after the \x prefix.
    if (const Blob* blob = value.blob()) {
        static constexpr char digits[] = "0123456789abcdef";
        std::string hex = "\\x";
        for (std::uint8_t byte : *blob) {
            hex += digits[byte >> 4];
            hex += digits[byte & 15];
        }
        return hex;
    }
    std::string out;
    for (char c : value.toString()) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        // Backslashes are doubled so that a real tab, printed as \t, differs from a backslash
        // followed by the letter t.
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

// One statement may translate into several steps, with commits among them. Each step with
// parameters is preceded by a comment line that maps positions to names, such as "-- parameters:
// $1 = :A, $2 = :B". The closing "/" is the separator that splitStatements recognises.
void printTranslation(const Translation& translation, std::ostream& out)
{
    for (const TranslatedStep& step : translation.steps) {
        if (step.kind == TranslatedStep::Kind::Commit) {
            out << "COMMIT;\n";
            continue;
        }
        if (!step.parameters.empty()) {
            out << "-- parameters:";
            for (std::size_t i = 0; i < step.parameters.size(); ++i)
                out << (i ? ", $" : " $") << i + 1 << " = :" << step.parameters[i];
            out << '\n';
        }
        out << step.sql << ";\n";
    }
    out << "/\n";
}

void printRows(Query& query, std::ostream& out)
{
    for (int i = 0; i < query.fieldCount(); ++i)
        out << (i ? "\t" : "") << query.field(i).name();
    out << '\n';
    for (query.first(); !query.eof(); query.next()) {
        for (int i = 0; i < query.fieldCount(); ++i)
            out << (i ? "\t" : "") << printable(query.field(i).value());
        out << '\n';
    }
}

// Result sets after the first are set apart by an empty line.
void runStatement(Database& database, const SqlConsoleOptions& options, const std::string& statement,
                  std::ostream& out, bool& printedRows)
{
    Query query(database);
    query.sql().setText(statement);
    // The binds are given once for all statements, so a name that this statement does not use is
    // skipped, not reported. The lookup comes after the text is set.
    for (const auto& [name, value] : options.binds)
        if (Param* param = query.params().find(name))
            param->setText(value);
    if (returnsRows(statement)) {
        query.open();
        if (printedRows)
            out << '\n';
        printRows(query, out);
        printedRows = true;
    } else {
        query.execute();
        // A negative count prints nothing.
        if (query.rowsAffected() >= 0)
            out << "-- rows affected: " << query.rowsAffected() << '\n';
    }
}

// Reports a failed statement; the message names where it failed.
void report(std::size_t number, const std::string& statement, const std::exception& error, std::ostream& err)
{
    err << "orbelan-sql: statement " << number;
    if (const auto* translation = dynamic_cast<const TranslationFailed*>(&error)) {
        auto [line, column] = lineAndColumn(statement, translation->position());
        err << ", line " << line << ", column " << column << ": " << error.what() << '\n';
        return;
    }
    if (const auto* sql = dynamic_cast<const SqlError*>(&error)) {
        if (!sql->sqlState().empty())
            err << " (SQLSTATE " << sql->sqlState() << ")";
        // Positions of server errors count from 1 and lineAndColumn expects an offset from 0; a
        // position of 0 or less means there is no place to report.
        if (sql->position() > 0) {
            auto [line, column] = lineAndColumn(sql->serverStatement(), sql->position() - 1);
            err << ", line " << line << ", column " << column << " of the translated statement";
        }
        err << ": " << error.what() << '\n';
        if (!sql->detail().empty())
            err << "  " << sql->detail() << '\n';
        return;
    }
    err << ": " << error.what() << '\n';
}

} // namespace

bool parseSqlConsoleArguments(const std::vector<std::string>& arguments, SqlConsoleOptions& options,
                              std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An option that lacks its value fails this test and falls through to the last branch,
        // which reports it as incomplete.
        const bool hasValue = i + 1 < arguments.size();
        if (argument == "--translate") {
            options.translateOnly = true;
        } else if (argument == "--db" && hasValue) {
            options.conninfo = arguments[++i];
        } else if (argument == "--bind" && hasValue) {
            const std::string& bind = arguments[++i];
            const std::size_t eq = bind.find('=');
            // Only the first equals sign separates, so A=b=c binds A to "b=c" and A= binds an
            // empty text, but =x has no name and is refused.
            if (eq == std::string::npos || eq == 0) {
                error = "--bind needs NAME=VALUE, got '" + bind + "'";
                return false;
            }
            options.binds.emplace_back(bind.substr(0, eq), bind.substr(eq + 1));
        } else {
            error = "unknown or incomplete argument '" + argument + "'";
            return false;
        }
    }
    return true;
}

// Input "A\n/\nB" gives "A" at the slash line and "B" at the final flush, so the last statement
// needs no separator. A slash within a longer line is ordinary text.
std::vector<std::string> splitStatements(std::string_view input)
{
    std::vector<std::string> statements;
    std::string current;
    auto flush = [&] {
        if (!trimmed(current).empty())
            statements.emplace_back(trimmed(current));
        current.clear();
    };
    std::size_t start = 0;
    // Without a further line break, end becomes the input's size and start moves one past it,
    // which ends the loop.
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        const std::string_view line = input.substr(start, end - start);
        if (trimmed(line) == "/")
            flush();
        else
            current.append(line).append("\n");
        start = end + 1;
    }
    flush();
    return statements;
}

bool returnsRows(std::string_view statement)
{
    std::size_t i = 0;
    while (i < statement.size()) {
        const char c = statement[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '(') {
            ++i;
        } else if (statement.substr(i, 2) == "--") {
            i = statement.find('\n', i);
        } else if (statement.substr(i, 2) == "/*") {
            const std::size_t end = statement.find("*/", i + 2);
            i = end == std::string_view::npos ? end : end + 2;
        } else {
            break;
        }
    }
    if (i >= statement.size())
        return false;
    std::string word;
    while (i < statement.size() && std::isalpha(static_cast<unsigned char>(statement[i])))
        word += static_cast<char>(std::toupper(static_cast<unsigned char>(statement[i++])));
    return word == "SELECT" || word == "WITH";
}

std::pair<int, int> lineAndColumn(std::string_view text, std::size_t position)
{
    int line = 1, column = 1;
    for (std::size_t i = 0; i < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

int runSqlConsole(const SqlConsoleOptions& options, std::istream& in, std::ostream& out, std::ostream& err)
{
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::vector<std::string> statements = splitStatements(input);
    Database database("Data_Base");
    // Translating alone never opens the database, so it works without a server.
    if (!options.translateOnly) {
        database.setParamValue("SERVER NAME", options.conninfo);
        try {
            database.open();
        } catch (const std::exception& error) {
            err << "orbelan-sql: cannot connect: " << error.what() << '\n';
            return 2;
        }
    }
    int status = 0;
    bool printedRows = false;
    for (std::size_t i = 0; i < statements.size(); ++i) {
        try {
            if (options.translateOnly)
                printTranslation(*translate(statements[i]), out);
            else
                runStatement(database, options, statements[i], out, printedRows);
        } catch (const TranslationError& error) {
            // The translator's error has a position but not the statement, so it is wrapped in the
            // type that report can locate.
            report(i + 1, statements[i], TranslationFailed(error.what(), statements[i], error.position()), err);
            // The status stays 1 even when later statements succeed.
            status = 1;
        } catch (const std::exception& error) {
            report(i + 1, statements[i], error, err);
            status = 1;
        }
    }
    return status;
}

} // namespace orbelan::host
