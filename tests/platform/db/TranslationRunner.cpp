/*
 * Runs translated Oracle SQL through libpq for the tests. run translates the text into steps and
 * sends them in order on the runner's one connection, each step replacing the rows of the one
 * before. Steps, commits and plain statements all pass through runStep, which binds values by
 * name, throws when the server reports a failure and refreshes the stored labels. Transaction
 * state lives on the connection, so it carries over from one call to the next.
 */
#include "tests/platform/db/TranslationRunner.h"

#include "platform/db/Translator.h"

#include <stdexcept>

namespace orbelan::testing {

namespace {

Rows rowsOf(PGresult* result)
{
    Rows rows;
    for (int r = 0; r < PQntuples(result); ++r) {
        Row row;
        // PQgetvalue gives an empty string for NULL, so PQgetisnull has to decide first to keep
        // the two apart.
        for (int c = 0; c < PQnfields(result); ++c)
            row.push_back(PQgetisnull(result, r, c) ? "<null>" : PQgetvalue(result, r, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

TranslationRunner::TranslationRunner(const TestDatabase& database) : conn_(database.connect()) {}

TranslationRunner::~TranslationRunner()
{
    // Ending the session makes the server roll back whatever was not committed.
    PQfinish(conn_);
}

Rows TranslationRunner::run(std::string_view oracleSql, const Binds& binds)
{
    const std::shared_ptr<const db::Translation> translation = db::translate(oracleSql);
    Rows rows;
    // A step that throws ends the loop, so later steps, a closing COMMIT included, are not sent.
    for (const db::TranslatedStep& step : translation->steps) {
        if (step.kind == db::TranslatedStep::Kind::Commit)
            rows = exec("COMMIT");
        else
            rows = runStep(step.sql, step.parameters, binds);
    }
    return rows;
}

Rows TranslationRunner::runStep(const std::string& sql, const std::vector<std::string>& parameters, const Binds& binds)
{
    std::vector<const char*> values;
    // Order matters: the names {A, B} fill $1 and $2. The pointers borrow from binds, and a null
    // pointer is sent as SQL NULL.
    for (const std::string& name : parameters) {
        auto it = binds.find(name);
        if (it == binds.end())
            throw std::runtime_error("no value for parameter " + name + " of: " + sql);
        values.push_back(it->second ? it->second->c_str() : nullptr);
    }
    // With no parameter types given, the server infers them from the statement.
    PGresult* result = PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr, values.data(), nullptr,
                                    nullptr, 0);
    ExecStatusType status = PQresultStatus(result);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        // The message belongs to the result, so it is copied before PQclear frees it.
        std::string error = PQresultErrorMessage(result);
        PQclear(result);
        throw std::runtime_error(error + "in: " + sql);
    }
    Rows rows = rowsOf(result);
    // A statement without result columns, such as COMMIT, leaves the labels empty.
    labels_.clear();
    for (int c = 0; c < PQnfields(result); ++c)
        labels_.push_back(PQfname(result, c));
    PQclear(result);
    return rows;
}

Rows TranslationRunner::exec(const std::string& sql)
{
    return runStep(sql, {}, {});
}

void ensureSuiteBasics(const TestDatabase& database)
{
    // Both the tables and the single dual row are added only when absent, so repeated calls do not
    // pile up rows.
    database.exec(R"(
        CREATE TABLE IF NOT EXISTS public.dual (dummy varchar(1));
        INSERT INTO public.dual SELECT 'X' WHERE NOT EXISTS (SELECT 1 FROM public.dual);
        CREATE TABLE IF NOT EXISTS zorpa_fis.empresa (codigo_empresa numeric PRIMARY KEY, razao_social varchar(120));
    )");
}

} // namespace orbelan::testing
