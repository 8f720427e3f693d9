/*
 * Item models are exported to xlsx and PDF files, and the files are then read back by independent
 * means: unzip with a small XML reader for the workbooks, pdftotext and pdfinfo for the PDFs.
 * These programs must be installed for the tests to pass. exportar_excel2 writes through the
 * fixture's XLS component and then asks whether to open the file; exportar_excel sets column
 * widths and asks before it overwrites. The fixture replaces the file opener, so an opened path is
 * just recorded in `opened`, and scripted dialogs answer the questions.
 */
#include "framework/Exports.h"

#include "LazyModel.h"

#include "platform/report/Report.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using namespace orbelan::framework;
using orbelan::ui::DialogScript;
using orbelan::ui::ModalResult;

namespace {

// With -p, unzip writes the member to standard output and nothing to disk. If the archive or the
// member cannot be read, the result is empty, and the XML readers then find no elements.
QByteArray unzipped(const QString& archive, const QString& member)
{
    QProcess unzip;
    unzip.start("unzip", {"-p", archive, member});
    unzip.waitForFinished(60000);
    return unzip.readAllStandardOutput();
}

struct Cell {
    QString type;  // "s" shared string, "" number
    QString value; // the string, or the number as written
    // True when the cell names a style of its own, as the date cells do.
    bool styled = false;
    QString format = {}; // the number format of its style, if any
    // Compares all four members, so an expected date cell must give its style flag and format too,
    // while a plain one can rely on the defaults.
    bool operator==(const Cell&) const = default;
};

// The number-format code of each cell style of a workbook, by style index.
QStringList styleFormats(const QString& file)
{
    // Filled from the numFmt elements, which stand before the cell styles in a stylesheet, so the
    // codes are known by the time the styles refer to them.
    std::map<int, QString> codes;
    QStringList formats;
    QXmlStreamReader xml(unzipped(file, "xl/styles.xml"));
    // Elements named xf also occur in another list of the stylesheet. Only those inside cellXfs
    // are counted, because a cell's style number is an index into that list.
    bool cellStyles = false;
    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.name() == u"cellXfs")
            cellStyles = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = xml.attributes();
        if (xml.name() == u"numFmt")
            codes[attributes.value("numFmtId").toInt()] = attributes.value("formatCode").toString();
        else if (xml.name() == u"cellXfs")
            cellStyles = true;
        else if (cellStyles && xml.name() == u"xf")
            formats << codes[attributes.value("numFmtId").toInt()];
    }
    // A style whose number format has no code in the file gets an empty entry, which keeps the
    // positions in step with the style numbers.
    return formats;
}

// Just enough of an xlsx reader: the first sheet's cells and its name.
struct Sheet {
    QString name;
    int sheetCount = 0;
    std::map<QString, Cell> cells;
    std::map<int, double> widths; // by column from 1

    // Reads the shared strings and the styles before the sheet, because cells refer to both by
    // index.
    static Sheet read(const QString& file)
    {
        Sheet sheet;
        QStringList shared;
        QXmlStreamReader strings(unzipped(file, "xl/sharedStrings.xml"));
        // readNextStartElement returns false at an end element as well, so the second condition
        // keeps the loop going to the end of the document.
        while (strings.readNextStartElement() || !strings.atEnd()) {
            if (strings.isStartElement() && strings.name() == u"t")
                shared << strings.readElementText();
            else
                strings.readNext();
        }
        QXmlStreamReader book(unzipped(file, "xl/workbook.xml"));
        while (!book.atEnd()) {
            // Each sheet is counted, but the name is taken just when the count becomes 1.
            if (book.readNext() == QXmlStreamReader::StartElement && book.name() == u"sheet" && ++sheet.sheetCount == 1)
                sheet.name = book.attributes().value("name").toString();
        }
        const QStringList formats = styleFormats(file);
        QXmlStreamReader xml(unzipped(file, "xl/worksheets/sheet1.xml"));
        QString ref;
        Cell cell;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto attributes = xml.attributes();
            if (xml.name() == u"col") {
                // A width that applies to a range of columns is stored under the first of them.
                sheet.widths[attributes.value("min").toInt()] = attributes.value("width").toDouble();
            } else if (xml.name() == u"c") {
                ref = attributes.value("r").toString();
                // The cell is replaced as a whole, so nothing carries over from the one before.
                // Without a style attribute the number reads as 0, and an index beyond the list
                // gives an empty format.
                cell = {attributes.value("t").toString(), {}, attributes.hasAttribute("s"),
                        formats.value(attributes.value("s").toInt())};
            } else if (xml.name() == u"v") {
                cell.value = xml.readElementText();
                if (cell.type == "s")
                    cell.value = shared.value(cell.value.toInt());
                // A cell enters the map when its value is read. One without a value is therefore
                // absent, even if the file has an element for it.
                sheet.cells[ref] = cell;
            }
        }
        return sheet;
    }
};

