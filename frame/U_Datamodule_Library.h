#pragma once

#include "platform/db/Database.h"
#include "platform/ui/Language.h"

#include <QObject>
#include <QString>

#include <string>

namespace orbelan::frame {

// What every window and routine of the library shares: the database
// Data_Base (the host's connection once DBSync attached it) and the
// language dispatcher.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* parent = nullptr);

    db::Database Database1{"Data_Base"};
    ui::LanguageDispatcher& siLangDispatcher_Main() const { return ui::languageDispatcher(); }

    // Reads the host's "*BDE*" session rows in n_value order as
    // "NAME=value" lines (the prefix removed wherever it stands), then
    // deletes them without a commit. The lines hold the host's password:
    // never log them.
    QString LeParametrosSessao();
    // Makes `empresa` the session's current company.
    void SetEmpresa(double empresa);

private:
    // Runs when Database1 opens a connection of its own: the role, the
    // language settings and the default company.
    void Database1AfterConnect(db::Database& database);
};

// "SET ROLE ZORPA_USER IDENTIFIED BY" and `password` quoted (any character
// may stand in it): the role the library enables on the connections it
// opens itself. Without a password it throws a UserError saying where
// the password is set.
std::string SetRoleStatement(const std::string& password);

} // namespace orbelan::frame
