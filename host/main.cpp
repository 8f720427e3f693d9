// orbelan-host: the host program. It opens the database connection, writes
// its session rows, loads liborbelan.so, calls DBSync, the entry point asked
// for and LibExit, and unloads the library. Errors of the library arrive as
// C++ exceptions (same compiler, same standard library).
#include "host/EntryNotesWindow.h"
#include "host/HostOptions.h"
#include "host/LibraryHandle.h"
#include "host/SessionRows.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/Language.h"
#include "platform/textprint/PdfDevice.h"
#include "platform/textprint/PrinterSetupDialog.h"
#include "platform/textprint/TextFileDevice.h"
#include "platform/textprint/TextPrinter.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <QDir>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

using namespace orbelan;
using textprint::TextPrinter;

namespace {

std::string libraryPath(const host::HostOptions& options)
{
    if (!options.library.empty())
        return options.library;
    if (const char* path = std::getenv("ORBELAN_LIBRARY"))
        return path;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../liborbelan.so"))
        .absolutePath()
        .toStdString();
}

// Without a display the program still prints into files.
void chooseHeadlessPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY")
        && !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool needsDisplay(const host::HostOptions& options)
{
    return options.entry == "workbench" || options.entry == "Ex_F_Produtos" || options.entry == "entry-notes";
}

bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

// The host's printing component; with --pdf or --text it prints into the
// file without asking.
std::unique_ptr<TextPrinter> printingComponent(const host::HostOptions& options)
{
    auto printer = std::make_unique<TextPrinter>();
    std::shared_ptr<textprint::PrintDevice> device;
    if (!options.pdf.empty())
        device = std::make_shared<textprint::PdfDevice>(QString::fromStdString(options.pdf));
    else if (!options.text.empty())
        device = std::make_shared<textprint::TextFileDevice>(QString::fromStdString(options.text));
    if (device) {
        printer->setSpooledDevice(device);
        printer->setDirectDevice(device);
        printer->setSetupDialog(std::make_shared<textprint::ScriptedPrinterSetupDialog>(true));
        printer->setPreview(std::make_shared<textprint::RecordingPreview>(true));
    }
    return printer;
}

void callEntry(const host::LibraryHandle& library, const host::HostOptions& options, PGconn* connection)
{
    if (options.entry == "Ex_F_Produtos") {
        ORBELAN_ENTRY_POINT(library, Ex_F_Produtos)(nullptr, true);
        return;
    }
    if (options.entry == "workbench") {
        // A non-modal list lives on the host's event loop until it is closed.
        ORBELAN_ENTRY_POINT(library, Ex_F_Produtos)(nullptr, options.modal);
        const auto windows = QApplication::topLevelWidgets();
        if (!options.modal && std::any_of(windows.begin(), windows.end(), [](QWidget* w) { return w->isVisible(); }))
            QApplication::exec();
        return;
    }
    // Prints go through the entry-note window, shown or positioned on the
    // note, which speaks the session's language.
    setSessionLanguage(ui::languageFromNumber(options.language));
    const std::unique_ptr<TextPrinter> printer = printingComponent(options);
    host::EntryNotesWindow window(connection, *printer, [&library](const std::string& name) {
        return library.entry<orbelan::library::PrintEntryPoint>(name);
    });
    if (options.entry == "entry-notes") {
        window.show();
        QApplication::exec();
        return;
    }
    window.selectNote(*options.key);
    window.printWith(options.entry, *options.key);
}

using Connection = std::unique_ptr<PGconn, void (*)(PGconn*)>;

Connection connect(const host::HostOptions& options)
{
    Connection connection(PQconnectdb(options.connection.c_str()), PQfinish);
    if (PQstatus(connection.get()) != CONNECTION_OK)
        throw std::runtime_error("Cannot connect: " + std::string(PQerrorMessage(connection.get())));
    return connection;
}

// Runs a call into the library. Its errors are copied into an error of the
// host while the library is still loaded: the original exception's code
// goes away with dlclose.
template <class Call>
void intoLibrary(Call&& call)
{
    try {
        call();
    } catch (const std::exception& error) {
        throw std::runtime_error(error.what());
    } catch (...) {
        throw std::runtime_error("unknown error in the library");
    }
}

int run(const host::HostOptions& options)
{
    const Connection connection = connect(options);
    host::setCurrentCompany(connection.get(), options.company);
    host::writeSessionRows(connection.get(), host::sessionParameters(connection.get(), options));
    const host::LibraryHandle library(libraryPath(options));
    const auto dbSync = ORBELAN_ENTRY_POINT(library, DBSync);
    const auto libExit = ORBELAN_ENTRY_POINT(library, LibExit);
    std::exception_ptr failure;
    try {
        intoLibrary([&] { dbSync(nullptr, connection.get(), nullptr); });
        if (!options.entry.empty())
            intoLibrary([&] { callEntry(library, options, connection.get()); });
    } catch (...) {
        failure = std::current_exception();
    }
    intoLibrary(libExit);
    if (failure)
        std::rethrow_exception(failure);
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv)
{
    host::HostOptions options;
    try {
        options = host::parseHostOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        std::cerr << "orbelan-host: " << error.what() << '\n' << host::hostUsage();
        return 2;
    }
    if (options.help) {
        std::cout << host::hostUsage();
        return EXIT_SUCCESS;
    }
    chooseHeadlessPlatform();
    QApplication application(argc, argv);
    if (!hasDisplay()) {
        if (needsDisplay(options)) {
            std::cerr << "orbelan-host: " << options.entry << " opens windows and needs a display (DISPLAY)\n";
            return 2;
        }
        application.setProperty(ui::kNonInteractiveProperty, true);
    }
    try {
        return run(options);
    } catch (const std::exception& error) {
        std::cerr << "orbelan-host: " << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
