#include "frame/LibrarySettings.h"

#include "platform/files/ReadFile.h"
#include "platform/messages/UserError.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include <algorithm>
#include <iostream>
#include <map>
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

// An INI file of a few settings: anything larger is not the configuration.
constexpr qint64 configurationLimit = 1024 * 1024;

// Why a named file cannot serve, by what reading it found.
struct FileFault {
    files::ReadFault fault;
    const char* technical;
    UserText text;
};

constexpr FileFault fileFaults[] = {
    {files::ReadFault::Missing, "does not exist", {"não existe", "no existe", "does not exist"}},
    {files::ReadFault::Folder, "is a directory", {"é uma pasta", "es una carpeta", "is a folder"}},
    {files::ReadFault::NotARegularFile,
     "is not a regular file",
     {"não é um arquivo comum", "no es un archivo común", "is not a regular file"}},
    {files::ReadFault::Unreadable, "cannot be read", {"não pode ser lido", "no se puede leer", "cannot be read"}},
    {files::ReadFault::TooLarge, "is larger than 1 MB", {"passa de 1 MB", "supera 1 MB", "is larger than 1 MB"}},
};

const FileFault& faultOf(files::ReadFault fault)
{
    return *std::find_if(std::begin(fileFaults), std::end(fileFaults),
                         [fault](const FileFault& entry) { return entry.fault == fault; });
}

// The configuration file's bytes; none when orbelan.ini is missing or
// cannot serve. Throws an error naming a file that ORBELAN_CONFIG names and
// that cannot serve (its settings would otherwise be dropped without a word).
QByteArray configurationText()
{
    const QString named = qEnvironmentVariable("ORBELAN_CONFIG");
    const QString file = named.isEmpty() ? LibrarySettingsFile() : named;
    try {
        return files::readFile(file, configurationLimit);
    } catch (const files::ReadError& error) {
        if (named.isEmpty())
            return {};
        const FileFault& fault = faultOf(error.fault());
        throw UserError(unusableFile, {named.toStdString(), localized(fault.text)},
                        "The configuration file " + named.toStdString() + " named by ORBELAN_CONFIG " +
                            fault.technical);
    }
}

// A value as written, without the double quotes around it (inside them \"
// and \\ stand for a quote and a backslash).
QString iniValue(QString value)
{
    if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
        return value;
    QString unquoted;
    for (qsizetype i = 1; i + 1 < value.size(); ++i) {
        if (value[i] == QLatin1Char('\\') && i + 2 < value.size())
            ++i;
        unquoted += value[i];
    }
    return unquoted;
}

// The "section/key" settings of an INI text: "[section]" lines, "key = value"
// lines (blanks around both dropped), ';' and '#' lines of comment. A key
// given twice keeps its last value.
std::map<QString, QString> iniSettings(const QByteArray& text)
{
    std::map<QString, QString> settings;
    QString section;
    for (const QByteArray& bytes : text.split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        settings[section.isEmpty() ? key : section + QLatin1Char('/') + key] = iniValue(line.mid(equals + 1).trimmed());
    }
    return settings;
}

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
    configurationText();
}

QVariant LibrarySetting(const QString& key, const QVariant& defaultValue)
{
    const std::map<QString, QString> settings = iniSettings(configurationText());
    const auto found = settings.find(key);
    return found == settings.end() ? defaultValue : QVariant(found->second);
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
