/*
 * Prints the entry note on the Vesputa layout, where the FormMap gives the positions and two
 * overrides supply what a map can't express. printsEntryMark asks the source for the company's
 * setting, and printTitles builds the title line itself. One const form serves all prints, so
 * anything that varies from note to note has to arrive through the arguments.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Asks for the printer on every print, right after the report opens; the
// entry mark follows the company's sales parameters; every title on one
// line; item values printed whatever they are; statements without a tag.
class VesputaForm : public SinglePageForm {
public:
    VesputaForm() : SinglePageForm(formMap()) {}

protected:
    bool printsEntryMark(EntryNoteSource& source, const NoteHeader& header) const override
    {
        // The company comes from the header just read, not from the form, so notes of different
        // companies can follow each other. Values 2 and 3 print the mark; another value leaves it
        // out.
        const double noteType = source.noteTypeSetting(header.CODIGO_EMPRESA);
        return noteType == 2 || noteType == 3;
    }

    void printTitles(TextPrinter& printer, const NoteHeader&, const std::vector<PayableTitle>& titles) const override
    {
        // Two titles give "number - due date - value", two spaces, then the second in the same
        // pattern. The separator goes between entries only, so a single title has no trailing
        // blanks.
        QStringList texts;
        for (const PayableTitle& title : titles)
            texts.append(title.numero_titulo + " - " + title.data_vencimento + " - "
                         + formatNumber(MoneyMask, title.valor));
        put(printer, {24, 9}, texts.join(QStringLiteral("  ")));
    }

private:
    static FormMap formMap()
    {
        FormMap map;
        map.geometry = {72, 170, LinesPerInch::Seis, Pitch::S20cpp, std::nullopt};
        map.header = {QString(), Party::Supplier, false};
        map.printerDialog = PrinterDialogRule::EveryPrint;
        map.itemsQuery = ItemsQuery::ItemUnitValue;
        map.entryMark = {8, 119};
        map.number = {7, 150};
        map.numberStyle = textprint::style::Pitch12;
        map.natureDescription = {14, 8};
        map.natureCode = {14, 52};
        map.party = {17, 9};
        map.partyDocument = {17, 115};
        map.issueDate = {17, 150};
        map.address = {19, 9};
        map.postalCode = {19, 128};
        map.entryDate = {19, 150};
        map.city = {21, 9};
        map.phone = {21, 70};
        map.state = {21, 98};
        map.stateRegistration = {21, 120};
        map.firstBodyLine = 28;
        map.item = {6, 18, 99, 110, 122, 148, 159, 0, 91};
        map.itemFormat.rateMask = QStringLiteral("##0.00");
        map.itemFormat.positiveOnly = false;
        map.observations = ObservationRule::FixedLines;
        map.joinObservations = false;
        map.observationLine = 41;
        map.observationWidth = 80;
        map.observationColumn = 7;
        map.bodyLimit = 13;
        map.totalsLine1 = 45;
        map.totalsColumns1 = {26, 60, 90, 120, 148};
        map.totalsLine2 = 47;
        map.totalsColumns2 = {26, 60, 90, 120, 148};
        map.carrierName = {50, 9};
        map.freightType = {50, 92};
        map.plate = {50, 103};
        map.carrierDocument = {50, 138};
        map.carrierAddress = {52, 9};
        map.carrierCity = {52, 79};
        map.carrierState = {52, 122};
        map.carrierRegistration = {52, 138};
        map.volumes = {54, 20};
        map.species = {54, 34};
        map.grossWeight = {54, 130};
        map.netWeight = {54, 152};
        map.lowerNumber = {68, 107};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaVesputa(QObject*, TextPrinter& printer, double key)
{
    static const VesputaForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
