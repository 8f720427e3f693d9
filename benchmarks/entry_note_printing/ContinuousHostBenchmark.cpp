// The 200-item demo note 1608 on the Kelvano continuous form, printed by
// orbelan-host into a PDF file and into a text file: the whole program run
// (start, connection, library load, DBSync, the print over nine forms,
// LibExit). Needs the database cluster (eval "$(database/pg.sh env)").
#include "benchmarks/support/Smoke.h"
#include "tests/support/TestDatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// One database with the demo notes, made once for the whole run.
const orbelan::testing::TestDatabase& demoNotes()
{
    static const auto database = [] {
        auto created = std::make_unique<orbelan::testing::TestDatabase>();
        created->exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/060_entry_notes.sql"));
        created->exec(readFile(ORBELAN_SOURCE_DIR "/database/demo/460_entry_notes_multipage.sql"));
        return created;
    }();
    return *database;
}

void printThroughTheHost(benchmark::State& state, const std::string& output)
{
    const std::string command = std::string("QT_QPA_PLATFORM=offscreen " ORBELAN_HOST " --library " ORBELAN_LIBRARY)
        + " --db '" + demoNotes().conninfo() + "' ex_imprime_nota_entrada_kelvano_continuo 1608 " + output
        + " >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("orbelan-host failed: " + command);
    }
}

void ContinuousNoteToPdf(benchmark::State& state)
{
    printThroughTheHost(state, "--pdf /tmp/orbelan-bench-continuous.pdf");
}

void ContinuousNoteToText(benchmark::State& state)
{
    printThroughTheHost(state, "--text /tmp/orbelan-bench-continuous.txt");
}

BENCHMARK(ContinuousNoteToPdf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(orbelan::bench::iterations(10));
BENCHMARK(ContinuousNoteToText)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(orbelan::bench::iterations(10));

} // namespace

BENCHMARK_MAIN();