// Each row has a text that looks like a number, a long text, a fraction, an empty value and a
// date. The zeros in front of 123 would be lost if the text were exported as a number.
std::unique_ptr<QStandardItemModel> products(int rows)
{
    auto model = std::make_unique<QStandardItemModel>(0, 5);
    model->setHorizontalHeaderLabels({"CODIGO", "DESCRICAO", "PESO", "CAIXAS", "VALIDADE"});
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem*> row;
        for (const QVariant& value : {QVariant(QStringLiteral("00123")), QVariant(QStringLiteral("Picanha maturada bovina")),
                                      QVariant(1.5), QVariant(12), QVariant(QDate(2026, 1, 31))}) {
            auto* item = new QStandardItem;
            item->setData(value, Qt::EditRole);
            row << item;
        }
        // Takes the 12 away again, so CAIXAS is a numeric column by name with nothing in its rows.
        row[3]->setData(QVariant(), Qt::EditRole);
        model->appendRow(row);
    }
    return model;
}

class Exports : public ::testing::Test {
protected:
    void SetUp() override
    {
        // This locale writes decimals with a comma, so the tests also show that the number in the
        // file keeps its point, as in "1.5".
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        previous = installFileOpener([this](const QString& path) {
            opened << path;
            // The return value tells the caller whether opening worked, so a test can make it fail
            // by clearing `opens`.
            return opens;
        });
    }
    // The opener captures the fixture and must not stay installed after it.
    void TearDown() override { installFileOpener(previous); }

    QString path(const QString& name) const { return dir.filePath(name); }

    // The folder and the files exported into it are removed with the fixture.
    QTemporaryDir dir;
    DialogScript dialogs;
    // One component for the whole test, standing for one window; its workbook carries over from
    // one export to the next.
    SpreadsheetComponent XLS;
    FileOpener previous;
    QStringList opened;
    bool opens = true;
};

TEST_F(Exports, DirectSpreadsheetIsTypedByField)
{
    const auto model = products(2);
    dialogs->answer(ModalResult::Yes);
    exportar_excel2(XLS, *model, path("p.xlsx"));

    const Sheet sheet = Sheet::read(path("p.xlsx"));
    EXPECT_EQ(sheet.name, "Relatório");
    // 31/01/2026 is 46053 days after 30/12/1899, hence the number in column E, which its format
    // turns back into a date. Column D has a heading but no cells below it.
    const std::map<QString, Cell> expected = {
        {"A1", {"s", "CODIGO"}}, {"B1", {"s", "DESCRICAO"}}, {"C1", {"s", "PESO"}}, {"D1", {"s", "CAIXAS"}},
        {"E1", {"s", "VALIDADE"}},
        {"A2", {"s", "00123"}}, {"B2", {"s", "Picanha maturada bovina"}}, {"C2", {"", "1.5"}},
        {"E2", {"", "46053", true, "dd/mm/yyyy"}},
        {"A3", {"s", "00123"}}, {"B3", {"s", "Picanha maturada bovina"}}, {"C3", {"", "1.5"}},
        {"E3", {"", "46053", true, "dd/mm/yyyy"}}};
    EXPECT_EQ(sheet.cells, expected) << "an empty value leaves its cell empty";
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].caption, ".:: Processo Concluído ::.");
    // The opener is called because the question was answered with Yes.
    EXPECT_EQ(opened, QStringList{path("p.xlsx")});
}

TEST_F(Exports, EachDirectExportFromOneWindowAddsASheet)
{
    const auto model = products(1);
    for (int exports = 1; exports <= 2; ++exports) {
        dialogs->answer(ModalResult::No);
        exportar_excel2(XLS, *model, path("p.xlsx"));
        const Sheet sheet = Sheet::read(path("p.xlsx"));
        // The first export already leaves two sheets in the file and the second makes three, since
        // XLS outlives the call. A component made anew for each export would give the same count
        // twice.
        EXPECT_EQ(sheet.sheetCount, exports + 1);
        EXPECT_EQ(sheet.name, "Relatório");
        EXPECT_EQ(sheet.cells.at("A2"), (Cell{"s", "00123"}));
    }
}

