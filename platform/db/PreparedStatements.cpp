/*
 * Decides per text and parameter types whether a SELECT runs unprepared or under a server-side
 * name: the first use() only counts, the second hands out a name.
 */
#include "platform/db/PreparedStatements.h"

namespace orbelan::db {

PreparedStatements::Use PreparedStatements::use(const std::string& sql, const std::vector<Oid>& types)
{
    Key key(sql, types);
    // Asks for parsing again until prepared() confirms it, so a failed first attempt is repeated.
    if (auto it = prepared_.find(key); it != prepared_.end())
        return {it->second.name, !it->second.ready};
    if (prepared_.size() >= maxPrepared)
        return {};
    auto seen = seen_.find(key);
    if (seen == seen_.end()) {
        // The counts are dropped whole when full; prepared statements stay.
        if (seen_.size() >= maxSeen)
            seen_.clear();
        seen_.emplace(std::move(key), 1);
        return {};
    }
    seen_.erase(seen);
    const std::string name = "orbelan_select_" + std::to_string(++counter_);
    prepared_.emplace(std::move(key), Entry{name, false});
    return {name, true};
}

void PreparedStatements::prepared(const std::string& sql, const std::vector<Oid>& types)
{
    if (auto it = prepared_.find(Key(sql, types)); it != prepared_.end())
        it->second.ready = true;
}

void PreparedStatements::forget(const std::string& sql, const std::vector<Oid>& types)
{
    prepared_.erase(Key(sql, types));
}

} // namespace orbelan::db
