/*
 * Prints an entry note on continuous paper by giving ContinuousForm a table of positions and one
 * addition for the last sheet. The table pairs a line with a column for the fields and is built
 * once, when the first note is printed. What differs between notes comes in through the key and
 * the header that the base class passes to the hook, so the form object itself holds no note data.
 */
#include "entry_note_printing/ContinuousForm.h"
#include "entry_note_printing/Layouts.h"
#include "entry_note_printing/PrintFormats.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;
namespace style = textprint::style;

// The client and the note's total once more at the foot of the last sheet.
class CoraveloForm : public ContinuousForm {
public:
    CoraveloForm() : ContinuousForm(formMap()) {}

protected:
    void printLastPageExtras(TextPrinter& printer, const NoteHeader& header) const override
    {
        // The cut to 60 characters covers the label too: "Cliente: " takes 9, which leaves 51 for
        // the name. Starting at column 35 the text ends by column 94, clear of the total at column
        // 100.
        put(printer, {83, 35}, (QStringLiteral("Cliente: ") + header.RAZAO_SOCIAL_FORNECEDOR).left(60));
        // The label takes 13 columns, so the amount starts at column 113 and must end before the
        // foot number, which formMap() puts at column 147 of this same line.
        put(printer, {83, 100}, QStringLiteral("Valor Total: ") + formatNumber(MoneyMask, header.VALOR_TOTAL));
    }

private:
    static ContinuousFormMap formMap()
    {
        ContinuousFormMap map;
        map.geometry = {88, 165, LinesPerInch::Oito, Pitch::S20cpp, true};
        map.number = {2, 147};
        map.numberStyle = style::Bold | style::Pitch12;
        map.entryMark = {3, 126};
        map.natureDescription = {9, 1};
        map.natureStyle = style::Pitch17;
        map.natureCode = {9, 61};
        map.party = {12, 1};
        map.partyDocument = {12, 108};
        map.issueDate = {12, 142};
        map.address = {14, 1};
        map.district = {14, 84};
        map.postalCode = {14, 120};
        map.entryDate = {14, 142};
        map.city = {16, 1};
        map.phone = {16, 72};
        map.state = {16, 101};
        map.stateRegistration = {16, 107};
        map.entryTime = {16, 142};
        map.footNumber = {83, 147};
        map.footNumberStyle = style::Pitch12;
        map.headerLine = 23;
        map.capacity = 32;
        map.observationColumn = 11;
        map.item = {2, 11, 79, 86, 105, 137, 149};
        map.totalsLine1 = 59;
        map.totalsColumns1 = {17, 45, 83, 115, 145};
        map.totalsLine2 = 61;
        map.totalsColumns2 = {17, 45, 83, 115, 145};
        map.carrierName = {64, 3};
        map.freightType = {64, 101};
        map.plate = {64, 107};
        map.carrierDocument = {64, 135};
        map.carrierAddress = {66, 3};
        map.carrierCity = {66, 76};
        map.carrierState = {66, 129};
        map.carrierRegistration = {66, 135};
        map.volumes = {68, 11};
        map.species = {68, 27};
        map.grossWeight = {68, 123};
        map.netWeight = {68, 149};
        // The mask positions are written out and not derived from the fields above. They use the
        // same lines, 59, 61, 64, 66 and 68, so moving a totals or carrier line means changing its
        // entries here as well.
        map.masks = {{59, 17}, {59, 50}, {59, 82}, {59, 115}, {59, 150},
                     {61, 17}, {61, 50}, {61, 115}, {61, 150},
                     {64, 3}, {64, 101, 1}, {64, 107}, {64, 135},
                     {66, 3}, {66, 76}, {66, 129, 2}, {66, 135},
                     {68, 5}, {68, 27}, {68, 55, 5}, {68, 76, 5}, {68, 125}, {68, 150}};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaCoravelo(QObject* owner, TextPrinter& printer, double key)
{
    static const CoraveloForm form;
    form.print(owner, printer, key);
}

} // namespace orbelan::entry_note_printing
