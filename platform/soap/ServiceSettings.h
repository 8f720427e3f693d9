#pragma once

#include <QString>

namespace orbelan::soap {

// A deployment setting of the outside services (provider addresses), read
// from the [services] section of the library's configuration file: the file
// named by ORBELAN_CONFIG, else "orbelan.ini" beside liborbelan.so. A key the
// file lacks yields the default.
QString serviceSetting(const char* key, const char* defaultValue);

// Where the settings are read from; the file need not exist.
QString serviceSettingsFile();

} // namespace orbelan::soap
