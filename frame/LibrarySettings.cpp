#include "frame/LibrarySettings.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

#include <stdexcept>

namespace orbelan::frame {

QString LibrarySettingsFile()
{
    const QString fromEnvironment = qEnvironmentVariable("ORBELAN_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    Dl_info self{};
    if (dladdr(reinterpret_cast<const void*>(&LibrarySettingsFile), &self) && self.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath() + QStringLiteral("/orbelan.ini");
    return QStringLiteral("orbelan.ini");
}

void CheckLibrarySettingsFile()
{
    const QString named = qEnvironmentVariable("ORBELAN_CONFIG");
    if (named.isEmpty())
        return;
    const QFileInfo file(named);
    const char* fault = !file.exists() ? "does not exist"
        : file.isDir()                 ? "is a directory"
        : !file.isReadable()           ? "cannot be read"
                                       : nullptr;
    if (fault)
        throw std::runtime_error("The configuration file " + named.toStdString() + " named by ORBELAN_CONFIG " + fault);
}

QVariant LibrarySetting(const QString& key, const QVariant& defaultValue)
{
    CheckLibrarySettingsFile();
    const QString file = LibrarySettingsFile();
    if (!QFileInfo::exists(file))
        return defaultValue;
    return QSettings(file, QSettings::IniFormat).value(key, defaultValue);
}

QString ServiceSetting(const char* key, const char* defaultValue)
{
    const QString fallback = QString::fromUtf8(defaultValue);
    try {
        return LibrarySetting(QStringLiteral("services/") + QString::fromLatin1(key), fallback).toString();
    } catch (const std::runtime_error&) {
        return fallback;
    }
}

QString RolePassword()
{
    if (qEnvironmentVariableIsSet("ORBELAN_ROLE_PASSWORD"))
        return qEnvironmentVariable("ORBELAN_ROLE_PASSWORD");
    const QString password = LibrarySetting(QStringLiteral("database/role_password")).toString();
    // As libpq does with its password file: a secret that others may read
    // or change is not used.
    const QString file = LibrarySettingsFile();
    constexpr QFileDevice::Permissions othersAccess = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                      QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                      QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (password.isEmpty() || !(QFile::permissions(file) & othersAccess))
        return password;
    qWarning("%s", qUtf8Printable(QStringLiteral("Aviso: role_password de %1 foi ignorada: o arquivo dá acesso ao grupo "
                                                 "ou a outros usuários. As permissões devem ser u=rw (0600) ou "
                                                 "menos: chmod 600 %1")
                                      .arg(file)));
    return {};
}

} // namespace orbelan::frame
