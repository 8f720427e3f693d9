/*
 * Finds the configuration file and reads single values from its services section, opening the file
 * anew for each call that finds it, so edits can take effect without a restart.
 */
#include "platform/soap/ServiceSettings.h"

#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

namespace orbelan::soap {

QString serviceSettingsFile()
{
    const QString fromEnvironment = qEnvironmentVariable("ORBELAN_CONFIG");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    // Looking up this function's own address yields the path of the module containing it, not that
    // of the host program.
    Dl_info self{};
    if (dladdr(reinterpret_cast<const void*>(&serviceSettingsFile), &self) && self.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(self.dli_fname)).absolutePath() + QStringLiteral("/orbelan.ini");
    // Last resort, relative to the working directory.
    return QStringLiteral("orbelan.ini");
}

QString serviceSetting(const char* key, const char* defaultValue)
{
    const QString file = serviceSettingsFile();
    if (!QFileInfo::exists(file))
        return QString::fromUtf8(defaultValue);
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("services"));
    return settings.value(QString::fromLatin1(key), QString::fromUtf8(defaultValue)).toString();
}

} // namespace orbelan::soap
