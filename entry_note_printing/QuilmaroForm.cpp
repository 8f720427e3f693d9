/*
 * Defines one producer form through a map of positions and three overrides, and the function that
 * prints it. The base class drives the print: it calls back for the page count, each item line and
 * the observations, and takes everything else from the map. Lines, columns and item limits depend
 * on one another, so a change in the map has to be checked against the overrides.
 */
#include "entry_note_printing/Layouts.h"
#include "entry_note_printing/PrintFormats.h"
#include "entry_note_printing/ProducerForm.h"
#include "frame/StringUtilities.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Quilmaro's form of 66 lines at 12 characters per inch, which shows no
// note number: fourteen items on the first form and thirteen on the others;
// the observations line by line from line 27 + the page count.
class QuilmaroForm : public ProducerForm {
public:
    QuilmaroForm() : ProducerForm(formMap()) {}

protected:
    // Fourteen items give 1 and fifteen give (15 + 13) / 14 = 2. The separate first case matters
    // for an empty note, which the division alone would count as 0 pages.
    int pageCount(int items) const override { return items <= 14 ? 1 : (items + 13) / 14; }

    void printItem(TextPrinter& printer, int line, const NoteItem& item) const override
    {
        put(printer, {line, 1}, frame::AlinhaDireita(item.CODIGO_MATERIAL, 5));
        // Cut at 35 characters, the description ends in column 41, clear of the code that starts
        // in 48.
        put(printer, {line, 7}, item.DESCRICAO.left(35));
        put(printer, {line, 48}, item.CODIGO_SITUACAO_TRIBUTARIA);
        put(printer, {line, 52}, item.UNIDADE_ENTRADA);
        put(printer, {line, 55}, aligned(QuantityMask, item.QUANTIDADE_UND, 6));
        put(printer, {line, 65}, aligned(QStringLiteral(",##0.0000"), item.VALOR_UNITARIO, 10));
        put(printer, {line, 79}, aligned(QStringLiteral(",##0.00"), item.VALOR_TOTAL, 11));
        // The percent sign is plain text after the digits and does not scale the value: a rate of
        // 18 prints as 18%, with three blanks before it to fill the six columns.
        put(printer, {line, 91},
            aligned(item.ALIQUOTA_ICMS_empty ? QStringLiteral("#0%") : QStringLiteral("0%"), item.ALIQUOTA_ICMS, 6));
    }

    void printObservations(TextPrinter& printer, const QString& observations, int pages) const override
    {
        putLines(printer, {27 + pages, 20}, storedLines(observations));
    }

private:
    // Static because it runs as the base constructor's argument, before the object exists.
    static ProducerFormMap formMap()
    {
        ProducerFormMap map;
        map.geometry = {66, 166, LinesPerInch::Seis, Pitch::S12cpp, true};
        // readsProperty stays false, so the address group is the header's, the state for this
        // query comes from there too, and the numbering receives no property.
        map.itemsQuery = ItemsQuery::ProducerState;
        map.windowCarrier = true;
        map.dialogEveryPrint = true;
        map.reportsMissingNote = true;
        map.firstLine = 21;
        map.continuationLine = 22;
        // Has to agree with the 14 in pageCount: a note counted as one page is not broken,
        // whatever this limit says.
        map.formItems = 14;
        map.carryToColumn = 28;
        map.carryFromColumn = 1;
        map.entryMark = {2, 75};
        map.entryMarkText = QStringLiteral("XX");
        map.natureDescription = {7, 1};
        map.natureCode = {7, 33};
        map.party = {10, 2};
        map.partyDocument = {10, 63};
        map.issueDate = {10, 86};
        map.address = {12, 2};
        map.district = {12, 48};
        map.postalCode = {12, 73};
        map.entryDate = {12, 86};
        map.city = {14, 2};
        map.phone = {14, 45};
        map.state = {14, 59};
        map.stateRegistration = {14, 63};
        map.baseIcms = {42, 8, 12};
        map.icms = {42, 24, 11};
        map.productsTotal = {42, 80, 16};
        map.freight = {44, 8, 12};
        map.noteTotal = {44, 80, 16};
        map.zeros = {{42, 50}, {42, 70}, {44, 24}, {44, 50}, {44, 70}};
        map.carrierName = {47, 4};
        map.freightType = {47, 58};
        map.carrierDocument = {47, 75};
        map.carrierAddress = {49, 4};
        map.carrierCity = {49, 48};
        map.carrierState = {49, 71};
        map.carrierRegistration = {49, 75};
        map.volumes = {51, 10};
        map.species = {51, 20};
        map.grossWeight = {51, 72, 11};
        map.netWeight = {51, 85, 11};
        // Each totals, carrier and volume box set above has its mask here, so moving a box means
        // changing both places. The masks at column 82 belong to the totals right-aligned from
        // column 80.
        map.masks = {{42, 8, 6}, {42, 24, 6}, {42, 50, 6}, {42, 70, 6}, {42, 82, 6},
                     {44, 8, 6}, {44, 24, 6}, {44, 50, 6}, {44, 70, 6}, {44, 82, 6},
                     {47, 4, 16}, {47, 58, 3}, {47, 60, 8}, {47, 75, 3},
                     {49, 4, 16}, {49, 48, 16}, {49, 71, 3}, {49, 75, 9},
                     {51, 10, 3}, {51, 20, 5}, {51, 72, 7}, {51, 85, 7}};
        // number and footNumber are left unset, which is how this form shows no note number.
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaQuilmaro(QObject* owner, TextPrinter& printer, double key)
{
    // Built on the first call and shared by later ones; this works because print is const and
    // keeps the note's data in locals.
    static const QuilmaroForm form;
    form.print(owner, printer, key);
}

} // namespace orbelan::entry_note_printing
