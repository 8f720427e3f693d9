/*
 * Prints the entry note on the Zandora layout: a FormMap places the fixed fields, and printTitles
 * flows the payable titles over as many lines as they need. The entry function builds the form on
 * its first call and reuses it afterwards. Line and column of the flow are local to printTitles,
 * so each note starts again at 18,1.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/PrintFormats.h"
#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Every title as one text, the texts flowing along the lines from 18,1.
class ZandoraForm : public SinglePageForm {
public:
    ZandoraForm() : SinglePageForm(formMap()) {}

protected:
    void printTitles(TextPrinter& printer, const NoteHeader&, const std::vector<PayableTitle>& titles) const override
    {
        const QString gap = QStringLiteral("  ");
        int line = 18;
        int column = 1;
        for (const PayableTitle& title : titles) {
            const QString text = title.numero_titulo + gap + title.data_vencimento + gap
                + formatNumber(MoneyMask, title.valor);
            // The width is tested before writing, so a title moves whole to the next line and is
            // not split. With texts of 30 characters the columns are 1, 41 and 81; the fourth
            // would start at 121, and 121 + 30 = 151 exceeds 146, so it goes to column 1 of the
            // next line.
            if (column + text.size() > LastTitleColumn) {
                ++line;
                column = 1;
            }
            put(printer, {line, column}, text);
            // The ten added columns are the gap between neighbouring titles; they don't count in
            // the width test of the text just written.
            column += static_cast<int>(text.size()) + 10;
        }
    }

private:
    // Compared with start column plus length, so the last character of a title falls on column 145
    // at most.
    static constexpr int LastTitleColumn = 146;

    static FormMap formMap()
    {
        // Header, items and mark share this one tag.
        const QString tag = QStringLiteral("/*PRG#7783*/");
        FormMap map;
        map.geometry = {66, 160, LinesPerInch::Seis, Pitch::S20cpp, true};
        map.header = {tag, Party::Supplier, false};
        map.itemsTag = tag;
        map.markTag = tag;
        map.entryMark = {4, 111};
        map.number = {4, 128};
        map.natureDescription = {9, 1};
        map.natureCode = {9, 52};
        map.party = {12, 1};
        map.partyDocument = {12, 96};
        map.issueDate = {12, 138};
        map.address = {14, 1};
        map.district = {14, 83};
        map.postalCode = {14, 111};
        map.entryDate = {14, 138};
        map.city = {16, 1};
        map.phone = {16, 68};
        map.state = {16, 89};
        map.stateRegistration = {21, 96};
        map.firstBodyLine = 22;
        map.item = {1, 9, 93, 97, 108, 127, 145};
        map.observationWidth = 80;
        map.observationColumn = 9;
        map.bodyLimit = 13;
        map.totalsLine1 = 41;
        map.totalsColumns1 = {19, 50, 85, 115, 140};
        map.totalsLine2 = 43;
        map.totalsColumns2 = {19, 50, 85, 115, 140};
        map.carrierName = {46, 2};
        map.freightType = {46, 73};
        map.plate = {46, 79};
        map.carrierDocument = {46, 105};
        map.carrierAddress = {48, 2};
        map.carrierCity = {48, 70};
        map.carrierState = {48, 97};
        map.carrierRegistration = {48, 105};
        map.volumes = {50, 11};
        map.species = {50, 20};
        map.grossWeight = {50, 105};
        map.netWeight = {50, 138};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaZandora(QObject*, TextPrinter& printer, double key)
{
    static const ZandoraForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
