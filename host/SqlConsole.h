#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orbelan::host {

// orbelan-sql: Oracle statements from a stream, separated by lines holding
// only "/", either translated (printed as PostgreSQL) or run on a database
// with their rows printed tab-separated under the field names.
struct SqlConsoleOptions {
    bool translateOnly = false;
    std::string conninfo;                                   // empty: the libpq environment
    std::vector<std::pair<std::string, std::string>> binds; // NAME, VALUE
};

// Parses the command line; false with a message in `error` on bad usage.
bool parseSqlConsoleArguments(const std::vector<std::string>& arguments, SqlConsoleOptions& options,
                              std::string& error);

// The statements of `input`: split at lines holding only "/" (blanks
// around it allowed); blank statements are dropped.
std::vector<std::string> splitStatements(std::string_view input);

// Whether the statement returns rows (it begins with SELECT or WITH after
// comments, blanks and opening parentheses).
bool returnsRows(std::string_view statement);

// 1-based line and column of byte offset `position` in `text`.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t position);

// Runs the console; returns the exit status (0 all statements succeeded,
// 1 some failed, 2 the database could not be reached).
int runSqlConsole(const SqlConsoleOptions& options, std::istream& in, std::ostream& out, std::ostream& err);

} // namespace orbelan::host
