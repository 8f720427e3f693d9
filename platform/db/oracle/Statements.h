#pragma once

#include "platform/db/Translator.h"

#include <string_view>

namespace orbelan::db::oracle {

// One Oracle statement or anonymous block to the steps PostgreSQL runs.
Translation translateStatement(std::string_view sql);

// SET ROLE ... IDENTIFIED BY carries a password: such texts are not kept.
bool isSetRole(std::string_view sql);

} // namespace orbelan::db::oracle
