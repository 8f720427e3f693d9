#pragma once

#include "entry_note_printing/NoteForm.h"

class QObject;

namespace orbelan::entry_note_printing {

// A value right-aligned to a width at its place.
struct AlignedPosition {
    int line = 0;
    int column = 0;
    int width = 0;
};

// How a producer form reads its note, runs its items over its forms and
// where it places the note's fields.
struct ProducerFormMap {
    PageGeometry geometry;
    QString tag; // the program tag of every statement; empty for none
    ItemsQuery itemsQuery = ItemsQuery::Producer;
    bool readsProperty = false;    // the producer's address from the window's rural property
    bool windowCarrier = false;    // the window's carrier when the note has none
    bool dialogEveryPrint = false; // the printer dialog right after Abrir; a cancel ends the print
    bool reportsMissingNote = false;

    int firstLine = 0;        // the line before the first item of the first form
    int continuationLine = 0; // the line before the first item of a later form
    int formItems = 0;        // items on a form before its carry line; one fewer once a carry line was printed
    int carryToColumn = 0;    // "A TRANSPORTAR"
    int carryFromColumn = 0;  // "DE TRANSPORTE"

    // Page header, on every form.
    Position entryMark;
    QString entryMarkText;
    Position number; // none on a form that shows no number
    Position natureDescription, natureCode, party, partyDocument, issueDate, address, district, postalCode, entryDate;
    Position city, phone, state, stateRegistration, entryTime;
    bool partyWithCode = false;      // "code- name"
    bool groupedPostalCode = false;  // eight digits as 12345-678

    // Last form: totals, carrier and volumes.
    AlignedPosition baseIcms, icms, productsTotal, freight, noteTotal;
    std::vector<Position> zeros; // the boxes the note never fills, "0,00"
    Position carrierName, freightType, carrierState, carrierDocument, carrierAddress, carrierCity, carrierRegistration;
    Position volumes, species;
    AlignedPosition grossWeight, netWeight;

    // A form that is not the last, in place of the totals, carrier and volumes.
    std::vector<Mask> masks;
    Position various; // "DIVERSAS"

    // Every form, below the rest.
    Position fiscalPost;
    Position footNumber;
};

// The note as a producer form prints it: the header row with the producer's
// address group, and the note's number.
struct ProducerNote {
    NoteHeader header;
    std::optional<RuralProperty> property;
    double number = 0;
};

// A form for the notes a company issues itself for a rural producer: the
// client, the carrier and the rural property come from the host's entry-note
// window (any other owner is refused), the first print numbers and marks the
// note (NumeraNotaProdutor) before any text is placed, and the items run over
// as many forms as they need. A form holds formItems items (one fewer once a
// "DE TRANSPORTE" line was printed) when the note takes more than one page;
// a full form ends with "A TRANSPORTAR" and the running total, its totals
// and carrier boxes filled in, and a new form starts; its "DE TRANSPORTE"
// line waits for a running total that is not 0. A print opens one report and
// leaves it closed however it ends.
class ProducerForm {
public:
    explicit ProducerForm(ProducerFormMap map) : map_(std::move(map)) {}
    virtual ~ProducerForm() = default;

    void print(QObject* owner, TextPrinter& printer, double key) const;

protected:
    const ProducerFormMap& map() const { return map_; }

    // The number of pages the items take; only whether it is more than one
    // decides the paging.
    virtual int pageCount(int items) const = 0;
    virtual void printItem(TextPrinter& printer, int line, const NoteItem& item) const = 0;
    virtual void printObservations(TextPrinter& printer, const QString& observations, int pages) const = 0;

private:
    void printItems(TextPrinter& printer, const ProducerNote& note, const std::vector<NoteItem>& items) const;
    void printPageHeader(TextPrinter& printer, const ProducerNote& note) const;
    void printFormFill(TextPrinter& printer, const ProducerNote& note) const;
    void printLastForm(TextPrinter& printer, const ProducerNote& note, int pages) const;
    void printFooter(TextPrinter& printer, const ProducerNote& note) const;

    ProducerFormMap map_;
};

// The producer's address group from the rural property when there is one:
// its address, district, state registration, city, postal code and state
// ("null" for an empty one prints nothing).
NoteHeader withProperty(NoteHeader header, const std::optional<RuralProperty>& property);

// A postal code of eight digits as 12345-678; any other as stored.
QString postalCodeText(const QString& cep);

} // namespace orbelan::entry_note_printing
