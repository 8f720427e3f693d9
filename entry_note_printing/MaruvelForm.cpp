#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Printed straight to the printer port. A note printed for the first time
// shows the next number of its company's numbering (computed, not stored);
// a reprint shows the stored number. Thirteen items at most; the
// observations stand on three fixed lines.
class MaruvelForm : public SinglePageForm {
public:
    MaruvelForm() : SinglePageForm(formMap()) {}

protected:
    double numberToPrint(EntryNoteSource& source, const NoteHeader& header) const override
    {
        return header.USO_INTERNO == QLatin1String("I") ? header.NOTA_ENTRADA
                                                        : source.nextNoteNumber(header.CODIGO_EMPRESA);
    }

private:
    static FormMap formMap()
    {
        const QString tag = QStringLiteral("/*PRG #7591*/");
        FormMap map;
        // The emission date, the rightmost text, ends at column 157.
        map.geometry = {66, 160, LinesPerInch::Seis, Pitch::S20cpp, false};
        map.header = {tag, Party::Supplier, false};
        map.readsTitles = false;
        map.itemsTag = tag;
        map.markTag = tag;
        map.entryMark = {4, 124};
        map.number = {4, 144};
        map.numberStyle = textprint::style::Pitch12;
        map.natureDescription = {9, 2};
        map.natureCode = {9, 49};
        map.party = {12, 2};
        map.partyDocument = {12, 104};
        map.issueDate = {12, 148};
        map.address = {14, 4};
        map.postalCode = {14, 124};
        map.entryDate = {14, 148};
        map.city = {16, 4};
        map.phone = {16, 66};
        map.state = {16, 95};
        map.stateRegistration = {16, 106};
        map.firstBodyLine = 19;
        map.item = {2, 12, 81, 87, 100, 120, 136};
        map.observations = ObservationRule::FixedLines;
        map.observationLine = 33;
        map.observationWidth = 80;
        map.observationColumn = 7;
        map.bodyLimit = 13;
        // The products box shows TOTAL_PRODUTOS alone.
        map.totalsLine1 = 39;
        map.totalsColumns1 = {12, 44, 80, 110, 138};
        map.totalsLine2 = 41;
        map.totalsColumns2 = {12, 44, 80, 110, 138};
        map.carrierName = {44, 2};
        map.carrierNameWithoutAccents = true;
        map.freightType = {44, 99};
        map.plate = {44, 102};
        map.carrierDocument = {44, 128};
        map.carrierAddress = {46, 2};
        map.carrierCity = {46, 82};
        map.carrierState = {46, 120};
        map.carrierRegistration = {46, 128};
        map.volumes = {48, 12};
        map.species = {48, 20};
        map.grossWeight = {48, 116};
        map.netWeight = {48, 142};
        map.lowerNumber = {62, 144};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaMaruvel(QObject*, TextPrinter& printer, double key)
{
    static const MaruvelForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
