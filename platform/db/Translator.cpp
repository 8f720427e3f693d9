#include "platform/db/Translator.h"

#include "platform/db/oracle/Lexer.h"
#include "platform/db/oracle/Statements.h"

#include <pthread.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>

namespace orbelan::db {

namespace {

// The passes recurse once per nesting level, up to the translator's limit:
// a deeply nested statement is translated on a thread of its own whose stack
// holds the deepest one whatever the caller's (a sanitizer build takes
// several times as much). Others, all real ones, run on the caller's.
constexpr std::size_t translationStack = 64 << 20;
constexpr int callerStackNesting = 32;

bool isNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '#'
        || c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// At least how deep the passes recurse: the deepest parenthesis plus every
// CASE, outside literals, quoted names and comments.
int nestingBound(std::string_view sql)
{
    int depth = 0, deepest = 0, cases = 0;
    for (std::size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
        std::size_t skipTo = i;
        if (c == '\'' || c == '"')
            skipTo = sql.find(c, i + 1);
        else if (c == '-' && next == '-')
            skipTo = sql.find('\n', i);
        else if (c == '/' && next == '*')
            skipTo = sql.find("*/", i + 2);
        if (skipTo == std::string_view::npos)
            break;
        if (skipTo != i) {
            i = skipTo;
            continue;
        }
        if (c == '(') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ')') {
            --depth;
        } else if ((c == 'C' || c == 'c') && i + 4 <= sql.size() && (i == 0 || !isNameChar(sql[i - 1]))
                   && (i + 4 == sql.size() || !isNameChar(sql[i + 4]))) {
            const std::string_view word = sql.substr(i, 4);
            cases += (word[1] == 'A' || word[1] == 'a') && (word[2] == 'S' || word[2] == 's')
                && (word[3] == 'E' || word[3] == 'e');
        }
    }
    return deepest + cases;
}

struct Job {
    std::string_view sql;
    Translation translation;
    std::exception_ptr error;
};

void* runJob(void* data)
{
    Job& job = *static_cast<Job*>(data);
    try {
        job.translation = oracle::translateStatement(job.sql);
    } catch (...) {
        job.error = std::current_exception();
    }
    return nullptr;
}

Translation translateOnOwnStack(std::string_view oracleSql)
{
    Job job{oracleSql, {}, {}};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, translationStack);
    pthread_t thread;
    const int failed = pthread_create(&thread, &attributes, runJob, &job);
    pthread_attr_destroy(&attributes);
    if (failed)
        throw std::system_error(failed, std::generic_category(), "cannot start the statement translation");
    pthread_join(thread, nullptr);
    if (job.error)
        std::rethrow_exception(job.error);
    return std::move(job.translation);
}

// The text an entry holds: its key and its statements with their parameters' names.
std::size_t textBytes(const std::string& key, const Translation& translation)
{
    std::size_t bytes = key.size();
    for (const TranslatedStep& step : translation.steps) {
        bytes += step.sql.size();
        for (const std::string& parameter : step.parameters)
            bytes += parameter.size();
    }
    return bytes;
}

} // namespace

Translation translateUncached(std::string_view oracleSql)
{
    oracle::checkStatementSize(oracleSql);
    // libpq ends the text at a NUL byte: what follows it would silently go.
    if (std::size_t nul = oracleSql.find('\0'); nul != std::string_view::npos)
        throw TranslationError("NUL byte in the statement text", nul);
    if (nestingBound(oracleSql) > callerStackNesting)
        return translateOnOwnStack(oracleSql);
    return oracle::translateStatement(oracleSql);
}

TranslationCache::TranslationCache(std::size_t capacity, std::size_t bytes)
    : capacity_(std::max<std::size_t>(capacity, 1)), byteCapacity_(bytes)
{
}

std::shared_ptr<const Translation> TranslationCache::translate(std::string_view oracleSql)
{
    std::lock_guard lock(mutex_);
    if (auto it = entries_.find(oracleSql); it != entries_.end()) {
        recent_.splice(recent_.begin(), recent_, it->second.place);
        return it->second.translation;
    }
    auto translation = std::make_shared<const Translation>(translateUncached(oracleSql));
    // A role's password must not stay in memory as a cache key: such texts are
    // kept under their translation, which has none.
    std::string key = oracle::isSetRole(oracleSql) ? "\n" + translation->steps.front().sql : std::string(oracleSql);
    const std::size_t bytes = textBytes(key, *translation);
    if (bytes > byteCapacity_ / largestShare)
        return translation;
    auto [it, added] = entries_.try_emplace(std::move(key));
    if (!added)
        return it->second.translation;
    recent_.push_front(&it->first);
    it->second = {translation, recent_.begin(), bytes};
    bytes_ += bytes;
    while (entries_.size() > capacity_ || bytes_ > byteCapacity_)
        dropLeastRecentlyUsed();
    return translation;
}

void TranslationCache::dropLeastRecentlyUsed()
{
    auto it = entries_.find(*recent_.back());
    bytes_ -= it->second.bytes;
    entries_.erase(it);
    recent_.pop_back();
}

std::size_t TranslationCache::size() const
{
    std::lock_guard lock(mutex_);
    return entries_.size();
}

std::size_t TranslationCache::bytes() const
{
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::shared_ptr<const Translation> translate(std::string_view oracleSql)
{
    static TranslationCache cache(translationCacheCapacity, translationCacheBytes);
    return cache.translate(oracleSql);
}

} // namespace orbelan::db
