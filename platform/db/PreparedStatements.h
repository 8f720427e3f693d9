#pragma once

#include <libpq-fe.h>

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace orbelan::db {

// The SELECTs a connection has prepared on the server, by text and
// parameter types: a statement run a second time is prepared then, and runs
// from then on without being parsed and planned again.
class PreparedStatements {
public:
    struct Use {
        std::string name; // empty: run the text unprepared
        bool parse = false; // prepare it now, with this run
    };
    // What the next run of `sql` with parameters of `types` uses.
    Use use(const std::string& sql, const std::vector<Oid>& types);
    // The server has the statement `use` named.
    void prepared(const std::string& sql, const std::vector<Oid>& types);
    // It can no longer run (its result changed shape): dropped from the list;
    // the server's copy is for the caller to deallocate.
    void forget(const std::string& sql, const std::vector<Oid>& types);

private:
    using Key = std::pair<std::string, std::vector<Oid>>;
    struct Entry {
        std::string name;
        bool ready = false;
    };
    // Bounds: statements kept on the server, and texts counted once.
    static constexpr std::size_t maxPrepared = 200;
    static constexpr std::size_t maxSeen = 2000;
    std::map<Key, Entry> prepared_;
    std::map<Key, int> seen_;
    long counter_ = 0;
};

} // namespace orbelan::db
