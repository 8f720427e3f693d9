/*
 * Feeds the SQL console text through string streams and checks its exit status, its standard
 * output and its error text. The pieces that split statements, recognise row-returning ones and
 * parse arguments are checked directly first, then whole runs: translation alone, execution
 * against a test database, and a connection that fails. Status 1 means that some statement failed,
 * status 2 that the database could not be reached.
 */
#include "host/SqlConsole.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <sstream>

namespace orbelan::host {
namespace {

struct ConsoleRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the console in memory; options without a conninfo suffice as long as translateOnly is set.
ConsoleRun console(const SqlConsoleOptions& options, const std::string& input)
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runSqlConsole(options, in, out, err);
    return {status, out.str(), err.str()};
}

TEST(SqlConsole, StatementsSplitAtSlashLines)
{
    // Blanks around the slash do not matter, and the empty text between two separators yields no
    // statement.
    EXPECT_EQ(splitStatements("select 1 from dual\n/\n\n  /  \nBEGIN x; END;\n/\n"),
              (std::vector<std::string>{"select 1 from dual", "BEGIN x; END;"}));
    // A slash within a line is a division, and the last statement needs no closing slash.
    EXPECT_EQ(splitStatements("select 4/2 from dual"), (std::vector<std::string>{"select 4/2 from dual"}));
    EXPECT_TRUE(returnsRows(" /*PRG# 1737*/ ( SELECT 1 FROM dual)"));
    EXPECT_FALSE(returnsRows("-- a\nUPDATE dual SET dummy = dummy"));
    EXPECT_EQ(lineAndColumn("ab\ncdé\nx", 8), std::make_pair(3, 1));
}

TEST(SqlConsole, BadArgumentsAreRefused)
{
    SqlConsoleOptions options;
    std::string error;
    EXPECT_FALSE(parseSqlConsoleArguments({"--bind", "novalue"}, options, error));
    EXPECT_FALSE(parseSqlConsoleArguments({"--db"}, options, error));
    // The bind is cut at its first equals sign, so a value may contain more of them.
    EXPECT_TRUE(parseSqlConsoleArguments({"--translate", "--bind", "A=1=2"}, options, error));
    EXPECT_EQ(options.binds.at(0).second, "1=2");
}

TEST(SqlConsole, TranslatePrintsEachStatementWithItsParameters)
{
    SqlConsoleOptions options;
    options.translateOnly = true;
    // The colon inside the literal starts no parameter, and :A and :a share $1. The unclosed quote
    // of the second statement is its eighth character.
    const ConsoleRun run = console(options, "SELECT 'x:y' FROM dual WHERE a = :A AND b = :a\n/\nSELECT 'open\n/\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("$1 = :A"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("$2"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("statement 2, line 1, column 8"), std::string::npos) << run.err;
}

TEST(SqlConsole, RunsStatementsAndReportsFailuresWithoutStopping)
{
    orbelan::testing::TestDatabase server;
    server.exec("CREATE TABLE t (id numeric(9), nome varchar(20))");
    SqlConsoleOptions options;
    options.conninfo = server.conninfo();
    options.binds = {{"nome", "b\tc"}};
    // Statements 2 and 3 fail, yet statement 4 still runs. Its tab inside the value is printed as
    // a backslash and t, which keeps the columns apart.
    const ConsoleRun run = console(options, "INSERT INTO t VALUES (1, :nome)\n/\nSELECT id FROM no_such_table\n/\n"
                                     "SELECT id, nome \"Nome\", :missing FROM t\n/\nSELECT id, nome FROM t\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "-- rows affected: 1\nID\tNOME\n1\tb\\tc\n");
    EXPECT_NE(run.err.find("statement 2 (SQLSTATE 42P01), line 1, column "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("statement 3: No value for parameter 'MISSING'"), std::string::npos) << run.err;
}

// libpq would run the text up to the NUL: a DELETE without its WHERE.
TEST(SqlConsole, StatementWithANulByteIsRefused)
{
    orbelan::testing::TestDatabase server;
    server.exec("CREATE TABLE t (id numeric(9)); INSERT INTO t VALUES (1), (2)");
    SqlConsoleOptions options;
    options.conninfo = server.conninfo();
    // The length of 50 is explicit because a string built from the bare literal would end at the
    // NUL. The count of 2 shows that no row was deleted.
    const ConsoleRun run = console(options, std::string("DELETE t\0 WHERE id = 2\n/\nSELECT count(*) n FROM t\n", 50));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("NUL byte"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "N\n2\n");
}

TEST(SqlConsole, UnreachableDatabaseIsStatusTwo)
{
    SqlConsoleOptions options;
    options.conninfo = "dbname=no_such_database_here";
    EXPECT_EQ(console(options, "SELECT 1 FROM dual").status, 2);
}

} // namespace
} // namespace orbelan::host
