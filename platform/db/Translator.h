#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

// One statement to run on PostgreSQL. A plain Oracle statement becomes one
// step; an anonymous block becomes one step per statement inside it, where a
// COMMIT is a step the database layer carries out on the connection.
struct TranslatedStep {
    enum class Kind { Statement, Commit };
    Kind kind = Kind::Statement;
    std::string sql;                     // PostgreSQL text with $1..$n
    // Bind name of $1..$n, upper case. Usually one number per name; a bind that
    // Oracle converts differently at two places (DECODE, NVL) gets a number per
    // place, so a name may repeat: bind every $i to the value of parameters[i-1].
    std::vector<std::string> parameters;
};

struct Translation {
    std::vector<TranslatedStep> steps; // none for a text that is only comments
    bool block = false; // came from BEGIN ... END; runs under one savepoint
};

// A construct the translator cannot express in PostgreSQL, or text it cannot
// parse. Never silently different SQL.
class TranslationError : public std::runtime_error {
public:
    TranslationError(const std::string& message, std::size_t position)
        : std::runtime_error(message), position_(position) {}
    // Offset in the Oracle text where the problem lies.
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// Translates one Oracle statement or anonymous block, anew at each call.
Translation translateUncached(std::string_view oracleSql);

// Translations by their exact text, the least recently used ones dropped
// once there are more than `capacity` or their texts (Oracle's and
// PostgreSQL's) take more than `bytes`; safe to use from several threads. A
// text whose entry would take more than a `largestShare`th of the bytes is
// translated and not kept. A translation handed out stays valid as long as
// it is held.
class TranslationCache {
public:
    static constexpr std::size_t largestShare = 64;

    TranslationCache(std::size_t capacity, std::size_t bytes);
    TranslationCache(const TranslationCache&) = delete;
    TranslationCache& operator=(const TranslationCache&) = delete;

    std::shared_ptr<const Translation> translate(std::string_view oracleSql);
    std::size_t size() const;
    std::size_t bytes() const; // of the texts kept

private:
    struct Entry {
        std::shared_ptr<const Translation> translation;
        std::list<const std::string*>::iterator place; // in recent_
        std::size_t bytes = 0;
    };
    void dropLeastRecentlyUsed();

    const std::size_t capacity_;
    const std::size_t byteCapacity_;
    mutable std::mutex mutex_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::list<const std::string*> recent_; // keys of entries_, most recently used first
    std::size_t bytes_ = 0;
};

// Statements the process keeps translated: every statement of the library
// many times over, and a bounded memory for criteria users type all day.
// The largest entry kept is half a megabyte: the library's largest
// statements, some tens of kilobytes, are kept many times over.
constexpr std::size_t translationCacheCapacity = 4096;
constexpr std::size_t translationCacheBytes = 32 << 20;

// Through the process's cache.
std::shared_ptr<const Translation> translate(std::string_view oracleSql);

} // namespace orbelan::db
