/*
 * Carries the session settings from the host to the library's database and prepares the
 * connections that database opens itself. LeParametrosSessao turns the host's rows into parameter
 * text, which DBSync stores in Database1. Database1AfterConnect later reads the default company
 * from those parameters, after it has enabled the role and the language settings. SetEmpresa
 * changes the company through the same helper at any later time.
 */
#include "frame/U_Datamodule_Library.h"

#include "frame/LibrarySettings.h"
#include "framework/MarkerSort.h"
#include "platform/db/Query.h"
#include "platform/messages/UserError.h"

namespace orbelan::frame {

namespace {

constexpr UserText rolePasswordMissing{
    "A conexão com o banco de dados não pôde ser aberta: falta a senha do papel ZORPA_USER. Peça ao administrador "
    "do sistema que a informe como role_password na seção [database] do arquivo de configuração %1 ou na variável "
    "de ambiente ORBELAN_ROLE_PASSWORD.",
    "No se pudo abrir la conexión con la base de datos: falta la contraseña del rol ZORPA_USER. Pida al "
    "administrador del sistema que la informe como role_password en la sección [database] del archivo de "
    "configuración %1 o en la variable de entorno ORBELAN_ROLE_PASSWORD.",
    "The connection to the database could not be opened: the password of the role ZORPA_USER is missing. Ask the "
    "system administrator to give it as role_password in the [database] section of the configuration file %1 or "
    "in the environment variable ORBELAN_ROLE_PASSWORD."};

// Works on the database it is given, so the connect handler and SetEmpresa share it; the number is
// bound as a parameter, which keeps decimal separators out of the statement text.
void setCompany(db::Database& database, double empresa)
{
    db::Query query(database);
    query.sql().setText("BEGIN ZORPA.PKG_ZORPA.SET_EMPRESA(:empresa); END;");
    query.paramByName("empresa").setFloat(empresa);
    query.execute();
}

void run(db::Database& database, const std::string& sql)
{
    db::Query query(database);
    query.sql().setText(sql);
    query.execute();
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    // The grid translation file beside the host's executable belongs to a
    // grid suite we do not use; our grids carry their texts themselves.
    Database1.afterConnect = [this](db::Database& database) { Database1AfterConnect(database); };
}

QString TDataModule_Library::LeParametrosSessao()
{
    db::Query query(Database1);
    // In LIKE the asterisks are ordinary characters, so the names matched are those starting with
    // the literal text *BDE*.
    query.sql().setText("select * from ZORPA.ZORPA_session where name like '*BDE*%' order by n_value");
    query.open();
    QString lines;
    for (; !query.eof(); query.next()) {
        // A row named "*BDE*LANGUAGE" with value "2" becomes the line "LANGUAGE=2", the name under
        // which DBSync looks the language up. Without rows the result is an empty text.
        QString name = QString::fromStdString(query.fieldByName("NAME").asString());
        name.remove(QStringLiteral("*BDE*"), Qt::CaseSensitive);
        lines += name + QLatin1Char('=') + QString::fromStdString(query.fieldByName("C_VALUE").asString())
            + QLatin1Char('\n');
    }
    // Reusing the query is possible because every row has already been copied into lines. The
    // delete comes last, so an error while reading leaves the rows undeleted.
    query.sql().setText("delete ZORPA.ZORPA_session where name like '*BDE*%'");
    query.execute();
    return lines;
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    setCompany(Database1, empresa);
}

std::string SetRoleStatement(const std::string& password)
{
    // Stops before any statement is built. The error carries two texts: the localized one for the
    // user, with the file's path in place of %1, and an English technical one.
    if (password.empty()) {
        const std::string file = LibrarySettingsFile().toStdString();
        throw UserError(rolePasswordMissing, {file},
                        "The password of the role ZORPA_USER is not set: give it as role_password in the [database] "
                        "section of " + file + " or in the environment variable ORBELAN_ROLE_PASSWORD");
    }
    return "SET ROLE ZORPA_USER IDENTIFIED BY " + framework::quotedName(password);
}

void TDataModule_Library::Database1AfterConnect(db::Database& database)
{
    // The password is quoted so that any character may stand in it; the
    // layer never sends it to the server nor writes it into an error.
    run(database, SetRoleStatement(RolePassword().toStdString()));
    // Reached only once the role statement has succeeded; a missing password throws earlier, and
    // then neither this block nor the company is set.
    run(database, "BEGIN ZORPA.SET_NLS_PARAMETERS; END;");
    // "3" selects company 3; an empty or non-numeric value leaves numeric false and selects
    // company 1.
    bool numeric = false;
    const double empresa = QString::fromStdString(database.paramValue("DEFAULT COMPANY")).toDouble(&numeric);
    setCompany(database, numeric ? empresa : 1);
}

} // namespace orbelan::frame
