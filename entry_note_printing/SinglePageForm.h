#pragma once

#include "entry_note_printing/EntryNoteSource.h"
#include "platform/textprint/TextPrinter.h"

#include <array>

namespace orbelan::entry_note_printing {

using textprint::TextPrinter;

// Page properties a layout stores before it opens its report.
struct PageGeometry {
    int lines = 0;
    int columns = 0;
    textprint::LinesPerInch spacing = textprint::LinesPerInch::Seis;
    textprint::Pitch pitch = textprint::Pitch::S20cpp;
    bool printManager = true;

    void applyTo(TextPrinter& printer) const;
};

// A place on the form; line or column 0 means the form has no such box.
struct Position {
    int line = 0;
    int column = 0;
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
};

// Where one customer's single-page form takes each field of the note.
struct FormMap {
    PageGeometry geometry;
    HeaderVariant header;
    bool readsTitles = true;
    QString titlesTag;
    QString itemsTag;
    QString markTag;

    Position entryMark, number, natureDescription, natureCode;
    Position party, partyDocument, issueDate, address, district, postalCode, entryDate;
    Position city, phone, state, stateRegistration, entryTime;

    int firstBodyLine = 0;
    ItemColumns item;
    int observationWidth = 80;
    int observationColumn = 0;
    int bodyLimit = 20;

    // Base, ICMS, "0,00", "0,00", products; freight, "0,00", "0,00", IPI, total.
    int totalsLine1 = 0;
    std::array<int, 5> totalsColumns1{};
    int totalsLine2 = 0;
    std::array<int, 5> totalsColumns2{};

    Position carrierName, freightType, plate, carrierDocument;
    Position carrierAddress, carrierCity, carrierState, carrierRegistration;
    Position volumes, species, grossWeight, netWeight;
    Position lowerNumber;
};

inline const QString MoreItemsThanAllowed = QStringLiteral("A nota possui mais itens que o permitido!");
inline const QString NoteNotFound = QStringLiteral("Nota Fiscal não encontrada para impressão.");

// A form that holds a whole note on one page: header, titles, a body of
// items and observations under a line limit, totals, carrier and volumes.
// A print opens one report and leaves it closed however it ends: a note
// without a header row, too many body lines, a cancelled printer dialog and
// any error after Abrir abandon the report. The note is marked as printed
// after Fechar.
class SinglePageForm {
public:
    explicit SinglePageForm(FormMap map) : map_(std::move(map)) {}
    virtual ~SinglePageForm() = default;

    void print(TextPrinter& printer, double key) const;

protected:
    const FormMap& map() const { return map_; }

    // What the form prints between the header and the items.
    virtual void printTitles(TextPrinter& printer, const NoteHeader& header,
                             const std::vector<PayableTitle>& titles) const = 0;
    // What the form prints under the volumes line, after the lower number.
    virtual void printLowerSection(TextPrinter& printer, const std::vector<NoteItem>& items) const;

    static void put(TextPrinter& printer, Position position, const QString& text,
                    textprint::TextStyle textStyle = textprint::style::None);

private:
    void printHeader(TextPrinter& printer, const NoteHeader& header) const;
    int printBody(TextPrinter& printer, const NoteHeader& header, const std::vector<NoteItem>& items) const;
    void printTotals(TextPrinter& printer, const NoteHeader& header) const;
    void printCarrier(TextPrinter& printer, const NoteHeader& header) const;

    FormMap map_;
};

// Item values print only when greater than zero.
QString positiveOnly(double value, const QString& text);

} // namespace orbelan::entry_note_printing
