#include "frame/LibrarySettings.h"

#include "platform/soap/ServiceSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace orbelan::frame {

QString RolePassword()
{
    if (qEnvironmentVariableIsSet("ORBELAN_ROLE_PASSWORD"))
        return qEnvironmentVariable("ORBELAN_ROLE_PASSWORD");
    const QString file = soap::serviceSettingsFile();
    if (!QFileInfo::exists(file))
        return {};
    QSettings settings(file, QSettings::IniFormat);
    return settings.value(QStringLiteral("database/role_password")).toString();
}

} // namespace orbelan::frame
