/*
 * Prints an entry note on continuous paper for Rovena, adding the note number once more on the
 * last page. The map holds the positions, the masks and the shared Kelvano branch table, and the
 * base class receives it when the single form is built on the first print. The owner, printer and
 * key go to the base class's print, which gives the header back to the hook below.
 */
#include "entry_note_printing/ContinuousForm.h"
#include "entry_note_printing/Layouts.h"
#include "entry_note_printing/PrintFormats.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// The note number a third time, on the last page.
class RovenaForm : public ContinuousForm {
public:
    RovenaForm() : ContinuousForm(formMap()) {}

protected:
    // The hook is const because one form object serves every call of the print function; it must
    // take what it prints from the header and keep nothing.
    void printLastPageExtras(TextPrinter& printer, const NoteHeader& header) const override
    {
        put(printer, {69, 108}, noteNumberText(header.NOTA_ENTRADA));
    }

private:
    static ContinuousFormMap formMap()
    {
        ContinuousFormMap map;
        map.geometry = {88, 165, LinesPerInch::Oito, Pitch::S20cpp, false};
        map.branches = kelvanoBranches();
        map.entryMark = {2, 122};
        map.number = {3, 147};
        map.footNumber = {83, 147};
        map.natureDescription = {9, 3};
        map.natureCode = {9, 55};
        map.partyDocument = {12, 108};
        map.party = {12, 3};
        map.issueDate = {12, 150};
        map.entryDate = {14, 150};
        map.address = {14, 3};
        map.postalCode = {14, 119};
        map.city = {16, 3};
        map.phone = {16, 64};
        map.state = {16, 93};
        map.stateRegistration = {16, 103};
        map.entryTime = {16, 150};
        map.headerLine = 25;
        map.capacity = 25;
        map.observationColumn = 11;
        // The order is by index and not by place on the paper: the fourth entry, at column 61,
        // lies left of the third, at column 89.
        map.item = {2, 14, 89, 61, 120, 140, 153};
        map.totalsLine1 = 52;
        map.totalsColumns1 = {19, 50, 85, 115, 145};
        map.totalsLine2 = 54;
        map.totalsColumns2 = {19, 50, 85, 115, 145};
        map.carrierName = {58, 3};
        map.freightType = {58, 99};
        map.plate = {58, 107};
        map.carrierDocument = {58, 133};
        map.carrierAddress = {60, 2};
        map.carrierCity = {60, 100};
        map.carrierState = {60, 132};
        map.carrierRegistration = {60, 138};
        map.volumes = {62, 11};
        map.species = {62, 23};
        map.grossWeight = {62, 125};
        map.netWeight = {62, 149};
        map.masks = {{52, 19}, {52, 50}, {52, 85}, {52, 115}, {52, 145},
                     {54, 19}, {54, 50}, {54, 85}, {54, 115}, {54, 145},
                     {58, 2}, {58, 99, 1}, {58, 107}, {58, 133},
                     {60, 2}, {60, 96}, {60, 126, 2}, {60, 133},
                     {62, 5}, {62, 23}, {62, 125}, {62, 149}};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaKelvanoRovena(QObject* owner, TextPrinter& printer, double key)
{
    static const RovenaForm form;
    form.print(owner, printer, key);
}

} // namespace orbelan::entry_note_printing
