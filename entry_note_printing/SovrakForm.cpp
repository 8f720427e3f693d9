/*
 * Prints one customer's entry note on a single page, almost wholly by describing positions as
 * data. The map built here fixes the lines, columns and item statement, and the inherited print
 * takes the note through header, titles, body and totals. Only the titles step is overridden, to
 * set the amount in words beside the title boxes. The entry function at the end shares one form
 * among all prints.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/AmountInWords.h"
#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// The first 80 characters of the amount in words on line 22, beside two
// title boxes; items with their fiscal classification and tax situation.
class SovrakForm : public SinglePageForm {
public:
    SovrakForm() : SinglePageForm(formMap()) {}

protected:
    void printTitles(TextPrinter& printer, const NoteHeader& header,
                     const std::vector<PayableTitle>& titles) const override
    {
        put(printer, {22, 58}, amountInWordsChunks(header.VALOR_TOTAL).first());
        // The columns are given as number, date, value, so each box reads number at 1, value at 22
        // and date at 40. A third title finds no box.
        printTitleBoxes(printer, titles, {{22, 1, 40, 22}, {23, 1, 40, 22}});
    }

private:
    static FormMap formMap()
    {
        const QString tag = QStringLiteral("/*PRG#7783*/");
        FormMap map;
        map.geometry = {86, 160, LinesPerInch::Oito, Pitch::S20cpp, true};
        map.header = {tag, Party::Supplier, false};
        map.itemsTag = tag;
        map.itemsQuery = ItemsQuery::Classification;
        map.markTag = tag;
        map.entryMark = {7, 116};
        map.number = {5, 116};
        map.natureDescription = {12, 6};
        map.natureCode = {12, 1};
        map.party = {15, 1};
        map.partyDocument = {15, 96};
        map.issueDate = {15, 136};
        map.address = {17, 1};
        map.postalCode = {17, 112};
        map.entryDate = {17, 136};
        map.city = {19, 1};
        map.phone = {19, 63};
        map.state = {19, 89};
        map.stateRegistration = {19, 96};
        // With the limit of 20, counted body lines run from 30 to 49, clear of the totals on 66.
        // Keep that distance when changing either number.
        map.firstBodyLine = 30;
        map.item = {1, 11, 77, 87, 97, 119, 131, 65, 70};
        map.observationWidth = 80;
        map.observationColumn = 11;
        map.bodyLimit = 20;
        map.totalsLine1 = 66;
        map.totalsColumns1 = {19, 48, 77, 104, 133};
        map.totalsLine2 = 68;
        map.totalsColumns2 = {19, 48, 77, 104, 133};
        map.carrierName = {71, 2};
        map.freightType = {71, 85};
        map.plate = {71, 90};
        map.carrierDocument = {71, 126};
        map.carrierAddress = {73, 2};
        map.carrierCity = {73, 90};
        map.carrierState = {73, 105};
        map.carrierRegistration = {73, 126};
        map.volumes = {75, 11};
        map.species = {75, 20};
        map.grossWeight = {75, 106};
        map.netWeight = {75, 133};
        return map;
    }
};

} // namespace

// The form is built on the first call and kept; it holds only its map, so nothing of one note
// reaches the next.
void ImprimeNotaEntradaSovrak(QObject*, TextPrinter& printer, double key)
{
    static const SovrakForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
