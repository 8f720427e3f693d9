#pragma once

#include "tests/platform/db/TranslationRunner.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace orbelan::testing {

// An Oracle statement, its bind values and the rows it must return.
struct QueryCase {
    std::string name;
    std::string sql;
    Binds binds;
    Rows expected;
};

inline void PrintTo(const QueryCase& c, std::ostream* out)
{
    *out << c.name;
}

inline std::string caseName(const ::testing::TestParamInfo<QueryCase>& info)
{
    return info.param.name;
}

// Runs each case on a fresh database loaded by Load.
template <void (*Load)(const TestDatabase&)>
class QueryCaseTest : public ::testing::TestWithParam<QueryCase> {
protected:
    void check()
    {
        TestDatabase database;
        Load(database);
        TranslationRunner runner(database);
        const QueryCase& c = GetParam();
        EXPECT_EQ(runner.run(c.sql, c.binds), c.expected) << c.sql;
    }
};

} // namespace orbelan::testing
