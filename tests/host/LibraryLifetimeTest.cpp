// liborbelan.so loaded, used and unloaded as orbelan-host does, and the
// host's QApplication destroyed after the unload: each session runs in a
// process of its own, which must end normally with nothing of the library
// left in the application.
#include "host/LibraryHandle.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/ConsoleDialogs.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QToolButton>
#include <QWidget>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>

using namespace orbelan;

namespace {

using Use = std::function<void(const host::LibraryHandle&)>;

QWidget* topLevel(const char* name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(name))
            return window;
    return nullptr;
}

void openAndCloseWorkbench(const host::LibraryHandle& library)
{
    ORBELAN_ENTRY_POINT(library, Ex_F_Produtos)(nullptr, false);
    QWidget* list = topLevel("F_Produtos");
    if (!list || !list->isVisible())
        throw std::runtime_error("the product list is not shown");
    list->findChild<QToolButton*>(QStringLiteral("B_Sair"))->click();
    QApplication::processEvents();
    if (list->isVisible())
        throw std::runtime_error("Sair left the product list open");
}

void printEntryNote(const host::LibraryHandle& library)
{
    textprint::TextPrinter printer;
    const auto device = std::make_shared<textprint::RecordingDevice>();
    printer.setSpooledDevice(device);
    printer.setSetupDialog(std::make_shared<textprint::ScriptedPrinterSetupDialog>(true));
    QObject owner;
    library.entry<library::PrintEntryPoint>("ex_imprime_nota_entrada_kelvano")(&owner, &printer, 1001);
    if (device->documents.empty())
        throw std::runtime_error("the note was not printed");
}

std::string sourceFile(const std::string& path)
{
    QFile file(QStringLiteral(ORBELAN_SOURCE_DIR "/") + QString::fromStdString(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// One host session: QApplication, load, DBSync, `use`, LibExit, unload, and
// the application destroyed last. Exits with 0 when all went well and no
// widget is left; a crash on the way out is code of the unloaded library
// run by what it left in the application (a child, a connection).
[[noreturn]] void hostSession(const Use& use)
{
    bool clean = false;
    {
        orbelan::testing::TestDatabase database;
        for (const char* demo : {"010_zorpa_frame.sql", "400_products.sql", "060_entry_notes.sql"})
            database.exec(sourceFile(std::string("database/demo/") + demo));
        PGconn* connection = database.connect();
        static int argc = 1;
        static char name[] = "test_host_library_lifetime";
        static char* argv[] = {name, nullptr};
        auto application = std::make_unique<QApplication>(argc, argv);
        // Messages go to standard error instead of waiting for a user.
        application->setProperty(ui::kNonInteractiveProperty, true);
        try {
            const host::LibraryHandle library(ORBELAN_LIBRARY);
            ORBELAN_ENTRY_POINT(library, DBSync)(nullptr, connection, nullptr);
            use(library);
            ORBELAN_ENTRY_POINT(library, LibExit)();
            clean = true;
        } catch (const std::exception& error) {
            std::cerr << error.what() << '\n';
        }
        // Unloaded: a widget left is the library's, and must not be touched.
        if (!QApplication::allWidgets().isEmpty()) {
            std::cerr << QApplication::allWidgets().size() << " widget(s) left\n";
            clean = false;
        }
        application.reset();
        PQfinish(connection);
    }
    std::exit(clean ? EXIT_SUCCESS : EXIT_FAILURE);
}

struct Session {
    const char* name;
    Use use;
};

void PrintTo(const Session& session, std::ostream* out)
{
    *out << session.name;
}

class LibraryLifetime : public ::testing::TestWithParam<Session> {};

TEST_P(LibraryLifetime, NothingOfTheLibraryOutlivesItsUnload)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(hostSession(GetParam().use), ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    Host, LibraryLifetime,
    ::testing::Values(Session{"WorkbenchClosedWithSair", openAndCloseWorkbench},
                      // A non-modal list left open goes when the library is unloaded.
                      Session{"WorkbenchLeftOpen",
                              [](const host::LibraryHandle& library) {
                                  ORBELAN_ENTRY_POINT(library, Ex_F_Produtos)(nullptr, false);
                              }},
                      Session{"ModalWorkbench",
                              [](const host::LibraryHandle& library) {
                                  ORBELAN_ENTRY_POINT(library, Ex_F_Produtos)(nullptr, true);
                              }},
                      Session{"EntryNotePrinted", printEntryNote}),
    [](const auto& info) { return info.param.name; });

} // namespace
