/*
 * Covers a report window's guard against clicks during a running handler, its Enter key, and the
 * export window it opens. The guard tests use a subclass that replaces the button handlers, so
 * that clicks pass through the real buttons. The export tests drive the modal window through a
 * queued step and inspect the written files with outside programs. They write to a temporary
 * directory, and scripted dialogs supply the answers and record the messages.
 */
#include "framework/Print_Form5.h"

#include "platform/report/Report.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace orbelan;
using namespace orbelan::framework;
using orbelan::ui::DialogScript;
using orbelan::ui::ModalResult;
using orbelan::ui::ModalScript;

namespace {

// A report window whose preview clicks Imprime again before it ends, as a
// user may while a preview processes events.
class NestedClicks : public TF_Print_Form5 {
public:
    int previews = 0;
    int prints = 0;
    // Makes the next print throw, to show that the guard is released on that way out too.
    bool failPrint = false;

protected:
    void B_VisualizaClick() override
    {
        ++previews;
        // Both clicks arrive while this handler still runs. Without the guard the first would
        // count a print and the second would call this handler again without end.
        B_Imprime->click();
        B_Visualiza->click();
    }
    void B_ImprimeClick() override
    {
        // Counted before the throw, so a failed print is counted too.
        ++prints;
        if (failPrint)
            throw std::runtime_error("printer gone");
    }
};

TEST(TF_Print_Form5, AClickWhileAHandlerRunsIsIgnored)
{
    std::vector<std::string> handled;
    // The lambda refers to the local list, so the previous handler is put back at the end of the
    // test.
    const ui::ErrorHandler previous = ui::setErrorHandler([&](const std::exception& e) { handled.push_back(e.what()); });
    NestedClicks window;
    window.B_Visualiza->click();
    EXPECT_EQ(window.previews, 1);
    EXPECT_EQ(window.prints, 0) << "Imprime while Visualiza runs";
    EXPECT_FALSE(window.botaoClicado());
    EXPECT_TRUE(handled.empty()) << "ignored without a message";

    window.failPrint = true;
    window.B_Imprime->click();
    // The exception ends up in the error handler and does not leave click().
    EXPECT_EQ(handled, std::vector<std::string>{"printer gone"});
    EXPECT_FALSE(window.botaoClicado()) << "released after a failure";
    window.failPrint = false;
    window.B_Imprime->click();
    // One failed print and one good one; the click made inside the preview was ignored and adds
    // nothing.
    EXPECT_EQ(window.prints, 2);
    ui::setErrorHandler(previous);
}

TEST(TF_Print_Form5, EnterMovesToTheNextField)
{
    TF_Print_Form5 window;
    auto* first = new QLineEdit(&window);
    // Qt's default tab order follows creation, so this field comes after the first one, and Enter
    // is expected to move along that order.
    auto* second = new QLineEdit(&window);
    window.layout()->addWidget(first);
    window.layout()->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), second);
}

