#pragma once

#include "tests/support/TestDatabase.h"

#include <libpq-fe.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::testing {

using Row = std::vector<std::string>; // NULL reads "<null>"
using Rows = std::vector<Row>;
using Binds = std::map<std::string, std::optional<std::string>>; // by upper-case name

// Translates Oracle SQL and runs its steps on a connection as the dataset
// layer does: parameters by name, untyped text values, COMMIT on the
// connection. Returns the rows of the last step.
class TranslationRunner {
public:
    explicit TranslationRunner(const TestDatabase& database);
    ~TranslationRunner();
    TranslationRunner(const TranslationRunner&) = delete;
    TranslationRunner& operator=(const TranslationRunner&) = delete;

    Rows run(std::string_view oracleSql, const Binds& binds = {});
    // Plain PostgreSQL on the same connection; throws on error.
    Rows exec(const std::string& sql);
    PGconn* connection() const { return conn_; }
    // Result labels of the last statement run.
    const std::vector<std::string>& labels() const { return labels_; }

private:
    Rows runStep(const std::string& sql, const std::vector<std::string>& parameters, const Binds& binds);
    PGconn* conn_;
    std::vector<std::string> labels_;
};

// Objects that belong to another part of the stand-in schema, made here when
// the template does not have them yet.
void ensureSuiteBasics(const TestDatabase& database);

} // namespace orbelan::testing
