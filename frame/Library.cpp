/*
 * Builds the library's global objects, points its database at the host's open connection and takes
 * everything down again. DBSync is the entry: it checks the settings file, runs BlocoPrincipal
 * unless DataModule_Library already exists, then loads the session parameters. LibExit undoes the
 * load, while objects given to OwnedByApplication wait in a separate list for
 * ReleaseApplicationObjects.
 */
#include "frame/Library.h"

#include "frame/FormatSettings.h"
#include "frame/GlobalRoutines.h"
#include "frame/LibrarySettings.h"
#include "frame/LookupDialogs.h"
#include "frame/U_Datamodule_Library.h"
#include "frame/U_Erro.h"
#include "framework/Listing.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Language.h"

#include <QApplication>
#include <QPointer>

#include <stdexcept>
#include <vector>

namespace orbelan::frame {

TF_Erro* F_Erro = nullptr;
TDataModule_Library* DataModule_Library = nullptr;

namespace {

std::vector<QPointer<QObject>>& applicationObjects()
{
    static std::vector<QPointer<QObject>> objects;
    return objects;
}

template <class T>
void freeGlobal(T*& global)
{
    T* object = global;
    global = nullptr;
    delete object;
}

void requireApplication()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw std::logic_error("The library needs the host's QApplication.");
}

} // namespace

void BlocoPrincipal()
{
    requireApplication();
    CriaPesquisasGlobais();
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library;
    DataModule_Library->siLangDispatcher_Main().setActiveLanguage(ui::Language::Portuguese);
    formatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    framework::setListingLogoSource(RetornaLogotipoEmpresa);
}

bool Loaded()
{
    return DataModule_Library != nullptr;
}

void DBSync(PGconn* host)
{
    requireApplication();
    CheckLibrarySettingsFile();
    if (!Loaded())
        BlocoPrincipal();
    // The handler looks at F_Erro when an error arrives, not now, so an error raised after LibExit
    // has cleared the global is dropped instead of reaching a freed dialog.
    ui::setErrorHandler([](const std::exception& error) {
        if (F_Erro)
            F_Erro->Translate(error);
    });
    db::Database& database = DataModule_Library->Database1;
    // The parameters come from rows that can be read only through the connection. So the database
    // is attached once to fetch them, closed, given the new text, and attached again with it in
    // place.
    database.close();
    database.attach(host);
    const QString lines = DataModule_Library->LeParametrosSessao();
    database.close();
    database.setParamsText(lines.toStdString());
    database.attach(host);
    // "2" selects language number 2; an empty or non-numeric value leaves numeric false and
    // selects 1.
    bool numeric = false;
    const int language = QString::fromStdString(database.paramValue("LANGUAGE")).toInt(&numeric);
    DataModule_Library->siLangDispatcher_Main().setActiveLanguage(ui::languageFromNumber(numeric ? language : 1));
}

void LibExit()
{
    LiberaPesquisasGlobais();
    freeGlobal(F_Erro);
    freeGlobal(DataModule_Library);
    framework::setListingLogoSource({});
    ui::setErrorHandler({});
}

void OwnedByApplication(QObject* object)
{
    applicationObjects().emplace_back(object);
}

void ReleaseApplicationObjects()
{
    // Swapping the list out first means a destructor that registers another object cannot disturb
    // this loop. The newest object goes first, and one already deleted elsewhere is a null
    // QPointer, whose delete does nothing.
    std::vector<QPointer<QObject>> objects;
    objects.swap(applicationObjects());
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete it->data();
}

} // namespace orbelan::frame