// The export window over a two-row query and a one-line report.
class ExportWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        data.setHorizontalHeaderLabels({"CODIGO", "NOME"});
        data.appendRow({new QStandardItem("00123"), new QStandardItem("Presunto")});
        data.appendRow({new QStandardItem("00124"), new QStandardItem("Bacon")});
        report.page = report::PageSetup::a4(10);
        report.pageHeader.height = 10;
        // The PDF test looks for this title in the exported file, accents included.
        report.pageHeader.elements.push_back(report::Element::label("titulo", {0, 0, 100, 6}, "Relação de Produtos"));
    }

    // Opens the export window, chooses `format`, presses Salvar for each
    // path and tells whether the window was still open afterwards.
    bool exportAs(TF_Print_Form5& owner, const QString& format, const QStringList& paths)
    {
        ModalScript windows;
        bool open = false;
        windows->then([&](QDialog& shown) {
            // The cast is unchecked: it relies on exportar_relatorio opening no other window
            // before this one.
            auto& window = static_cast<TF_RelatorioExportar&>(shown);
            QApplication::setActiveWindow(&window);
            EXPECT_EQ(window.cxComboFormaExportar->currentText(), "Excel") << "Excel on show";
            window.cxComboFormaExportar->setCurrentText(format);
            // The window stays open after an export, so several paths can be saved from one
            // opening.
            for (const QString& path : paths) {
                window.caminho->setText(path);
                window.B_Localiza->click();
            }
            // Visibility and focus are read inside the step, because the window is closed once the
            // step is over.
            open = window.isVisible();
            focusedPath = QApplication::focusWidget() == window.caminho;
        });
        owner.exportar_relatorio(data, report, 0);
        return open;
    }

    // The dash makes pdftotext write to standard output. If the program cannot run, the text is
    // empty and the caller's check fails.
    QString pdfText(const QString& file)
    {
        QProcess text;
        text.start("pdftotext", {file, "-"});
        text.waitForFinished(60000);
        return QString::fromUtf8(text.readAllStandardOutput());
    }

    // An xlsx file is a zip archive whose xl/workbook.xml has one sheet element per worksheet. The
    // space in the pattern keeps the enclosing sheets element from being counted.
    static int sheetCount(const QString& file)
    {
        QProcess unzip;
        unzip.start("unzip", {"-p", file, "xl/workbook.xml"});
        unzip.waitForFinished(60000);
        return QString::fromUtf8(unzip.readAllStandardOutput()).count("<sheet ");
    }

    QTemporaryDir dir;
    QStandardItemModel data;
    report::Report report;
    // Set by exportAs, for tests that check where the focus went.
    bool focusedPath = false;
};

// The extension is added even when the typed name has another one, so x.xlsx becomes x.xlsx.pdf.
TEST_F(ExportWindowTest, PdfGetsTheExtensionAddedToWhatWasTyped)
{
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {{"x", "x.pdf"}, {"x.xlsx", "x.xlsx.pdf"}};
    TF_Print_Form5 owner;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // New for each case, so shownTexts holds the messages of that case alone.
        DialogScript dialogs;
        EXPECT_TRUE(exportAs(owner, "PDF", {dir.filePath(c.typed)}));
        ASSERT_TRUE(QFile::exists(dir.filePath(c.written)));
        EXPECT_TRUE(pdfText(dir.filePath(c.written)).contains("Relação de Produtos"));
        EXPECT_EQ(dialogs->shownTexts(), QStringList{"Relatório exportado com sucesso"});
    }
}

// Each export from one window adds a worksheet to the window's component.
TEST_F(ExportWindowTest, SpreadsheetsAreWrittenAndTheComponentGainsASheetEachTime)
{
    TF_Print_Form5 owner;
    DialogScript dialogs;
    // Queued before the exports, one answer for each of the two files.
    dialogs->answer(ModalResult::No); // do not open them
    dialogs->answer(ModalResult::No);
    exportAs(owner, "Excel", {dir.filePath("r1.xlsx"), dir.filePath("r2.xlsx")});
    // The component starts with one sheet and gains one per export: 1 + 1 = 2 in the first file
    // and 1 + 2 = 3 in the second. Both exports must therefore come from the same owner.
    EXPECT_EQ(sheetCount(dir.filePath("r1.xlsx")), 2);
    EXPECT_EQ(sheetCount(dir.filePath("r2.xlsx")), 3);
    EXPECT_EQ(dialogs->unanswered(), 0u) << "asked each time whether to open it";
}

TEST_F(ExportWindowTest, AnEmptyPathIsRefusedAndFocused)
{
    TF_Print_Form5 owner;
    DialogScript dialogs;
    EXPECT_TRUE(exportAs(owner, "PDF", {""}));
    EXPECT_TRUE(focusedPath);
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList{"Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"});
    // Nothing was written under some default name either: the temporary directory is still empty.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

} // namespace
