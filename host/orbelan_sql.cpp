// orbelan-sql: the stand-in database's console for Oracle SQL.
#include "host/SqlConsole.h"

#include <iostream>

int main(int argc, char** argv)
{
    orbelan::host::SqlConsoleOptions options;
    std::string error;
    // The range starts at argv + 1, so the program name is not read as an argument.
    if (!orbelan::host::parseSqlConsoleArguments(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "orbelan-sql: " << error << "\n"
                  << "usage: orbelan-sql [--translate] [--db CONNINFO] [--bind NAME=VALUE]... < statements\n"
                  << "  statements are separated by a line holding only '/'\n";
        // A bad command line ends with status 64 before standard input is read.
        return 64;
    }
    return orbelan::host::runSqlConsole(options, std::cin, std::cout, std::cerr);
}
