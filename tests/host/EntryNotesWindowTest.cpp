// The host's entry-note window with liborbelan.so loaded as orbelan-host
// loads it, driven offscreen over the demo notes: choose a note, its client,
// property and form, and print to a text file. With ORBELAN_SCREENSHOT_DIR
// set (scripts/screenshot.sh, under Xvfb) it also takes the window's picture.
#include "host/EntryNotesWindow.h"
#include "host/LibraryHandle.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/ConsoleDialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace orbelan;

namespace {

// The path is taken from the source root compiled in as ORBELAN_SOURCE_DIR, so the demo scripts
// are found whatever folder the test is started in. A file that does not open gives an empty
// string.
std::string sourceFile(const char* path)
{
    QFile file(QStringLiteral(ORBELAN_SOURCE_DIR "/") + QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll().toStdString();
}

// A file that does not exist reads as empty text, the same as an empty one. Tests of a refused
// print rely on this: they need not care whether the print created the file before it gave up.
QString fileText(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Undecoded content, for comparing a PDF with itself before and after a later print. PDF streams
// are binary, so passing them through fileText() could turn different bytes into the same
// replacement character.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Text of a PDF through the external pdftotext program: "-" sends the result to its standard
// output and "-layout" keeps the words of a printed line together, so a whole name can be searched
// for. When the program is not installed or cannot read the file, the result is empty and the
// caller's contains() fails.
QString pdfText(const QString& path)
{
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    pdftotext.waitForFinished();
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

// The host's application, created before the library is loaded, as
// orbelan-host does.
struct HostApplication {
    HostApplication()
    {
        // QApplication keeps a reference to argc and uses argv for as long as it lives. Since the
        // application outlives this constructor, all three variables are static.
        static int argc = 1;
        static char name[] = "test_host_entry_notes";
        static char* argv[] = {name, nullptr};
        // Qt allows one application object per process, while a fixture is built for each test.
        // The first fixture creates it and the later ones reuse it; it is not deleted between
        // tests.
        if (!QApplication::instance())
            new QApplication(argc, argv);
        // Messages go to standard error instead of waiting for a user.
        qApp->setProperty(ui::kNonInteractiveProperty, true);
    }
};

class EntryNotesWindowTest : public ::testing::Test {
protected:
    // DBSync receives the connection before the window exists, so a print started from the window
    // finds the library already working on that same session. The window is given a function that
    // turns a form's exported name into its entry point in the loaded library.
    EntryNotesWindowTest()
    {
        database.exec(sourceFile("database/demo/060_entry_notes.sql"));
        database.exec(sourceFile("database/demo/062_entry_notes_producer.sql"));
        connection = database.connect();
        ORBELAN_ENTRY_POINT(library, DBSync)(nullptr, connection, nullptr);
        window = std::make_unique<host::EntryNotesWindow>(connection, printer, [this](const std::string& entry) {
            return library.entry<library::PrintEntryPoint>(entry);
        });
    }

    // The order matters. The installed handler captures this fixture and writes to its error list,
    // so the previous one goes back first. The window uses both the connection and the library, so
    // it is destroyed before LibExit and PQfinish instead of being left to member destruction,
    // which would come after them. The library handle is a member and is therefore still loaded
    // when LibExit is called.
    ~EntryNotesWindowTest() override
    {
        ui::setErrorHandler(previousHandler);
        window.reset();
        ORBELAN_ENTRY_POINT(library, LibExit)();
        PQfinish(connection);
    }

    std::string value(const std::string& sql) const
    {
        PGconn* check = database.connect();
        PGresult* result = PQexec(check, sql.c_str());
        const std::string text = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "<none>";
        PQclear(result);
        PQfinish(check);
        return text;
    }

    // Prints the window's current note through its button into a text file.
    QString printToText(const QString& entry)
    {
        // The file is named after the form, so prints of one test on different forms go to
        // different files, while a second print on the same form would meet the first one's file.
        const QString path = directory.filePath(entry + QStringLiteral(".txt"));
        window->setForm(entry);
        window->setOutput(host::PrintOutput::Text, path);
        // click() runs the button's handler before it returns, so the print has ended, well or
        // badly, when the file is read on the next line.
        window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
        return fileText(path);
    }

    // Prints note 1001 on the Kelvano form with output "Visualizar": the
    // printer dialog chooses a printer writing `pdf`, the preview's
    // "Imprimir" is pressed once and the preview closed.
    void printFromPreview(const QString& pdf)
    {
        // Both steps are queued before the button is pressed, because the click does not return
        // until the dialogs have closed. The steps are taken in the order the dialogs open, and
        // the cast to QPrintDialog depends on the printer dialog being the first.
        modal->then([pdf](QDialog& dialog) {
            // QPrinter changes to PDF output when the file name ends in ".pdf", so no real printer
            // is needed.
            static_cast<QPrintDialog&>(dialog).printer()->setOutputFileName(pdf);
            ui::closeModal(dialog, ui::ModalResult::Ok);
        });
        modal->then([](QDialog& preview) {
            preview.findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
            preview.findChild<QPushButton*>(QStringLiteral("B_Fechar"))->click();
        });
        // A failed ASSERT here leaves this helper and not the test that called it. The caller then
        // goes on to its own checks, with the two queued steps unused.
        ASSERT_TRUE(window->selectNote(1001));
        window->setForm(QStringLiteral("ex_imprime_nota_entrada_kelvano"));
        window->setOutput(host::PrintOutput::Preview);
        window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    }

    // Text shown in the grid on the current row, which selectNote() has moved to the chosen note.
    // It tests what the user sees, apart from what currentNote() holds. Columns count from 0: 1 is
    // the note's number and 7 tells whether it was printed.
    QString cell(int column) const
    {
        const auto* table = window->findChild<QTableWidget*>(QStringLiteral("G_Notas"));
        return table->item(table->currentRow(), column)->text();
    }

    // Members are built in this order and destroyed in reverse. The application comes before the
    // library and the window, the error list before the handler that fills it, and the library and
    // printer before the window that uses them.
    HostApplication application;
    ui::ModalScript modal;
    QStringList errors;
    // setErrorHandler returns the handler it replaces, which the destructor puts back. Collecting
    // the messages lets a test compare the complete list, or print it when something else fails.
    ui::ErrorHandler previousHandler =
        ui::setErrorHandler([this](const std::exception& error) { errors << QString::fromUtf8(error.what()); });
    orbelan::testing::TestDatabase database;
    PGconn* connection = nullptr;
    host::LibraryHandle library{ORBELAN_LIBRARY};
    textprint::TextPrinter printer;
    std::unique_ptr<host::EntryNotesWindow> window;
    QTemporaryDir directory;
};

TEST_F(EntryNotesWindowTest, ListsTheNotesAndNumbersAProducerNoteAtItsFirstPrint)
{
    const auto* table = window->findChild<QTableWidget*>(QStringLiteral("G_Notas"));
    EXPECT_EQ(std::to_string(table->rowCount()), value("SELECT count(*) FROM zorpa_mat.nota_entrada"));
    ASSERT_TRUE(window->selectNote(1204));
    EXPECT_EQ(window->codigoCliente(), 9020);
    EXPECT_EQ(window->idPropriedadeRural(), 9020) << "the client's property";
    // The combo boxes hold their keys as doubles, here 9020. A search with findData has to pass a
    // double too, as the next test does with 9021.0.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cbCliente"))->currentData().toDouble(), 9020);

    const QString page = printToText(QStringLiteral("ex_ImprimeNotaEntradaLumberaNovo"));
    EXPECT_TRUE(page.contains(QStringLiteral("4712"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("A TRANSPORTAR....    "))) << "21 items run over two forms";
    EXPECT_TRUE(page.contains(QStringLiteral("ESTRADA DO CEDRO, KM 12")));
    // concat_ws leaves out NULL columns, so the three parts prove that number, mark and property
    // were all stored. As value() uses another connection, they also prove that the print
    // committed.
    EXPECT_EQ(value("SELECT concat_ws('|', nota_entrada, uso_interno, id_propriedade_rural) FROM "
                    "zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = 1204"),
              "4712|I|9020");
    // The window has to follow what the print stored without being reloaded: the note in memory
    // has its number and nothing left to save, and the grid shows it filled to six digits, 4712 as
    // "004712".
    EXPECT_EQ(window->currentNote().row().number, 4712);
    EXPECT_FALSE(window->currentNote().updatesPending());
    EXPECT_EQ(cell(1), QStringLiteral("004712"));
    EXPECT_EQ(cell(7), QStringLiteral("Sim"));

    // A reprint on another producer form keeps the number.
    EXPECT_TRUE(printToText(QStringLiteral("ex_imprime_nota_entrada_lumbera")).contains(QStringLiteral("4712")));
    // The company's sequence still stands at 4712 after two prints, so the reprint took no number
    // from it.
    EXPECT_EQ(value("SELECT sequencia_nota FROM zorpa_mat.nota_saida_sequencia WHERE codigo_empresa = 20"), "4712");
}

TEST_F(EntryNotesWindowTest, PrintsTheClientPropertyAndCarrierChosenInTheWindow)
{
    ASSERT_TRUE(window->selectNote(1201));
    auto* property = window->findChild<QComboBox*>(QStringLiteral("cbPropriedadeRural"));
    // findData gives -1 for a key that is not in the list, and setCurrentIndex(-1) clears the
    // choice. A property absent from the demo data would therefore show up as a failure in the
    // checks below, not here.
    property->setCurrentIndex(property->findData(9021.0));
    auto* carrier = window->findChild<QComboBox*>(QStringLiteral("cbTransportadora"));
    carrier->setCurrentIndex(carrier->findData(9001.0));

    EXPECT_TRUE(printToText(QStringLiteral("ex_imprime_nota_entrada_lumbera")).contains("ROD. SC 283, KM 40"));
    EXPECT_EQ(value("SELECT id_propriedade_rural FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = 1201"),
              "9021");
    // Quilmaro takes the window's carrier for a note without one.
    ASSERT_TRUE(window->selectNote(1208));
    // Chosen again after selectNote, so that the carrier counts for note 1208 whatever the change
    // of note did to the box.
    carrier->setCurrentIndex(carrier->findData(9001.0));
    EXPECT_TRUE(printToText(QStringLiteral("ex_imprime_nota_entrada_quilmaro")).contains("TRANSPORTES RÁPIDO OESTE"));
}

TEST_F(EntryNotesWindowTest, RefusedNoteStaysUnnumbered)
{
    ASSERT_TRUE(window->selectNote(1210));
    EXPECT_TRUE(printToText(QStringLiteral("ex_imprime_nota_entrada_quilmaro")).isEmpty());
    EXPECT_EQ(value("SELECT coalesce(uso_interno, '-') FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = 1210"),
              "-");
    EXPECT_FALSE(window->currentNote().row().number);
    EXPECT_EQ(cell(7), QStringLiteral("Não"));
}

// Every form the library exports is offered by the name users know it by,
// and prints from the window.
TEST_F(EntryNotesWindowTest, OffersEveryExportedFormByItsName)
{
    const auto* form = window->findChild<QComboBox*>(QStringLiteral("cbFormulario"));
    // The count is fixed on purpose: exporting one more form, or dropping one, has to be answered
    // here as well as in the window's list.
    EXPECT_EQ(form->count(), 18);
    for (int item = 0; item < form->count(); ++item)
        EXPECT_FALSE(form->itemText(item).startsWith(QStringLiteral("ex_"))) << form->itemText(item).toStdString();
    const std::pair<const char*, const char*> names[] = {
        {"ex_ImpressaoNotaEntradaZandora", "Zandora"},
        {"ex_ImprimeNotaEntradaLumberaNovo", "Lumbera novo"},
        {"ex_imprime_nota_entrada_kelvano", "Kelvano"},
        {"ex_imprime_nota_entrada_kelvano_continuo", "Kelvano (formulário contínuo)"},
        {"ex_imprime_nota_entrada_quilmaro", "Quilmaro"},
    };
    // The item's text is the name users see and its data is the exported name. An entry that is
    // not offered gives index -1, whose text is empty, so the comparison fails and names the
    // entry.
    for (const auto& [entry, name] : names)
        EXPECT_EQ(form->itemText(form->findData(QString::fromLatin1(entry))).toStdString(), name) << entry;

    ASSERT_TRUE(window->selectNote(1001));
    EXPECT_TRUE(printToText(QStringLiteral("ex_imprime_nota_entrada_kelvano")).contains("JOÃO DA SILVA"));
    EXPECT_EQ(form->currentText(), QStringLiteral("Kelvano"));
}

// The PDF file is whole as soon as the print ends, while the window stays open.
TEST_F(EntryNotesWindowTest, PdfIsCompleteWhenThePrintEnds)
{
    ASSERT_TRUE(window->selectNote(1001));
    const QString path = directory.filePath(QStringLiteral("nota.pdf"));
    window->setForm(QStringLiteral("ex_imprime_nota_entrada_kelvano"));
    window->setOutput(host::PrintOutput::Pdf, path);
    window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    // A PDF ends with the table that locates its objects. Another program reads the file here
    // while the window is still alive, so a printer that finished its file only when destroyed
    // would give no text.
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("JOÃO DA SILVA AGROPECUÁRIA"))) << pdfText(path).toStdString();
}

// The file offered by default is in the user's documents folder, or in the
// home folder when there is none; never a fixed name in a shared folder.
TEST_F(EntryNotesWindowTest, DefaultFileIsInTheUsersFolder)
{
    // HOME belongs to the whole process, so it is put back before the results are compared and
    // later tests see the real one.
    const QByteArray home = qgetenv("HOME");
    QTemporaryDir user;
    qputenv("HOME", user.path().toUtf8());
    // A new window is built for each call, as the default is taken when a window is created.
    // Nothing is printed from it, so its lookup may answer with nullptr.
    const auto fileOfNewWindow = [this] {
        host::EntryNotesWindow another(connection, printer, [](const std::string&) { return nullptr; });
        return another.findChild<QLineEdit*>(QStringLiteral("edtArquivo"))->text();
    };
    const QString withoutDocuments = fileOfNewWindow();
    QDir(user.path()).mkdir(QStringLiteral("Documents"));
    const QString withDocuments = fileOfNewWindow();
    qputenv("HOME", home);
    EXPECT_EQ(withoutDocuments, user.filePath(QStringLiteral("nota-entrada.pdf")));
    EXPECT_EQ(withDocuments, user.filePath(QStringLiteral("Documents/nota-entrada.pdf")));
}

// Output "Visualizar": the printer dialog chooses a printer that writes a PDF
// file, and "Imprimir" in the preview prints there.
TEST_F(EntryNotesWindowTest, PrintsFromThePreviewToAPdfPrinter)
{
    const QString path = directory.filePath(QStringLiteral("impressora.pdf"));
    printFromPreview(path);
    EXPECT_EQ(modal->shown(), (QStringList{"PrinterSetupDialog", "PreviewWindow"}));
    EXPECT_TRUE(pdfText(path).contains(QStringLiteral("JOÃO DA SILVA AGROPECUÁRIA"))) << pdfText(path).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A printer that cannot start is an error the user reads, naming the
// printer and the reason; nothing escapes the preview's button.
TEST_F(EntryNotesWindowTest, APrinterThatCannotStartIsAnErrorTheUserReads)
{
    // This folder is not created, so the PDF file inside it cannot be opened.
    const QString folder = directory.filePath(QStringLiteral("sem-pasta"));
    printFromPreview(folder + QStringLiteral("/impressora.pdf"));
    // Comparing the full list proves that exactly one error was reported. The message uses %1
    // twice and a single arg() fills both places with the folder.
    EXPECT_EQ(errors, QStringList{QStringLiteral("Não foi possível iniciar a impressão em arquivo PDF %1/impressora.pdf: "
                                                 "a pasta %1 não existe.")
                                      .arg(folder)});
}

// A second print (note 1006) into the file of the first (note 1001):
// replaced only when the user agrees; refused, the user chooses another file
// or nothing is printed.
TEST_F(EntryNotesWindowTest, ASecondPrintReplacesTheFileOnlyWhenTheUserAgrees)
{
    // The answers are for the second print. firstReplaced and otherWritten describe the two files
    // after it, and both are false when the user chooses no file.
    struct Case {
        const char* name;
        std::function<void(ui::ScriptedDialogs&, const QString& other)> answer;
        bool firstReplaced;
        bool otherWritten;
    };
    const Case cases[] = {
        {"Agrees", [](ui::ScriptedDialogs& d, const QString&) { d.answer(ui::ModalResult::Yes); }, true, false},
        {"RefusesAndChoosesAnotherFile",
         [](ui::ScriptedDialogs& d, const QString& other) {
             // Answers are queued in the order of the questions: first whether to replace the
             // file, then, after a No, which file to use instead.
             d.answer(ui::ModalResult::No);
             d.answerText(other);
         },
         false, true},
        {"RefusesAndChoosesNone",
         [](ui::ScriptedDialogs& d, const QString&) {
             d.answer(ui::ModalResult::No);
             d.answerCancel();
         },
         false, false},
    };
    window->setForm(QStringLiteral("ex_imprime_nota_entrada_kelvano"));
    for (const Case& c : cases) {
        ASSERT_TRUE(window->selectNote(1001));
        // The three cases share one folder, so the case's name is part of the file's name.
        // Otherwise the first print of the second case would already find a file and ask.
        const QString first = directory.filePath(QStringLiteral("%1-1001.pdf").arg(c.name));
        const QString other = directory.filePath(QStringLiteral("%1-outra.pdf").arg(c.name));
        ui::DialogScript dialogs;
        window->setOutput(host::PrintOutput::Pdf, first);
        window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
        const QByteArray printed = fileBytes(first);
        ASSERT_FALSE(printed.isEmpty()) << c.name;
        EXPECT_TRUE(dialogs->shown().empty()) << c.name << ": a new file needs no question";

        // Queued after the first print has been checked, so these answers cannot be used up by a
        // question that a new file should not raise.
        c.answer(*dialogs, other);
        ASSERT_TRUE(window->selectNote(1006));
        window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
        // value(0) gives an empty string when no question was shown, which fails the comparison
        // without reading past the end of the list.
        EXPECT_EQ(dialogs->shownTexts().value(0), QStringLiteral("O %1 já existe.\nDeseja sobrescrevê-lo?").arg(first))
            << c.name;
        EXPECT_EQ(fileBytes(first) != printed, c.firstReplaced) << c.name;
        EXPECT_EQ(QFile::exists(other), c.otherWritten) << c.name;
        EXPECT_EQ(dialogs->unanswered(), 0u) << c.name;
    }
}

// The printer dialog's file is chosen once per printing component: the next
// print from the preview asks before it replaces that file.
TEST_F(EntryNotesWindowTest, TheNextPrintFromThePreviewKeepsThePrintersFileUnlessTheUserAgrees)
{
    const QString path = directory.filePath(QStringLiteral("impressora.pdf"));
    printFromPreview(path);
    const QByteArray printed = fileBytes(path);
    ASSERT_FALSE(printed.isEmpty());

    ui::DialogScript dialogs;
    dialogs->answer(ui::ModalResult::No);
    // This step is still running when its click on "Imprimir" raises the question, and the No
    // leads to a printer dialog opened on top of the preview. That dialog takes the next step,
    // cancels, and "Fechar" is then pressed.
    modal->then([](QDialog& preview) {
        preview.findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
        preview.findChild<QPushButton*>(QStringLiteral("B_Fechar"))->click();
    });
    modal->then([](QDialog& printerDialog) { ui::closeModal(printerDialog, ui::ModalResult::Cancel); });
    // Another note on another form: had the print gone through, the bytes of the file would
    // differ. The output is still the preview set by printFromPreview().
    ASSERT_TRUE(window->selectNote(1204));
    window->setForm(QStringLiteral("ex_ImprimeNotaEntradaLumberaNovo"));
    window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    // The list covers both prints. The second one starts at the preview, without a printer dialog
    // before it, and its printer dialog comes from the refusal.
    EXPECT_EQ(modal->shown(),
              (QStringList{"PrinterSetupDialog", "PreviewWindow", "PreviewWindow", "PrinterSetupDialog"}));
    EXPECT_EQ(dialogs->shownTexts(), QStringList{QStringLiteral("O %1 já existe.\nDeseja sobrescrevê-lo?").arg(path)});
    EXPECT_EQ(fileBytes(path), printed);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The window opens on the first note and a form that prints it.
TEST_F(EntryNotesWindowTest, StartsOnAFormThatPrintsItsFirstNote)
{
    EXPECT_EQ(window->currentNote().row().key, 1001);
    const QString path = directory.filePath(QStringLiteral("primeira.txt"));
    // Neither selectNote nor setForm is called, so the print uses the note and form the window
    // chose by itself.
    window->setOutput(host::PrintOutput::Text, path);
    window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    EXPECT_TRUE(fileText(path).contains(QStringLiteral("JOÃO DA SILVA AGROPECUÁRIA"))) << fileText(path).toStdString();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A producer note numbered past 999999 at its first print shows its number
// whole.
TEST_F(EntryNotesWindowTest, ANumberGivenAtThePrintShowsWhole)
{
    // Six digits is the least a number is filled to: 4712 shows as "004712", but 1000001 has seven
    // and has to widen the column when the print stores it.
    ASSERT_TRUE(window->selectNote(1207));
    printToText(QStringLiteral("ex_ImprimeNotaEntradaLumberaNovo"));
    ASSERT_EQ(cell(1), QStringLiteral("1000001"));
    // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, so the table
    // is held by its base type. The call is virtual and still measures the table's own cells.
    const QAbstractItemView* table = window->findChild<QTableWidget*>(QStringLiteral("G_Notas"));
    EXPECT_GE(static_cast<const QTableWidget*>(table)->columnWidth(1), table->sizeHintForColumn(1))
        << "the column cuts its numbers";
}

// Titles, columns, labels, buttons and outputs in the session's language.
TEST_F(EntryNotesWindowTest, SpeaksTheSessionsLanguage)
{
    struct Case {
        Language language;
        QString title;
        QStringList columns, outputs, buttons;
        QString none, notPrinted;
    };
    // The session's language is shared by the whole process. Portuguese comes last so that the
    // loop leaves the language in which the other tests expect their texts.
    const Case cases[] = {
        {Language::Spanish, "Notas de Entrada",
         {"Secuencial", "Nota", "Empresa", "Emisión", "Cliente", "Transportista", "Propiedad rural", "Impresa", "Ítems"},
         {"Vista previa", "Impresora", "PDF", "Texto"}, {"&Imprimir", "Ce&rrar"}, "(ninguno)", "No"},
        {Language::English, "Entry Notes",
         {"Sequence", "Note", "Company", "Issued", "Client", "Carrier", "Rural property", "Printed", "Items"},
         {"Preview", "Printer", "PDF", "Text"}, {"Pri&nt", "Clo&se"}, "(none)", "No"},
        {Language::Portuguese, "Notas de Entrada",
         {"Sequencial", "Nota", "Empresa", "Emissão", "Cliente", "Transportadora", "Propriedade rural", "Impressa",
          "Itens"},
         {"Visualizar", "Impressora", "PDF", "Texto"}, {"&Imprimir", "&Fechar"}, "(nenhum)", "Não"},
    };
    for (const Case& c : cases) {
        setSessionLanguage(c.language);
        // Built after the language is set, because the texts are checked on a window created in
        // that language. The fixture's own window already existed and is not used here.
        const host::EntryNotesWindow shown(connection, printer, [](const std::string&) { return nullptr; });
        const auto* table = shown.findChild<QTableWidget*>(QStringLiteral("G_Notas"));
        QStringList columns, outputs, buttons;
        for (int column = 0; column < table->columnCount(); ++column)
            columns << table->horizontalHeaderItem(column)->text();
        const auto* output = shown.findChild<QComboBox*>(QStringLiteral("cbSaida"));
        for (int item = 0; item < output->count(); ++item)
            outputs << output->itemText(item);
        for (const char* name : {"B_Imprimir", "B_Fechar"})
            buttons << shown.findChild<QPushButton*>(QString::fromLatin1(name))->text();
        const int language = static_cast<int>(c.language);
        EXPECT_EQ(shown.windowTitle(), c.title) << language;
        EXPECT_EQ(columns, c.columns) << language;
        EXPECT_EQ(outputs, c.outputs) << language;
        EXPECT_EQ(buttons, c.buttons) << language;
        EXPECT_EQ(shown.findChild<QComboBox*>(QStringLiteral("cbCliente"))->itemText(0), c.none) << language;
        // Row 0 is a note not yet printed, so the cell gives the language's word for no.
        EXPECT_EQ(table->item(0, 7)->text(), c.notPrinted) << language;
    }
}

// An output file that cannot be written is told like every failed print of
// the window: under its title, in the session's language.
TEST_F(EntryNotesWindowTest, AFileThatCannotBeWrittenIsToldInTheSessionsLanguage)
{
    setSessionLanguage(Language::Spanish);
    // A second window is needed, as the fixture's was created before the language changed. It
    // looks up real entry points because this print is really tried.
    host::EntryNotesWindow spanish(connection, printer, [this](const std::string& entry) {
        return library.entry<library::PrintEntryPoint>(entry);
    });
    ui::DialogScript dialogs;
    spanish.setOutput(host::PrintOutput::Text, QStringLiteral("/nonexistent-folder/nota.txt"));
    spanish.findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    // Set back before the ASSERT, which would leave the test at once and pass Spanish on to the
    // tests that follow.
    setSessionLanguage(Language::Portuguese);
    ASSERT_EQ(dialogs->shown().size(), 1u) << errors.join('\n').toStdString();
    EXPECT_EQ(dialogs->shown()[0].caption, QStringLiteral("Notas de Entrada"));
    EXPECT_EQ(dialogs->shown()[0].text,
              QStringLiteral("No fue posible grabar el archivo /nonexistent-folder/nota.txt. Verifique que la carpeta "
                             "exista, que usted pueda grabar en ella y que haya espacio en disco, y que el archivo no "
                             "esté abierto en otro programa."));
    // A print that fails at its file must not mark the note as printed: the column is still NULL,
    // shown as '-'.
    EXPECT_EQ(value("SELECT coalesce(uso_interno, '-') FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = 1001"),
              "-");
}

TEST_F(EntryNotesWindowTest, Screenshot)
{
    if (qEnvironmentVariableIsEmpty("ORBELAN_SCREENSHOT_DIR"))
        GTEST_SKIP() << "ORBELAN_SCREENSHOT_DIR not set";
    const QDir pictures(qEnvironmentVariable("ORBELAN_SCREENSHOT_DIR"));
    window->show();
    window->selectNote(1204);
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(pictures.filePath("notas-entrada.png")));

    // The print preview of note 1001 on the Kelvano form, after the printer dialog.
    const auto preview = [&pictures](QDialog& shown) {
        // The same step is queued twice because one print opens two dialogs. The object's name
        // tells them apart: the printer dialog is accepted as it stands and the preview has its
        // picture taken.
        if (shown.objectName() != QLatin1String("PreviewWindow")) {
            ui::closeModal(shown, ui::ModalResult::Ok);
            return;
        }
        QApplication::processEvents();
        shown.grab().save(pictures.filePath("visualizacao-impressao.png"));
    };
    modal->then(preview);
    modal->then(preview);
    ASSERT_TRUE(window->selectNote(1001));
    window->setForm(QStringLiteral("ex_imprime_nota_entrada_kelvano"));
    window->setOutput(host::PrintOutput::Preview);
    window->findChild<QPushButton*>(QStringLiteral("B_Imprimir"))->click();
    EXPECT_TRUE(QFile::exists(pictures.filePath("visualizacao-impressao.png")));
}

} // namespace
