#include "frame/LibrarySettings.h"

#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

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

QVariant LibrarySetting(const QString& key, const QVariant& defaultValue)
{
    const QString file = LibrarySettingsFile();
    if (!QFileInfo::exists(file))
        return defaultValue;
    return QSettings(file, QSettings::IniFormat).value(key, defaultValue);
}

QString ServiceSetting(const char* key, const char* defaultValue)
{
    return LibrarySetting(QStringLiteral("services/") + QString::fromLatin1(key), QString::fromUtf8(defaultValue))
        .toString();
}

QString RolePassword()
{
    if (qEnvironmentVariableIsSet("ORBELAN_ROLE_PASSWORD"))
        return qEnvironmentVariable("ORBELAN_ROLE_PASSWORD");
    return LibrarySetting(QStringLiteral("database/role_password")).toString();
}

} // namespace orbelan::frame
