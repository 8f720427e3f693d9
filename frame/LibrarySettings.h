#pragma once

#include <QString>

namespace orbelan::frame {

// The password of the role the library enables when it connects by itself:
// the environment variable ORBELAN_ROLE_PASSWORD, else the key role_password
// of the [database] section of the library's configuration file (the file
// named by ORBELAN_CONFIG, else orbelan.ini beside liborbelan.so). Empty when
// neither holds one. Never logged.
QString RolePassword();

} // namespace orbelan::frame
