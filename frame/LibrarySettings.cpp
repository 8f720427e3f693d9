#include "frame/LibrarySettings.h"

#include "platform/messages/UserError.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <dlfcn.h>

#include <iostream>
#include <stdexcept>

namespace orbelan::frame {

namespace {

constexpr UserText unusableFile{
    "O arquivo de configuração %1, indicado na variável de ambiente ORBELAN_CONFIG, %2. Corrija a variável ou o "
    "arquivo; se precisar, avise o administrador do sistema.",
    "El archivo de configuración %1, indicado en la variable de entorno ORBELAN_CONFIG, %2. Corrija la variable o "
    "el archivo; si es necesario, avise al administrador del sistema.",
    "The configuration file %1, named by the environment variable ORBELAN_CONFIG, %2. Correct the variable or the "
    "file; if needed, tell the system administrator."};

struct FileFault {
    const char* technical;
    UserText text;
};

constexpr FileFault missingFile{"does not exist", {"não existe", "no existe", "does not exist"}};
constexpr FileFault folderNotFile{"is a directory", {"é uma pasta", "es una carpeta", "is a folder"}};
constexpr FileFault unreadableFile{"cannot be read", {"não pode ser lido", "no se puede leer", "cannot be read"}};

constexpr UserText rolePasswordIgnored{
    "Aviso: role_password de %1 foi ignorada: o arquivo dá acesso ao grupo ou a outros usuários. As permissões devem "
    "ser u=rw (0600) ou menos: chmod 600 %1",
    "Aviso: se ignoró role_password de %1: el archivo da acceso al grupo o a otros usuarios. Los permisos deben ser "
    "u=rw (0600) o menos: chmod 600 %1",
    "Warning: role_password of %1 was ignored: the file gives its group or other users access. Its permissions "
    "must be u=rw (0600) or less: chmod 600 %1"};

} // namespace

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
    const FileFault* fault = !file.exists() ? &missingFile
        : file.isDir()                      ? &folderNotFile
        : !file.isReadable()                ? &unreadableFile
                                            : nullptr;
    if (fault)
        throw UserError(unusableFile, {named.toStdString(), localized(fault->text)},
                        "The configuration file " + named.toStdString() + " named by ORBELAN_CONFIG "
                            + fault->technical);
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

std::string TrustedCaFile()
{
    return LibrarySetting(QStringLiteral("webhooks/ca_file")).toString().toStdString();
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
    // The library's own warning, not Qt's: logging rules must neither hide
    // it nor turn it into an abort.
    std::cerr << localized(rolePasswordIgnored, {file.toStdString()}) << std::endl;
    return {};
}

} // namespace orbelan::frame
