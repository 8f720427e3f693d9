/*
 * Writes a query's rows to an xlsx workbook, or a report to a PDF, and tells the user how it went.
 * Both spreadsheet exports load the model's rows, put the field names in sheet row 0 and the data
 * from row 1 on, and close the workbook before reporting success, since closing is what writes the
 * file. They differ in how a cell gets its type: from the field's type or from the displayed text.
 * Library error codes become exceptions, which exportar_excel2 turns into a message and
 * exportar_excel lets through to its caller. Files are opened for the user through one replaceable
 * function.
 */
#include "framework/Exports.h"

#include "platform/report/Devices.h"
#include "platform/report/Layout.h"
#include "platform/report/Row.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Language.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <xlsxwriter.h>

#include <optional>
#include <stdexcept>

namespace orbelan::framework {

namespace {

using ui::BoxIcon;
using ui::Button;
using ui::MessageKind;
using ui::ModalResult;

// Shared by exportar_excel and exportar_pdf; exportar_excel2 ends with a question of its own
// instead.
const QString kExported = QStringLiteral("Relatório exportado com sucesso");

bool openWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// A function-local static is built on the first call, so the opener is ready whenever it is first
// asked for. The returned reference lets installFileOpener replace it in place.
FileOpener& fileOpener()
{
    static FileOpener opener = openWithDesktop;
    return opener;
}

class XlsxError : public std::runtime_error {
public:
    explicit XlsxError(lxw_error error) : std::runtime_error(lxw_strerror(error)) {}
};

// The cell writes pass through here, so one that the library refuses, such as a text over 32767
// characters or a row beyond the sheet's limit, ends the export with an exception instead of
// leaving an unnoticed gap.
void check(lxw_error error)
{
    if (error != LXW_NO_ERROR)
        throw XlsxError(error);
}

// lxw_datetime keeps its seconds as a double, so milliseconds go in as a fraction: 30 s and 250 ms
// become 30.25.
lxw_datetime toXlsx(const QDateTime& value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second() + t.msec() / 1000.0};
}

// One workbook with one sheet; closed (and so written) by close().
class Workbook {
public:
    // The data goes into the first of `sheets` worksheets; the others stay empty.
    Workbook(const QString& path, const char* sheetName, int sheets = 1)
        : book_(workbook_new(QFile::encodeName(path).constData()))
    {
        if (!book_)
            throw std::runtime_error("cannot create the workbook");
        sheet_ = workbook_add_worksheet(book_, sheetName);
        // Counting starts at 1 because the sheet for the data already exists: with sheets = 3, two
        // empty ones follow it. A null name lets the library choose a numbered one.
        for (int extra = 1; extra < sheets; ++extra)
            workbook_add_worksheet(book_, nullptr);
        // Without a number format a date cell would show its serial day number. The formats belong
        // to the workbook and are freed with it.
        date_ = workbook_add_format(book_);
        format_set_num_format(date_, "dd/mm/yyyy");
        dateTime_ = workbook_add_format(book_);
        format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
    }
    // Finds the book still open when an exception ended the export. workbook_close also frees the
    // memory, so it is needed even then; its result is dropped because a destructor must not
    // throw.
    ~Workbook()
    {
        if (book_)
            workbook_close(book_);
    }
    // A copy would hold the same pointer and close the workbook a second time.
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    void text(int row, int column, const QString& value)
    {
        check(worksheet_write_string(sheet_, row, column, value.toUtf8().constData(), nullptr));
    }
    void number(int row, int column, double value) { check(worksheet_write_number(sheet_, row, column, value, nullptr)); }
    void date(int row, int column, const QDateTime& value, bool withTime)
    {
        lxw_datetime when = toXlsx(value);
        check(worksheet_write_datetime(sheet_, row, column, &when, withTime ? dateTime_ : date_));
    }
    void width(int column, double characters) { check(worksheet_set_column(sheet_, column, column, characters, nullptr)); }
    void close()
    {
        // The pointer is cleared before the result is checked: workbook_close frees the workbook
        // even when it fails, and the destructor that runs after the exception must not close it
        // again.
        lxw_workbook* book = std::exchange(book_, nullptr);
        check(workbook_close(book));
    }

private:
    lxw_workbook* book_;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
};

enum class FieldKind { Float, Integer, Date, DateTime, Text };

// Goes by the type the variant holds, not by its content. Types outside the list, such as bool,
// count as Text, and so does an invalid variant.
FieldKind kindOf(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Float;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return FieldKind::Integer;
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    default:
        return FieldKind::Text;
    }
}

