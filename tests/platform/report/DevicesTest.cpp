/*
 * Lays out small reports and checks what the PDF, printer and image outputs make of them, along
 * with the font measuring that layout depends on. The PDF and printer tests write into a temporary
 * folder and read the file back with pdfinfo and pdftotext, so both programs must be installed.
 * The image test looks at single pixels, and the error test compares the message in two session
 * languages.
 */
#include "platform/report/Devices.h"
#include "platform/report/Layout.h"
#include "platform/report/TextMetrics.h"
#include "tests/platform/report/ReportFixtures.h"

#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orbelan::report;
using orbelan::report::testing::table;

namespace {

// Returns an empty string when the program cannot start, exits with an error or takes over 60
// seconds, so the callers' contains() checks fail instead of the test hanging.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// With margins of 10 and bands of 10 and 6, a portrait page leaves 297 - 20 - 16 = 261 mm for the
// body, or 43 details of 6 mm; landscape leaves 174 mm, or 29. So 60 rows break the page both
// ways, provided the memo stays within its frame. The report holds a bare pointer to the data,
// which must outlive the layout.
Report listing(const QAbstractItemModel* data, Orientation orientation)
{
    Report report;
    report.page = PageSetup::a4(10);
    report.page.orientation = orientation;
    report.pageHeader.height = 10;
    report.pageHeader.elements = {Element::label("title", {0, 0, 120, 8}, QStringLiteral("Relatório de Ação"))};
    report.pageFooter.height = 6;
    report.pageFooter.elements = {Element::label("pageLabel", {150, 0, 20, 5}, "Página:"),
                                  Element::systemData("page", {170, 0, 10, 5}, SystemVariable::PageNumber)};
    report.body.data = data;
    report.body.detail.height = 6;
    report.body.detail.elements = {Element::dataField("code", {0, 0, 30, 5}, "CODE"),
                                   Element::memo("text", {40, 0, 100, 5}, "TEXT"),
                                   Element::line("rule", {0, 5.5, 180, 0})};
    return report;
}

TEST(PdfDevice, WritesPagesThatPdftotextReads)
{
    std::vector<std::vector<QVariant>> rows;
    // Row 60 becomes "00" plus "060"; reading the code as a number anywhere on the way would lose
    // the zeros.
    for (int i = 1; i <= 60; ++i)
        rows.push_back({QStringLiteral("00%1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("Carne bovina %1").arg(i)});
    const auto model = table({"CODE", "TEXT"}, rows);
    QTemporaryDir dir;
    const QString file = dir.filePath("listing.pdf");

    for (const auto& [orientation, size] : {std::pair{Orientation::Portrait, QStringLiteral("595 x 842 pts")},
                                            std::pair{Orientation::Landscape, QStringLiteral("842 x 595 pts")}}) {
        const Document document = layOut(listing(model.get(), orientation));
        writePdf(document, file);
        const QString info = run("pdfinfo", {file});
        // The newline in the pattern ends the number, so 2 pages do not match a count such as 20
        // or 21.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(document.pageCount())))) << info.toStdString();
        EXPECT_TRUE(info.contains(size)) << info.toStdString();
        EXPECT_GE(document.pageCount(), 2);

        // Starting at the last page number leaves just that page in the output, and "-" sends it
        // to standard output, where run() reads it.
        const QString lastPage = run("pdftotext", {"-layout", "-f", QString::number(document.pageCount()), file, "-"});
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Relatório de Ação"))) << lastPage.toStdString();
        EXPECT_TRUE(lastPage.contains(QStringLiteral("00060"))) << "codes keep their zeros";
        EXPECT_TRUE(lastPage.contains(QStringLiteral("Carne bovina 60")));
        EXPECT_TRUE(lastPage.contains(QRegularExpression(QStringLiteral("Página:\\s+%1").arg(document.pageCount())))) << lastPage.toStdString();
    }
}

// The user reads which file and what to check, in the session's language.
TEST(PdfDevice, UnwritableFileIsAnErrorTheUserReads)
{
    Report report;
    report.body.detail.height = 5;
    report.body.detail.elements = {Element::label("x", {0, 0, 10, 5}, "x")};
    const std::pair<orbelan::Language, std::string> cases[] = {
        {orbelan::Language::Portuguese,
         "Não foi possível gravar o arquivo /nonexistent-folder/x.pdf. Verifique se a pasta existe, se você pode "
         "gravar nela e se há espaço em disco, e se o arquivo não está aberto em outro programa."},
        {orbelan::Language::English,
         "Could not write the file /nonexistent-folder/x.pdf. Check that the folder exists, that you may write in it "
         "and there is disk space, and that the file is not open in another program."}};
    for (const auto& [language, expected] : cases) {
        orbelan::setSessionLanguage(language);
        try {
            writePdf(layOut(report), "/nonexistent-folder/x.pdf");
            ADD_FAILURE() << "written";
        } catch (const DeviceError& error) {
            // The expected side is a std::string, so this compares characters and not pointers.
            EXPECT_EQ(error.what(), expected);
        }
    }
    orbelan::setSessionLanguage(orbelan::Language::Portuguese);
}

TEST(PrinterDevice, PrintsTheChosenPageRange)
{
    std::vector<std::vector<QVariant>> rows;
    for (int i = 1; i <= 120; ++i)
        rows.push_back({QString::number(i), QStringLiteral("linha %1").arg(i)});
    const auto model = table({"CODE", "TEXT"}, rows);
    const Document document = layOut(listing(model.get(), Orientation::Portrait));
    // Three pages make page 2 neither the first nor the last, so printing from either end is
    // noticed.
    ASSERT_GE(document.pageCount(), 3);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    // QPrinter merely stores the range; the code that paints the pages has to apply it, which is
    // what this test checks.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    printDocument(document, printer);
    EXPECT_TRUE(run("pdfinfo", {dir.filePath("printed.pdf")}).contains(QRegularExpression("Pages:\\s+1\\n")));
    const QString text = run("pdftotext", {"-layout", dir.filePath("printed.pdf"), "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("Página:\\s+2"))) << text.toStdString();
}

TEST(FontMetrics, WrappedLinesFitTheirWidth)
{
    const FontTextMetrics metrics;
    const QFont font(QStringLiteral("Arial"), 9);
    // 9 pt is 3.175 mm, and 1.15 times that is about 3.65 mm. Qt substitutes another font where
    // Arial is not installed, hence the tolerance.
    EXPECT_NEAR(metrics.lineHeight(font), 9 * kMmPerInch / 72 * 1.15, 0.4) << "about 1.15 of the point size";
    const QString text = QStringLiteral("Peça de carne bovina resfriada, embalada a vácuo, mantida entre 0 e 4 graus. ").repeated(4);
    const QStringList lines = metrics.wrap(text + "\nfim", font, 50);
    ASSERT_GT(lines.size(), 4);
    EXPECT_EQ(lines.last(), "fim") << "line breaks in the text are kept";
    QImage probe(1, 1, QImage::Format_RGB32);
    // 47244 dots per metre is 1200 dpi. The metrics below take their resolution from this image,
    // which is why dividing the advance by 1200 gives inches; the two numbers must change
    // together.
    probe.setDotsPerMeterX(47244);
    probe.setDotsPerMeterY(47244);
    const QFontMetricsF measure(font, &probe);
    for (const QString& line : lines)
        EXPECT_LE(measure.horizontalAdvance(line) * kMmPerInch / 1200, 50.01) << line.toStdString();
}

TEST(PageRendering, DrawsAtTheItemsPosition)
{
    Report report;
    report.page = PageSetup::a4(0);
    report.body.detail.height = 20;
    // At 100 dpi the box covers pixels 100 to 200 across and 0 to 100 down. The three probes fall
    // inside it, to its left and below it.
    Element box = Element::box("box", {25.4, 0, 25.4, 25.4});
    box.fill = Qt::black;
    report.body.detail.elements = {box};
    const Document document = layOut(report);
    const QImage page = renderPage(document, 0, 100);
    EXPECT_EQ(page.size(), QSize(827, 1169));
    EXPECT_EQ(page.pixelColor(150, 50), QColor(Qt::black)) << "an inch in, at 100 dpi";
    EXPECT_EQ(page.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(150, 150), QColor(Qt::white));
}

} // namespace
