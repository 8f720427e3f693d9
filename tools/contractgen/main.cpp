// contractgen: turns contract data files into C++ (see README.md).
//
//   contractgen check FILE...                 validate data files
//   contractgen generate FILE OUTDIR          write a unit's C++
//   contractgen loadorder ORDER OUT FILE...   write the load-order table

#include "Model.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

using namespace contractgen;

namespace {

void report(const std::vector<Error>& errors)
{
    for (const auto& e : errors)
        std::cerr << e.where.str() << ": " << e.message << "\n";
}

// Parses and checks; units that only serve as includes are checked alone.
bool load(const std::vector<std::string>& files, std::vector<Unit>& units)
{
    // Errors from the whole list gather here, so one run can report problems in several files.
    // Even a single one makes the result false.
    std::vector<Error> errors;
    for (const auto& file : files) {
        Unit unit;
        // A unit that did not parse skips its own check but may still be added to units, so
        // callers must not use units after a false result.
        if (parseUnit(file, unit, errors))
            checkUnit(unit, errors);
        if (!unit.fragment)
            units.push_back(std::move(unit));
    }
    // This check spans the whole set of units, so it waits until no file has an error and never
    // sees a half-parsed unit.
    if (errors.empty())
        checkCopies(units, errors);
    report(errors);
    return errors.empty();
}

// Leaves a file that already holds the text untouched. Its modification time then stays as it was,
// and a build that depends on it has no reason to run again.
void writeIfChanged(const std::filesystem::path& path, const std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream old;
    old << in.rdbuf();
    // The stream is false when the file could not be opened, so a missing file is created even if
    // the text is empty.
    if (in && old.str() == text)
        return;
    std::ofstream(path, std::ios::binary) << text;
}

bool readOrder(const std::string& file, std::vector<std::pair<std::string, std::string>>& order)
{
    std::ifstream in(file);
    if (!in) {
        std::cerr << file << ": cannot read the file\n";
        return false;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        std::istringstream words(line);
        std::string position, name, kind;
        if (!(words >> position) || position[0] == '#')
            continue;
        words >> name >> kind;
        // Positions must run 1, 2, 3 without gaps or repeats: with two entries read, the next line
        // must start with 3. Blank lines and # lines count towards the reported line number but
        // not towards the position.
        if (name.empty() || std::stoi(position) != static_cast<int>(order.size()) + 1) {
            std::cerr << file << ":" << number << ": expected \"<position> <unit> [native]\" in order\n";
            return false;
        }
        order.emplace_back(name, kind);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    const std::string mode = args.empty() ? "" : args[0];
    if (mode == "check" && args.size() >= 2) {
        std::vector<Unit> units;
        return load({args.begin() + 1, args.end()}, units) ? 0 : 1;
    }
    if (mode == "generate" && args.size() == 3) {
        std::vector<Unit> units;
        // A fragment passes load without being added to units, which leaves nothing to generate.
        if (!load({args[1]}, units) || units.empty())
            return 1;
        std::filesystem::create_directories(args[2]);
        for (const auto& [name, text] : generateUnit(units.front()).files)
            writeIfChanged(std::filesystem::path(args[2]) / name, text);
        return 0;
    }
    if (mode == "loadorder" && args.size() >= 3) {
        std::vector<std::pair<std::string, std::string>> order;
        std::vector<Unit> units;
        if (!readOrder(args[1], order) || !load({args.begin() + 3, args.end()}, units))
            return 1;
        // The check runs one way: a loaded unit must be in the order, while an entry of the order
        // may have no data file here.
        for (const auto& unit : units) {
            bool listed = false;
            for (const auto& entry : order)
                listed = listed || entry.first == unit.name;
            if (!listed) {
                std::cerr << unit.file << ": unit " << unit.name << " is not in the load order\n";
                return 1;
            }
        }
        writeIfChanged(args[2], generateLoadOrder(order, units));
        return 0;
    }
    // Exit code 2 means wrong arguments, as opposed to 1 for input that was refused.
    std::cerr << "usage: contractgen check FILE... | generate FILE OUTDIR | loadorder ORDER OUT FILE...\n";
    return 2;
}