// The edit role keeps the value's own type, which kindOf needs; textAt reads the same cell as the
// list shows it.
QVariant valueAt(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::EditRole);
}

QString textAt(const QAbstractItemModel& model, int row, int column)
{
    return model.index(row, column).data(Qt::DisplayRole).toString();
}

QString displayName(const QAbstractItemModel& model, int column)
{
    return model.headerData(column, Qt::Horizontal).toString();
}

// A cell by the field's type; an empty value leaves the cell empty.
void writeTyped(Workbook& book, const QAbstractItemModel& model, int row, int column)
{
    const QVariant value = valueAt(model, row, column);
    if (value.isNull())
        return;
    switch (kindOf(value)) {
    case FieldKind::Float:
    case FieldKind::Integer:
        // Row + 1 leaves sheet row 0 to the header, so model row 0 lands in sheet row 1.
        book.number(row + 1, column, value.toDouble());
        break;
    case FieldKind::Date:
        book.date(row + 1, column, value.toDate().startOfDay(), false);
        break;
    case FieldKind::DateTime:
        book.date(row + 1, column, value.toDateTime(), true);
        break;
    case FieldKind::Text:
        book.text(row + 1, column, textAt(model, row, column));
        break;
    }
}

// A cell whose type is read from its text: a number, else text. A text
// field is always text, so codes such as "00123" keep their zeros; a date or date-time field is always a date-time cell, shown as the
// list shows it (with the time of day when it is not midnight), so that a
// column does not mix dates and texts.
void writeGuessed(Workbook& book, const QAbstractItemModel& model, int row, int column)
{
    const QVariant value = valueAt(model, row, column);
    const QString text = textAt(model, row, column);
    bool number = false;
    // The number is read back from the displayed text, so the cell gets what the user sees: a
    // field of 12.3456 shown as "12,35" under a decimal comma is written as 12.35.
    const double asNumber = ui::sessionLocale().toDouble(text, &number);
    // A null value has no date to convert, so it counts as Text whatever its field's type.
    const FieldKind kind = value.isNull() ? FieldKind::Text : kindOf(value);
    if (kind == FieldKind::Date)
        book.date(row + 1, column, value.toDate().startOfDay(), false);
    else if (kind == FieldKind::DateTime)
        book.date(row + 1, column, value.toDateTime(), value.toDateTime().time() != QTime(0, 0));
    else if (kind == FieldKind::Text)
        book.text(row + 1, column, text);
    else if (number)
        book.number(row + 1, column, asNumber);
    else
        book.text(row + 1, column, text);
}

// No question is asked when the file does not exist. Otherwise only an explicit Yes lets the
// export go on; closing the dialog any other way refuses.
bool overwriteRefused(const QString& caminho)
{
    return QFileInfo::exists(caminho) &&
           ui::showMessage(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                           MessageKind::Warning, Button::Yes | Button::No) != ModalResult::Yes;
}

} // namespace

FileOpener installFileOpener(FileOpener opener)
{
    // std::exchange stores the new opener and hands back the old one in one step, so a test can
    // put it back later by passing it in again.
    return std::exchange(fileOpener(), opener ? std::move(opener) : FileOpener(openWithDesktop));
}

void AbrePlanilha(const QString& file)
{
    if (fileOpener()(file))
        return;
    ui::showMessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                      "Verifique se algum destes softwares estão instalado!"),
                       ui::kCaptionWarning, BoxIcon::Warning);
}

