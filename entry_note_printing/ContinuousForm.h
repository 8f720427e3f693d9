#pragma once

#include "entry_note_printing/NoteForm.h"

#include <utility>
#include <vector>

namespace orbelan::entry_note_printing {

// Where a continuous form takes each field and how its pages hold the items.
// Every continuous form reads the note's client as its party, with the entry
// time, in statements tagged "/*PRG #7955*/".
struct ContinuousFormMap : NoteFieldsMap {
    ContinuousFormMap();

    int headerLine = 0;        // the item area starts on the next line
    int capacity = 0;          // item-area lines of a page, the carry line included
    int carryColumn = 10;
    int observationColumn = 0;
    Position footNumber;       // the note number again, on every page
    textprint::TextStyle footNumberStyle = textprint::style::Expanded;
    std::vector<Mask> masks;
    Branches branches;
};

// A form on continuous paper: the items run over as many pages as they need.
// Every page repeats the page header; a full page ends with the running total
// "A TRANSPORTAR" and its totals and carrier boxes masked with asterisks, and
// the next page opens with "DE TRANSPORTE" and the same total. The last item
// stays on the page of the observation lines, which follow it; the totals
// and carrier stand on the last page only.
//
// A print reads the note's company first and hands a branch company's note
// to its layout, then ends with SilentAbort. The printer dialog, on the
// first print through the component, comes before anything is placed: a
// cancel prints and marks nothing. The note is marked before Fechar. A
// missing note, a cancel and any error after Abrir abandon the report.
class ContinuousForm {
public:
    explicit ContinuousForm(ContinuousFormMap map) : map_(std::move(map)) {}
    virtual ~ContinuousForm() = default;

    void print(QObject* owner, TextPrinter& printer, double key) const;

protected:
    // What the form prints on the last page besides the totals and carrier.
    virtual void printLastPageExtras(TextPrinter& printer, const NoteHeader& header) const;

private:
    bool handedOver(QObject* owner, TextPrinter& printer, double key) const;
    void printNote(TextPrinter& printer, double key, const NoteHeader& header) const;
    void printPageHeader(TextPrinter& printer, const NoteHeader& header) const;
    // Ends a full page and opens the next one; returns the line of its first item.
    int breakPage(TextPrinter& printer, const NoteHeader& header, int line, const db::Decimal& carried) const;
    void printObservations(TextPrinter& printer, int line, const QString& observations) const;

    ContinuousFormMap map_;
};

} // namespace orbelan::entry_note_printing
