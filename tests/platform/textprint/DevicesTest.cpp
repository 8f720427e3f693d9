/*
 * Prints small text documents through the PDF, text file and system printer devices, and drives
 * the preview window and printer dialog that lead up to them. Output is checked from outside: the
 * PDF tests run pdfinfo and pdftotext on the finished file, and the text test reads the bytes
 * back. Modal dialogs are driven by a script queued before the dialog opens, since the call that
 * shows one does not return until it closes. The session language is shared state, so tests that
 * change it set it back to Portuguese.
 */
#include "platform/messages/UserError.h"
#include "platform/messages/UserText.h"
#include "platform/textprint/PdfDevice.h"
#include "platform/textprint/PreviewWindow.h"
#include "platform/textprint/PrinterSetupDialog.h"
#include "platform/textprint/SystemPrinterDevice.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "platform/textprint/TextFileDevice.h"
#include "tests/platform/textprint/TestApplication.h"

#include <QFile>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "tests/platform/textprint/QtPrint.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orbelan::textprint;

namespace {

// A file that cannot be written tells the user which and what to check, in
// the session's language; the system's reason is the detail.
TEST(FileDevices, UnwritableFileIsAnErrorTheUserReads)
{
    const struct {
        const char* device;
        orbelan::Language language;
        std::string expected;
        std::function<void()> print;
    } cases[] = {
        {"text", orbelan::Language::Spanish,
         "No fue posible grabar el archivo /nonexistent-folder/nota.txt. Verifique que la carpeta exista, que usted "
         "pueda grabar en ella y que haya espacio en disco, y que el archivo no esté abierto en otro programa.",
         [] { TextFileDevice device(QStringLiteral("/nonexistent-folder/nota.txt")); }},
        {"pdf", orbelan::Language::Portuguese,
         "Não foi possível gravar o arquivo /nonexistent-folder/nota.pdf. Verifique se a pasta existe, se você pode "
         "gravar nela e se há espaço em disco, e se o arquivo não está aberto em outro programa.",
         [] {
             // The PDF case goes on to print, so it needs a document with something on a page.
             TextDocument document{{66, 80, LinesPerInch::Seis, Pitch::S10cpp}, {}};
             document.pages.resize(1);
             document.pages[0].placements = {{1, 1, "NOTA", style::None}};
             PdfDevice(QStringLiteral("/nonexistent-folder/nota.pdf")).print(document, {});
         }},
    };
    for (const auto& c : cases) {
        orbelan::setSessionLanguage(c.language);
        try {
            c.print();
            // Reached only if nothing was thrown; the failure is recorded and the loop goes on to
            // the next device.
            ADD_FAILURE() << c.device << ": written";
        } catch (const orbelan::UserError& error) {
            EXPECT_EQ(error.what(), c.expected) << c.device;
            EXPECT_FALSE(error.detail().empty()) << c.device;
        }
    }
    // Later tests in this program expect Portuguese texts.
    orbelan::setSessionLanguage(orbelan::Language::Portuguese);
}

TextDocument twoPageNote()
{
    TextDocument document{{86, 160, LinesPerInch::Oito, Pitch::S20cpp}, {}};
    document.pages.resize(2);
    document.pages[0].placements = {{4, 117, "000123", style::Expanded},
                                    {12, 1, "COMPRA PARA COMERCIALIZAÇÃO", style::None},
                                    {63, 100, "ABC1234", style::Pitch12}};
    document.pages[1].placements = {{1, 1, "SEGUNDA", style::Bold}};
    return document;
}

// Returns the program's standard output. If the program cannot be started the result is an empty
// string, so the caller's text checks fail instead of this function. The wait uses Qt's default
// limit of 30 seconds.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PdfDevice, PagesTakeTheReportSizeAndKeepTheirText)
{
    testApplication();
    QTemporaryDir dir;
    const QString file = dir.filePath("note.pdf");
    {
        // The inner block destroys the device before the file is examined, so the PDF is finished
        // by then. Both print calls go to the same file, two pages and then one.
        PdfDevice device(file);
        device.print(twoPageNote(), PrintSetup{});
        TextDocument small{{66, 80, LinesPerInch::Seis, Pitch::S10cpp}, {TextPage{{{1, 1, "TERCEIRA", style::None}}}}};
        device.print(small, PrintSetup{});
    }
    const QString info = run("pdfinfo", {"-f", "1", "-l", "3", file});
    EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+3"))) << info.toStdString();
    // Size follows from lines and pitch at 72 points per inch. 86 lines at 8 per inch are 10.75
    // inches, or 774 points, and 160 columns at 20 per inch are 8 inches, or 576.
    EXPECT_TRUE(info.contains(QRegularExpression("Page    1 size:\\s+576 x 774 pts"))) << info.toStdString();
    // The second report keeps its own size: 66 lines at 6 per inch are 11 inches, or 792 points,
    // and 80 columns at 10 per inch are again 576.
    EXPECT_TRUE(info.contains(QRegularExpression("Page    3 size:\\s+576 x 792 pts"))) << info.toStdString();

    // The final dash makes pdftotext write to standard output, which is what run returns.
    const QString text = run("pdftotext", {"-layout", file, "-"});
    for (const char* expected : {"000123", "COMPRA PARA COMERCIALIZAÇÃO", "ABC1234", "SEGUNDA", "TERCEIRA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST(TextFileDevice, ReportsFollowOneAnotherSeparatedByFormFeeds)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("notes.txt");
    {
        TextFileDevice device(file);
        TextDocument one{{2, 10, LinesPerInch::Seis, Pitch::S10cpp}, {TextPage{{{1, 1, "ÚM", style::None}}}}};
        device.print(one, PrintSetup{});
        // A document without pages writes nothing, not even a separator; otherwise the file would
        // hold two form feeds in a row.
        device.print(TextDocument{}, PrintSetup{});
        device.print(one, PrintSetup{});
    }
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A page is filled up to its length of 2 lines, hence the second line break. The form feed
    // stands between reports and not after the last one.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), QString("ÚM\n\n\fÚM\n\n"));
}

TEST(PreviewWindow, PagesThroughTheReportAndPrintsOnRequest)
{
    testApplication();
    int printed = 0;
    PreviewWindow window(twoPageNote(), [&] { ++printed; });
    auto* label = window.findChild<QLabel*>();
    auto* next = window.findChild<QPushButton*>("B_Proxima");
    // The pointers are used below, so a missing child has to stop the test here.
    ASSERT_TRUE(label && next);
    EXPECT_EQ(label->text(), "Página 1 de 2");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(window.currentPage(), 2);
    // Page 2 is the last, so there is no next page to go to.
    EXPECT_FALSE(next->isEnabled());
    QTest::mouseClick(window.findChild<QPushButton*>("B_Imprimir"), Qt::LeftButton);
    EXPECT_EQ(printed, 1);
}

// A print that fails in the preview reaches the error handler; nothing
// leaves the button's handler and the preview stays open for another try.
TEST(PreviewWindow, APrintErrorIsShownAndThePreviewStays)
{
    testApplication();
    QStringList errors;
    // The new handler writes to a local list, so the previous one must be put back before the test
    // ends.
    const orbelan::ui::ErrorHandler previous =
        orbelan::ui::setErrorHandler([&](const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    PreviewWindow window(twoPageNote(), [] { throw std::runtime_error("a impressora não respondeu"); });
    // The click runs the button's handler before it returns, so the error is already in the list
    // on the next line.
    EXPECT_NO_THROW(window.findChild<QPushButton*>("B_Imprimir")->click());
    orbelan::ui::setErrorHandler(previous);
    EXPECT_EQ(errors, QStringList{"a impressora não respondeu"});
    EXPECT_EQ(window.result(), 0) << "the preview was closed";
}

TEST(SystemPrinterDevice, APdfPrinterWritesTheFile)
{
    testApplication();
    QTemporaryDir dir;
    PrintSetup setup;
    // Naming an output file makes the printer device write a PDF, so the test needs no real
    // printer.
    setup.outputFile = dir.filePath("impressora.pdf");
    SystemPrinterDevice().print(twoPageNote(), setup);
    const QString text = run("pdftotext", {"-layout", setup.outputFile, "-"});
    for (const char* expected : {"COMPRA PARA COMERCIALIZAÇÃO", "SEGUNDA"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

struct PrinterFailure {
    const char* name;
    orbelan::Language language;
    const char* file;    // under a temporary folder
    const char* message; // %1: the temporary folder
};

// GoogleTest finds this by argument type, so it must stay in the struct's namespace. Failures then
// show the case's name instead of the struct's bytes.
void PrintTo(const PrinterFailure& failure, std::ostream* out)
{
    *out << failure.name;
}

class SystemPrinterFailures : public testing::TestWithParam<PrinterFailure> {};

// The user reads, in the session's language, which printer did not start and why.
TEST_P(SystemPrinterFailures, NameThePrinterAndTheReason)
{
    testApplication();
    QTemporaryDir dir;
    // This folder exists for the case that gives a folder's name as the file. "sem-pasta" is
    // deliberately not created, for the missing folder cases.
    QDir(dir.path()).mkdir("pasta");
    PrintSetup setup;
    setup.outputFile = dir.filePath(GetParam().file);
    orbelan::setSessionLanguage(GetParam().language);
    try {
        SystemPrinterDevice().print(twoPageNote(), setup);
        ADD_FAILURE() << "the print started";
    } catch (const std::runtime_error& error) {
        // QString::arg replaces every %1 at once, so one argument fills both places in the
        // messages that name the path twice.
        EXPECT_EQ(QString::fromUtf8(error.what()), QString::fromUtf8(GetParam().message).arg(dir.path()));
    }
    orbelan::setSessionLanguage(orbelan::Language::Portuguese);
}

INSTANTIATE_TEST_SUITE_P(
    TextPrint, SystemPrinterFailures,
    testing::Values(
        PrinterFailure{"FolderMissing", orbelan::Language::Portuguese, "sem-pasta/nota.pdf",
                       "Não foi possível iniciar a impressão em arquivo PDF %1/sem-pasta/nota.pdf: "
                       "a pasta %1/sem-pasta não existe."},
        PrinterFailure{"FolderMissingInSpanish", orbelan::Language::Spanish, "sem-pasta/nota.pdf",
                       "No fue posible iniciar la impresión en archivo PDF %1/sem-pasta/nota.pdf: "
                       "la carpeta %1/sem-pasta no existe."},
        PrinterFailure{"NameOfAFolderInEnglish", orbelan::Language::English, "pasta",
                       "Could not start printing on PDF file %1/pasta: the name chosen is a folder's."}),
    [](const testing::TestParamInfo<PrinterFailure>& info) { return info.param.name; });

TEST(QtPreviewPresenter, ShowsTheWindowModallyAndPrintsWhenAsked)
{
    testApplication();
    orbelan::ui::ModalScript modal;
    // Queued before show is called, because show blocks until the window closes. The close button
    // has to come last, as it ends the modal run.
    modal->then([](QDialog& window) {
        QTest::mouseClick(window.findChild<QPushButton*>("B_Imprimir"), Qt::LeftButton);
        QTest::mouseClick(window.findChild<QPushButton*>("B_Fechar"), Qt::LeftButton);
    });
    int printed = 0;
    QtPreviewPresenter().show(twoPageNote(), [&] { ++printed; });
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(modal->shown(), QStringList{"PreviewWindow"});
}

// The preview's and the printer dialog's own texts in the session's language.
TEST(PreviewWindow, SpeaksTheSessionsLanguage)
{
    testApplication();
    const struct {
        orbelan::Language language;
        // The order must match the order in which the loop below collects them.
        QStringList texts; // title, page, buttons, the printer dialog's option
    } cases[] = {
        {orbelan::Language::Spanish,
         {"Vista previa de impresión", "Página 1 de 2", "< Anterior", "Siguiente >", "&Imprimir", "&Cerrar",
          "Vista previa antes de imprimir"}},
        {orbelan::Language::English,
         {"Print preview", "Page 1 of 2", "< Previous", "Next >", "&Print", "&Close", "Preview before printing"}},
        {orbelan::Language::Portuguese,
         {"Visualização de impressão", "Página 1 de 2", "< Anterior", "Próxima >", "&Imprimir", "&Fechar",
          "Visualizar antes de imprimir"}},
    };
    for (const auto& c : cases) {
        // Set before the window is built, so that its texts are created in this language.
        orbelan::setSessionLanguage(c.language);
        const PreviewWindow window(twoPageNote(), [] {});
        QStringList texts{window.windowTitle(), window.findChild<QLabel*>()->text()};
        for (const char* button : {"B_Anterior", "B_Proxima", "B_Imprimir", "B_Fechar"})
            texts << window.findChild<QPushButton*>(button)->text();
        orbelan::ui::ModalScript modal;
        // Runs inside choose and adds the last text. The step does not close the dialog, which
        // therefore counts as cancelled; only its label matters here.
        modal->then([&](QDialog& dialog) { texts << dialog.findChild<QCheckBox*>("CB_Visualizar")->text(); });
        PrintSetup setup;
        QtPrinterSetupDialog().choose(setup);
        EXPECT_EQ(texts, c.texts) << static_cast<int>(c.language);
    }
    orbelan::setSessionLanguage(orbelan::Language::Portuguese);
}

TEST(QtPrinterSetupDialog, ConfirmedChoicesComeBackAndCancelChangesNothing)
{
    testApplication();
    orbelan::ui::ModalScript modal;
    // The two steps serve the two calls of choose in turn, this one for the confirmed dialog.
    modal->then([](QDialog& window) {
        window.findChild<QCheckBox*>("CB_Visualizar")->setChecked(true);
        orbelan::ui::closeModal(window, orbelan::ui::ModalResult::Ok);
    });
    // Clears the box but does not confirm, so the change must not reach setup.
    modal->then([](QDialog& window) { window.findChild<QCheckBox*>("CB_Visualizar")->setChecked(false); });
    QtPrinterSetupDialog dialog;
    PrintSetup setup;
    EXPECT_TRUE(dialog.choose(setup));
    EXPECT_TRUE(setup.preview);
    EXPECT_EQ(setup.copies, 1);
    EXPECT_FALSE(dialog.choose(setup)); // left open by the script: cancelled
    // Still true from the first dialog, although the box was cleared in the second.
    EXPECT_TRUE(setup.preview);
    EXPECT_EQ(modal->shown(), (QStringList{"PrinterSetupDialog", "PrinterSetupDialog"}));
}

// A printer that writes a PDF file comes back with its file, and the next
// dialog offers it again.
TEST(QtPrinterSetupDialog, APdfPrinterComesBackWithItsFile)
{
    testApplication();
    orbelan::ui::ModalScript modal;
    modal->then([](QDialog& window) {
        // The cast relies on the printer dialog being a QPrintDialog, which gives access to the
        // printer it edits. Nothing is printed in this test, so the path is only carried along as
        // text.
        static_cast<QPrintDialog&>(window).printer()->setOutputFileName("/var/tmp/nota.pdf");
        orbelan::ui::closeModal(window, orbelan::ui::ModalResult::Ok);
    });
    QString offered;
    modal->then([&](QDialog& window) {
        // Read before the step changes anything, so it is the file the dialog opened with.
        offered = static_cast<QPrintDialog&>(window).printer()->outputFileName();
        orbelan::ui::closeModal(window, orbelan::ui::ModalResult::Ok);
    });
    QtPrinterSetupDialog dialog;
    PrintSetup setup;
    ASSERT_TRUE(dialog.choose(setup));
    EXPECT_EQ(setup.outputFile, "/var/tmp/nota.pdf");
    // The same dialog object and setup are used again, so the file chosen first can be offered a
    // second time.
    ASSERT_TRUE(dialog.choose(setup));
    EXPECT_EQ(offered, "/var/tmp/nota.pdf");
}

} // namespace
