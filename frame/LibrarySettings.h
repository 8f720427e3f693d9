#pragma once

#include <QString>
#include <QVariant>

// The library's configuration file: the file named by ORBELAN_CONFIG, else
// orbelan.ini beside liborbelan.so. The file need not exist.
namespace orbelan::frame {

QString LibrarySettingsFile();

// The value of `key` ("section/name") in the configuration file;
// `defaultValue` when the file or the key is missing.
QVariant LibrarySetting(const QString& key, const QVariant& defaultValue = {});

// A deployment setting of the outside services (provider addresses): `key`
// of the [services] section.
QString ServiceSetting(const char* key, const char* defaultValue);

// The password of the role the library enables when it connects by itself:
// the environment variable ORBELAN_ROLE_PASSWORD, else the key role_password
// of the [database] section. Empty when neither holds one. Never logged.
QString RolePassword();

} // namespace orbelan::frame
