#pragma once

#include "entry_note_printing/EntryNoteSource.h"
#include "entry_note_printing/PrintFormats.h"
#include "platform/textprint/TextPrinter.h"

#include <array>
#include <optional>
#include <vector>

// What every entry-note form shares: its page properties, the places of the
// note's header, totals and carrier fields, and the blocks that print them.
class QObject;

namespace orbelan::entry_note_printing {

using textprint::TextPrinter;

// Page properties a layout stores before it opens its report. An empty
// print-manager setting is left as the host or the user set it; the preview
// is switched on only by the forms that force it.
struct PageGeometry {
    int lines = 0;
    int columns = 0;
    textprint::LinesPerInch spacing = textprint::LinesPerInch::Seis;
    textprint::Pitch pitch = textprint::Pitch::S20cpp;
    std::optional<bool> printManager = true;
    bool forcePreview = false;

    void applyTo(TextPrinter& printer) const;
};

// A place on the form, with the style of its text and, when not 0, how many
// characters of the text it takes; line or column 0 means the form has no
// such box.
struct Position {
    int line = 0;
    int column = 0;
    textprint::TextStyle textStyle = textprint::style::None;
    int length = 0;
};

// Columns of an item line; 0 means the field is not printed.
struct ItemColumns {
    int code = 0;
    int description = 0;
    int unit = 0;
    int quantity = 0;
    int unitValue = 0;
    int total = 0;
    int rate = 0;
    int classification = 0;
    int taxSituation = 0;
};

// How the fields of an item line are written. Widths right-align a value
// (blanks first, nothing cut); 0 leaves it as formatted.
struct ItemFormat {
    int codeWidth = 0;
    int descriptionLength = 40;
    int classificationLength = 0; // 0: the whole code
    QString quantityMask = QuantityMask;
    int quantityWidth = 0;
    int unitValueWidth = 10;
    QString rateMask = RateMask;
    bool positiveOnly = true; // the four values print only when greater than zero
    textprint::TextStyle textStyle = textprint::style::None;
};

// Where a form takes the note's header, item, totals and carrier fields.
struct NoteFieldsMap {
    PageGeometry geometry;
    HeaderVariant header;
    QString itemsTag;
    QString markTag;

    Position entryMark, number, natureDescription, natureCode;
    Position party, partyDocument, issueDate, address, district, postalCode, entryDate;
    Position city, phone, state, stateRegistration, entryTime;
    textprint::TextStyle numberStyle = textprint::style::Expanded;
    textprint::TextStyle natureStyle = textprint::style::None;

    ItemColumns item;

    // Base, ICMS, "0,00", "0,00", products; freight, "0,00", "0,00", IPI, total.
    int totalsLine1 = 0;
    std::array<int, 5> totalsColumns1{};
    int totalsLine2 = 0;
    std::array<int, 5> totalsColumns2{};

    Position carrierName, freightType, plate, carrierDocument;
    bool carrierNameWithoutAccents = false;
    Position carrierAddress, carrierCity, carrierState, carrierRegistration;
    Position volumes, species, grossWeight, netWeight;
};

inline const QString NoteNotFound = QStringLiteral("Nota Fiscal não encontrada para impressão.");

// An asterisk run over a totals or carrier box of a page that is not the last.
struct Mask {
    int line = 0;
    int column = 0;
    int stars = 8;
};

// A company whose notes another layout prints.
struct Branch {
    double company;
    void (*routine)(QObject* owner, TextPrinter& printer, double key);
};

using Branches = std::vector<Branch>;

// The Kelvano customer's branch companies and their forms.
Branches kelvanoBranches();

// Prints the note of a branch's company with the branch's layout, with the
// same arguments; false when the company is no branch's.
bool handedToBranch(QObject* owner, TextPrinter& printer, double key, double company, const Branches& branches);

// Tells the user that the note was not found and ends the print.
[[noreturn]] void noteNotFound();

// The printer dialog; the component's Tag records that it was shown. A
// cancel ends the print with SilentAbort (the component has abandoned the
// report).
void showPrinterDialog(TextPrinter& printer);

// Writes the text at the position in the position's style with the given
// one added, cut to the position's length; nothing where the form has no
// such box.
void put(TextPrinter& printer, Position position, const QString& text,
         textprint::TextStyle textStyle = textprint::style::None);

// Writes the lines one under the other, the first at the position.
void putLines(TextPrinter& printer, Position first, const QStringList& lines);

// Item values print only when greater than zero.
QString positiveOnly(const db::Decimal& value, const QString& text);

void printNoteHeader(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header,
                     bool entryMark = true);
void printItemLine(TextPrinter& printer, const ItemColumns& columns, int line, const NoteItem& item,
                   const ItemFormat& format = {});
void printNoteTotals(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header);
void printNoteCarrier(TextPrinter& printer, const NoteFieldsMap& map, const NoteHeader& header);
void printMasks(TextPrinter& printer, const std::vector<Mask>& masks);

// Abandons the report unless it was closed.
class ReportGuard {
public:
    explicit ReportGuard(TextPrinter& printer) : printer_(printer) {}
    ~ReportGuard() { printer_.Abortar(); }
    ReportGuard(const ReportGuard&) = delete;
    ReportGuard& operator=(const ReportGuard&) = delete;

private:
    TextPrinter& printer_;
};

} // namespace orbelan::entry_note_printing