void exportar_excel2(SpreadsheetComponent& XLS, const QAbstractItemModel& Q_Registro, const QString& caminho)
{
    try {
        // Declared inside the try block, so the normal cursor is back before the error message or
        // the closing question appears.
        const ui::WaitCursor wait;
        // Must come before the loops: a model that loads its rows in steps reports in rowCount
        // only those it already has.
        report::fetchAllRows(Q_Registro);
        // The count lives in the component, so it grows from one export to the next: starting from
        // 1, the first workbook has 2 sheets and the second 3. An export that fails later still
        // counts.
        ++XLS.sheets;
        Workbook book(caminho, "Relatório", XLS.sheets);
        for (int c = 0; c < Q_Registro.columnCount(); ++c)
            book.text(0, c, displayName(Q_Registro, c));
        for (int r = 0; r < Q_Registro.rowCount(); ++r) {
            for (int c = 0; c < Q_Registro.columnCount(); ++c)
                writeTyped(book, Q_Registro, r, c);
        }
        // Closed explicitly so that a write error reaches the catch block; left to the destructor,
        // it would be lost and success reported.
        book.close();
    } catch (const std::exception&) {
        ui::showMessage(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: "
                                       "Office ou OpenOffice."),
                        MessageKind::Information);
        return;
    }
    const ModalResult answer =
        ui::showMessageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                           QStringLiteral(".:: Processo Concluído ::."), BoxIcon::Question, Button::Yes | Button::No);
    if (answer == ModalResult::Yes)
        AbrePlanilha(caminho);
}

void exportar_excel(const QAbstractItemModel& Q_Registro, const QString& caminho, int NumeroTotalColunas)
{
    if (overwriteRefused(caminho))
        return;
    // Zero or a negative number means every field, and a number above the model's count is cut
    // down to it, so the loops never ask for a column that is not there.
    const int columns = NumeroTotalColunas > 0 ? std::min(NumeroTotalColunas, Q_Registro.columnCount())
                                               : Q_Registro.columnCount();
    constexpr double kDefaultWidth = 8.43; // a new sheet's column width, in characters
    std::vector<double> widths(columns, kDefaultWidth);
    Workbook book(caminho, nullptr);
    // Held in an optional so that it can be ended before the message, while the rest of the
    // function's locals stay alive.
    std::optional<ui::WaitCursor> wait(std::in_place);
    report::fetchAllRows(Q_Registro);
    for (int c = 0; c < columns; ++c) {
        const QString name = displayName(Q_Registro, c);
        // Widths only grow, and the margin spares later adjustments: a 12-character title raises
        // 8.43 to 15, a 20-character text then raises it to 30, and a later one of 25 changes
        // nothing.
        if (widths[c] < name.size())
            widths[c] = name.size() + 3;
        book.text(0, c, name);
    }
    for (int r = 0; r < Q_Registro.rowCount(); ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString text = textAt(Q_Registro, r, c);
            if (!valueAt(Q_Registro, r, c).isNull() && widths[c] < text.size())
                widths[c] = text.size() + 10;
            writeGuessed(book, Q_Registro, r, c);
        }
    }
    // Set after the rows, when the widest text of each column is known.
    for (int c = 0; c < columns; ++c)
        book.width(c, widths[c]);
    book.close();
    wait.reset();
    ui::showMessage(kExported, MessageKind::Information);
}

void exportar_pdf(const report::Report& ppRelatorio, const QString& caminho)
{
    if (overwriteRefused(caminho))
        return;
    {
        // The inner block ends the wait cursor before the message. An exception from layOut or
        // writePdf skips the message and goes to the caller.
        const ui::WaitCursor wait;
        report::writePdf(report::layOut(ppRelatorio), caminho);
    }
    ui::showMessage(kExported, MessageKind::Information);
}

} // namespace orbelan::framework
