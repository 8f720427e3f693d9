#pragma once

#include "platform/db/SqlLines.h"

#include <string>

namespace orbelan::db {

// The statements that apply a cached dataset's changes, one per kind of
// change. Parameters ":X" take the new value of field X, ":OLD_X" the value
// it had when read (or when the cache was last committed).
class UpdateSql {
public:
    explicit UpdateSql(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    SqlLines& modifySql() { return modify_; }
    SqlLines& insertSql() { return insert_; }
    SqlLines& deleteSql() { return delete_; }
    const SqlLines& modifySql() const { return modify_; }
    const SqlLines& insertSql() const { return insert_; }
    const SqlLines& deleteSql() const { return delete_; }

private:
    std::string name_;
    SqlLines modify_;
    SqlLines insert_;
    SqlLines delete_;
};

} // namespace orbelan::db
