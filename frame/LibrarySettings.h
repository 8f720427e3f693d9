#pragma once

#include <QString>

namespace orbelan::frame {

// The password of the role the library enables when it connects by itself:
// the environment variable ORBELAN_ROLE_PASSWORD, else the key
// "database/role_password" of the library's configuration file
// ($XDG_CONFIG_HOME/orbelan/library.conf, else ~/.config/orbelan/library.conf).
// Empty when neither holds one. Never logged.
QString RolePassword();

} // namespace orbelan::frame
