#include "platform/db/Translator.h"

#include "platform/db/oracle/Statements.h"

#include <map>
#include <memory>
#include <mutex>

namespace orbelan::db {

const Translation& translate(std::string_view oracleSql)
{
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Translation>, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(oracleSql); it != cache.end())
        return *it->second;
    // libpq ends the text at a NUL byte: what follows it would silently go.
    if (std::size_t nul = oracleSql.find('\0'); nul != std::string_view::npos)
        throw TranslationError("NUL byte in the statement text", nul);
    auto translation = std::make_unique<Translation>(oracle::translateStatement(oracleSql));
    // A role's password must not stay in memory as a cache key: such texts are
    // kept under their translation, which has none.
    std::string key = oracle::isSetRole(oracleSql) ? "\n" + translation->steps.front().sql : std::string(oracleSql);
    auto [it, added] = cache.emplace(std::move(key), std::move(translation));
    return *it->second;
}

} // namespace orbelan::db