TEST_F(Exports, DirectSpreadsheetOfNoRowsHasTheHeaderAndStillAsks)
{
    const auto model = products(0);
    dialogs->answer(ModalResult::No);
    exportar_excel2(XLS, *model, path("empty.xlsx"));
    const Sheet sheet = Sheet::read(path("empty.xlsx"));
    // Just the five headings.
    EXPECT_EQ(sheet.cells.size(), 5u);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{"Exportação concluída! \r\nDeseja visualizar a planilha?"});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(Exports, DirectSpreadsheetFailureIsOneMessage)
{
    const auto model = products(1);
    // The folder does not exist, so the file cannot be written. No answer is queued, because the
    // error message replaces the question about opening.
    exportar_excel2(XLS, *model, path("missing/folder/p.xlsx"));
    EXPECT_EQ(dialogs->shownTexts(),
              QStringList{"Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice."});
}

TEST_F(Exports, FittedSpreadsheetKeepsTextFieldsAsText)
{
    auto model = products(1);
    model->item(0, 2)->setData(QStringLiteral("2,5"), Qt::EditRole); // a text field that reads as a number
    // The last argument limits the export to the first three fields; the tests that pass 0 get
    // their columns without a limit.
    exportar_excel(*model, path("f.xlsx"), 3);

    const Sheet sheet = Sheet::read(path("f.xlsx"));
    EXPECT_EQ(sheet.cells.at("A2"), (Cell{"s", "00123"}));
    EXPECT_EQ(sheet.cells.at("C2"), (Cell{"s", "2,5"}));
    EXPECT_EQ(sheet.cells.count("D1"), 0u) << "only the first three fields";
    // default 8.43; a longer name gives its length + 3, a longer value its
    // length + 10 (the file stores widths with the cell padding, 0.71, added)
    constexpr double kPadding = 0.71;
    // "CODIGO" and "00123" both fit into the default width, so it is kept: 8.43 + 0.71 = 9.14.
    EXPECT_NEAR(sheet.widths.at(1), 8.43 + kPadding, 0.01);
    // "Picanha maturada bovina" has 23 characters, so the value decides the width, not the shorter
    // heading: 23 + 10 + 0.71 = 33.71.
    EXPECT_NEAR(sheet.widths.at(2), 23 + 10 + kPadding, 0.01);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{"Relatório exportado com sucesso"});
}

// One date-time column: with a time of day and at midnight, both date-time
// cells, each shown as the list shows it; a date field a date.
TEST_F(Exports, FittedSpreadsheetWritesDateTimesAsDateTimes)
{
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"ALTERADO", "VALIDADE"});
    for (const QDateTime& when : {QDateTime(QDate(2026, 1, 31), QTime(14, 30)), QDateTime(QDate(2026, 2, 1), QTime(0, 0))}) {
        auto* changed = new QStandardItem;
        changed->setData(when, Qt::EditRole);
        auto* expires = new QStandardItem;
        expires->setData(when.date(), Qt::EditRole);
        model.appendRow({changed, expires});
    }
    exportar_excel(model, path("d.xlsx"), 0);

    const Sheet sheet = Sheet::read(path("d.xlsx"));
    // Half past two in the afternoon is 14.5 / 24 of a day, so A2 holds about 46053.604. A3 is at
    // midnight, a whole number, and is shown with the date alone although its column holds
    // date-times.
    const struct {
        const char* cell;
        double serial; // days since 30/12/1899
        const char* format;
    } expected[] = {{"A2", 46053 + 14.5 / 24, "dd/mm/yyyy hh:mm:ss"}, {"A3", 46054, "dd/mm/yyyy"},
                    {"B2", 46053, "dd/mm/yyyy"}, {"B3", 46054, "dd/mm/yyyy"}};
    for (const auto& e : expected) {
        // at() throws for a cell that is not there, so a missing cell fails the test instead of
        // comparing as empty.
        const Cell& cell = sheet.cells.at(e.cell);
        EXPECT_EQ(cell.type, "") << e.cell << " is a number cell";
        EXPECT_NEAR(cell.value.toDouble(), e.serial, 1e-9) << e.cell;
        EXPECT_EQ(cell.format, e.format) << e.cell;
    }
}

