/*
 * Reads the program's arguments in one pass and then checks the result as a whole. The pass stores
 * the options with their values and sets the remaining arguments aside, which afterwards become
 * the entry point and the key. Rules that tie two settings together wait for the end of the pass,
 * so options may stand before or after the entry point. Unusable input leaves by exception, and
 * the caller then gets no half-filled options.
 */
#include "host/HostOptions.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace orbelan::host {

namespace {

// Accepts the text only when the number fills it completely: "12" passes, while "12x" stops before
// the end and throws, as do an empty text, a leading blank or plus sign, and a value out of the
// type's range.
template <class Number>
Number number(const std::string& text, const std::string& what)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument(what + " is not a number: " + text);
    return value;
}

} // namespace

const char* hostUsage()
{
    return "usage: orbelan-host [--db CONNINFO] [--library PATH] [--language N] [--company N]\n"
           "                    [ENTRY [KEY]] [--pdf FILE | --text FILE]\n"
           "       orbelan-host [options] workbench [--modal]\n"
           "       orbelan-host [options] entry-notes\n"
           "Loads liborbelan.so, calls DBSync, then ENTRY (a print entry point with the\n"
           "entry-note KEY, or Ex_F_Produtos; workbench opens it and waits until the\n"
           "list is closed; entry-notes opens the entry-note window, which lists the\n"
           "notes and prints them on any form), then LibExit. Without --db the connection\n"
           "comes from the libpq environment (PGHOST, PGDATABASE, ...). Put no password\n"
           "in CONNINFO, where the process list shows it: libpq reads it from the\n"
           "password file (~/.pgpass, or the file PGPASSFILE names) or PGPASSWORD.\n"
           "Without a display, messages go to standard error and take their cancel\n"
           "answer; the workbench, Ex_F_Produtos and entry-notes need a display.\n";
}

HostOptions parseHostOptions(const std::vector<std::string>& arguments)
{
    HostOptions options;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves the loop index onto the value, so the loop does not read it again as an argument
        // of its own. The message can still name the option because the reference was bound before
        // the move.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size())
                throw std::invalid_argument(argument + " needs a value");
            return arguments[++i];
        };
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--db")
            options.connection = value();
        else if (argument == "--library")
            options.library = value();
        else if (argument == "--language")
            options.language = number<int>(value(), "--language");
        else if (argument == "--company")
            options.company = number<int>(value(), "--company");
        else if (argument == "--pdf")
            options.pdf = value();
        else if (argument == "--text")
            options.text = value();
        else if (argument == "--modal")
            options.modal = true;
        else if (argument.starts_with("--"))
            throw std::invalid_argument("unknown option " + argument);
        else
            positional.push_back(argument);
    }
    if (positional.size() > 2)
        throw std::invalid_argument("too many arguments");
    if (!positional.empty())
        options.entry = positional[0];
    // A negative key such as -5 has a single dash, so it arrives here as a positional argument and
    // is refused by the range check.
    if (positional.size() == 2) {
        options.key = number<double>(positional[1], "the key");
        // from_chars also reads "inf" and "nan" as doubles, and a comparison with zero alone would
        // let both through.
        if (!std::isfinite(*options.key) || *options.key <= 0)
            throw std::invalid_argument("the key must be a positive number: " + positional[1]);
    }
    if (options.modal && options.entry != "workbench")
        throw std::invalid_argument("--modal belongs to workbench");
    if (!options.pdf.empty() && !options.text.empty())
        throw std::invalid_argument("--pdf and --text exclude each other");
    // The comparison is case-sensitive, so Ex_F_Produtos passes without a key.
    if (options.entry.starts_with("ex_") && !options.key)
        throw std::invalid_argument(options.entry + " needs an entry-note key");
    return options;
}

} // namespace orbelan::host
