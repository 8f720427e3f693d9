#pragma once

#include <QString>
#include <QVariant>

#include <string>

// The library's configuration file: the file named by ORBELAN_CONFIG, else
// orbelan.ini beside liborbelan.so; an INI file of at most 1 MB, its values
// read as written. orbelan.ini need not exist (nor serve); a file that
// ORBELAN_CONFIG names must be a readable regular file within that size.
namespace orbelan::frame {

QString LibrarySettingsFile();

// Throws an error naming the file when ORBELAN_CONFIG names a file that is
// missing, a directory, not a regular file, unreadable or larger than 1 MB
// (its settings would otherwise be dropped without a word).
void CheckLibrarySettingsFile();

// The value of `key` ("section/name") in the configuration file;
// `defaultValue` when orbelan.ini or the key is missing. Throws as
// CheckLibrarySettingsFile does.
QVariant LibrarySetting(const QString& key, const QVariant& defaultValue = {});

// A deployment setting of the outside services (provider addresses): `key`
// of the [services] section. Read while the library loads, so it never
// throws: an unusable file gives the default here and its error at DBSync.
QString ServiceSetting(const char* key, const char* defaultValue);

// The PEM file of certificates that every HTTPS request of the library
// trusts besides the system's roots (a private CA): webhooks/ca_file, empty
// for none.
std::string TrustedCaFile();

// The password of the role the library enables when it connects by itself:
// the environment variable ORBELAN_ROLE_PASSWORD, else the key role_password
// of the [database] section. Empty when neither holds one, and when the
// configuration file gives its group or others any access (with a warning
// naming the file and the permissions to set). Never logged.
QString RolePassword();

} // namespace orbelan::frame