TEST_F(Exports, FittedSpreadsheetAsksBeforeOverwriting)
{
    const auto model = products(1);
    QFile existing(path("old.xlsx"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("old");
    // Closed before the export, so that the content is on disk and the file is not held open while
    // the question is asked.
    existing.close();
    dialogs->answer(ModalResult::No);
    exportar_excel(*model, path("old.xlsx"), 0);
    // The question is the one dialog shown: after No there is no success message, and the old
    // content is still there.
    EXPECT_EQ(dialogs->shownTexts(), QStringList{"O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"});
    QFile kept(path("old.xlsx"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old");
}

TEST_F(Exports, PdfOfTheReport)
{
    const auto model = products(3);
    orbelan::report::Report report;
    // The report refers to the model and does not own it, so the model must live until the export
    // is done.
    report.body.data = model.get();
    report.body.detail.height = 6;
    report.body.detail.elements = {orbelan::report::Element::dataField("code", {0, 0, 30, 5}, "CODIGO"),
                                   orbelan::report::Element::dataField("text", {40, 0, 100, 5}, "DESCRICAO")};
    exportar_pdf(report, path("r.pdf"));
    EXPECT_EQ(dialogs->shownTexts(), QStringList{"Relatório exportado com sucesso"});

    QProcess text;
    text.start("pdftotext", {"-layout", path("r.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    // Three rows give the description three times, once per printed detail.
    EXPECT_EQ(pdf.count("Picanha maturada bovina"), 3) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("00123"));
}

// A list shows its first rows before the rest is read; every export is of
// all 1,200 rows of the query.
TEST_F(Exports, EveryRowOfAListReadOnDemand)
{
    // Each of the three exports gets a model of its own. With a shared one, the first export would
    // already have read the rows, and the others could no longer show that they fetch the rest
    // themselves.
    orbelan::framework::testing::LazyModel direct(1200, 97);
    dialogs->answer(ModalResult::No);
    exportar_excel2(XLS, direct, path("direct.xlsx"));
    const Sheet directSheet = Sheet::read(path("direct.xlsx"));
    EXPECT_EQ(directSheet.cells.at("A1201"), (Cell{"", "1200"}));
    EXPECT_EQ(directSheet.cells.at("B1201"), (Cell{"s", "Produto 1200"}));
    EXPECT_EQ(directSheet.cells.count("A1202"), 0u);

    orbelan::framework::testing::LazyModel fitted(1200, 97);
    exportar_excel(fitted, path("fitted.xlsx"), 0);
    const Sheet fittedSheet = Sheet::read(path("fitted.xlsx"));
    EXPECT_EQ(fittedSheet.cells.at("B1201"), (Cell{"s", "Produto 1200"}));
    EXPECT_EQ(fittedSheet.cells.count("A1202"), 0u);

    orbelan::framework::testing::LazyModel printed(1200, 97);
    orbelan::report::Report report;
    report.page = orbelan::report::PageSetup::a4(10);
    report.body.data = &printed;
    // 277 / 5.7 is about 48.6, so 48 records fit on a page, and 1200 / 48 = 25 pages exactly.
    // Another height would change the page count and the page searched below.
    report.body.detail.height = 5.7; // 48 records on a page of 277 mm
    report.body.detail.elements = {orbelan::report::Element::dataField("text", {0, 0, 100, 5}, "DESCRICAO")};
    exportar_pdf(report, path("all.pdf"));
    QProcess info;
    info.start("pdfinfo", {path("all.pdf")});
    ASSERT_TRUE(info.waitForFinished(60000));
    // The line break after 25 keeps the pattern from matching a longer number that begins with 25.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+25\\n")));
    QProcess text;
    // Text is taken from page 25 on, so record 1200 is found there only if the last page really
    // holds the end of the list.
    text.start("pdftotext", {"-f", "25", path("all.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Produto 1200"));
}

TEST_F(Exports, OpeningTheSpreadsheetCanFail)
{
    opens = false;
    // No spreadsheet was written to this path. The replaced opener does not look at the file and
    // reports failure, which is what brings up the warning.
    AbrePlanilha(path("p.xlsx"));
    // Fatal, because the lines below read the first dialog.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(dialogs->shown()[0].text,
              "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\nVerifique se algum destes softwares estão instalado!");
}

} // namespace
