#include "frame/LibrarySettings.h"

#include <QDir>
#include <QSettings>

namespace orbelan::frame {

namespace {

QString configFile()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/orbelan/library.conf");
}

} // namespace

QString RolePassword()
{
    if (qEnvironmentVariableIsSet("ORBELAN_ROLE_PASSWORD"))
        return qEnvironmentVariable("ORBELAN_ROLE_PASSWORD");
    QSettings settings(configFile(), QSettings::IniFormat);
    return settings.value(QStringLiteral("database/role_password")).toString();
}

} // namespace orbelan::frame
