#pragma once

#include "entry_note_printing/NoteForm.h"

class QObject;

namespace orbelan::entry_note_printing {

// Where the observations go. Chunks: joined into one line and cut into
// three chunks, each non-empty one on the next body line, counted in the
// body limit. FixedLines: three pieces on three fixed lines, the third
// trimmed, not counted. TextLines: every line of the text on the next body
// line, empty ones keeping their line, not counted and not limited.
enum class ObservationRule { Chunks, FixedLines, TextLines };

// When the printer dialog shows: before Fechar on the first print through
// the component (Tag), or right after Abrir on every print.
enum class PrinterDialogRule { FirstPrint, EveryPrint };

// Where one customer's single-page form takes each field of the note.
struct FormMap : NoteFieldsMap {
    bool readsTitles = true;
    QString titlesTag;
    ItemsQuery itemsQuery = ItemsQuery::Standard;
    PrinterDialogRule printerDialog = PrinterDialogRule::FirstPrint;

    int firstBodyLine = 0;
    ItemFormat itemFormat;
    ObservationRule observations = ObservationRule::Chunks;
    int observationWidth = 80;
    int observationColumn = 0;
    int observationGap = 0;       // blank lines between the items and the observations
    int observationLine = 0;      // the first of the fixed lines
    bool joinObservations = true; // fixed lines: the text joined into one line, else as stored
    int bodyLimit = 20;

    Position lowerNumber; // in the number's style
};

inline const QString MoreItemsThanAllowed = QStringLiteral("A nota possui mais itens que o permitido!");

// A payable title's box: its line and the columns of number, date and value.
struct TitleBox {
    int line;
    int numberColumn;
    int dateColumn;
    int valueColumn;
};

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

    // Whether the entry mark is printed; read before the report opens.
    virtual bool printsEntryMark(EntryNoteSource& source, const NoteHeader& header) const;
    // The note number the form shows; read once the report is open.
    virtual double numberToPrint(EntryNoteSource& source, const NoteHeader& header) const;
    // What the form prints between the header and the items.
    virtual void printTitles(TextPrinter& printer, const NoteHeader& header,
                             const std::vector<PayableTitle>& titles) const;
    // What the form prints under the volumes line, after the lower number.
    virtual void printLowerSection(TextPrinter& printer, const std::vector<NoteItem>& items) const;

    // The titles in their boxes, one per box; titles beyond the boxes are not printed.
    static void printTitleBoxes(TextPrinter& printer, const std::vector<PayableTitle>& titles,
                                const std::vector<TitleBox>& boxes);

private:
    int printObservations(TextPrinter& printer, const QString& observations, int line) const;

    FormMap map_;
};

// Reads the note's company: a branch's note is printed by the branch's
// layout with the same arguments, and the call then ends with the silent
// abort; a note of any other company (or none) returns to the caller's form.
void handOverToBranches(QObject* owner, TextPrinter& printer, double key, const Branches& branches);

} // namespace orbelan::entry_note_printing
