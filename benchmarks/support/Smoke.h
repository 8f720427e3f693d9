#pragma once
// A smoke run (ORBELAN_BENCH_SMOKE set, as the sanitizer build runs the
// benchmarks) takes one iteration of each benchmark on small data, so that
// the benchmarks' own code is checked without the cost of measuring.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace orbelan::bench {

inline bool smokeRun()
{
    return std::getenv("ORBELAN_BENCH_SMOKE") != nullptr;
}

// Iterations of a benchmark that fixes its own count.
inline std::int64_t iterations(std::int64_t measured)
{
    return smokeRun() ? 1 : measured;
}

// Rows of generated data.
inline std::int64_t rows(std::int64_t measured)
{
    return smokeRun() ? std::min<std::int64_t>(measured, 1000) : measured;
}

} // namespace orbelan::bench
