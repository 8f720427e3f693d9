#pragma once

#include "platform/db/oracle/Syntax.h"

#include <optional>
#include <string>

namespace orbelan::db::oracle {

// State shared by the passes over one statement.
struct Context {
    int derivedTables = 0; // aliases made up for unaliased sub-selects
    int hierarchies = 0;   // WITH RECURSIVE names made up for CONNECT BY
    int cases = 0;         // CASE expressions being rewritten, one inside the other
    bool window = false;   // inside OVER (...): frame words are keywords
    // PostgreSQL text for LEVEL inside a CONNECT BY query, unset elsewhere.
    std::optional<std::string> level;
};

// One CASE level while alive: CASE nests without parentheses, so its depth
// adds to the parentheses around it towards the nesting limit.
class CaseNesting {
public:
    CaseNesting(Context& context, const Token& caseWord) : context_(context)
    {
        if (caseWord.depth + ++context_.cases > maxNesting)
            nestingTooDeep(caseWord.position);
    }
    ~CaseNesting() { --context_.cases; }
    CaseNesting(const CaseNesting&) = delete;
    CaseNesting& operator=(const CaseNesting&) = delete;

private:
    Context& context_;
};

} // namespace orbelan::db::oracle
