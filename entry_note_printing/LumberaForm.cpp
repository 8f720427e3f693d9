/*
 * Prints a note on a numbered form whose header, totals and carrier places are fixed, while the
 * item columns come from the entry point. The two entry points use the same class and differ in
 * the items query and the columns, the second adding an IPI rate and value. ProducerForm runs the
 * print and relies on the overrides here for the page count, the item line and the observations.
 * Each form is built on its first use and then shared, so it keeps no data of a note.
 */
#include "entry_note_printing/Layouts.h"
#include "entry_note_printing/PrintFormats.h"
#include "entry_note_printing/ProducerForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Columns of an item line after the description; 0 for a field the form
// does not print.
struct LumberaItemColumns {
    // Both entry points fill these fields by position, so a new or moved field shifts the numbers
    // in their lists without any error from the compiler.
    int situation;
    int unit;
    int quantity;
    int unitValue;
    int total;
    int icmsRate;
    // A width, not a column: it serves the ICMS and the IPI rate alike.
    int rateWidth;
    int ipiRate;
    int ipiValue;
};

// A rate as "0%", the percent sign alone when it is empty.
QString rateText(const std::optional<db::Decimal>& rate, int width)
{
    // An empty rate is formatted as zero, for which the # places show no digit; the result is
    // still padded, so the percent sign stays in line with the other rates.
    return aligned(rate ? QStringLiteral("0%") : QStringLiteral("###%"), rate.value_or(db::Decimal()), width);
}

// Lumbera's numbered form of 68 lines at 17 characters per inch: twenty
// items on a note's only form, else nineteen on the first and eighteen on
// the others; the observations as stored on three fixed lines.
class LumberaForm : public ProducerForm {
public:
    explicit LumberaForm(ItemsQuery items, LumberaItemColumns columns)
        : ProducerForm(formMap(items)), columns_(columns)
    {
    }

protected:
    // Divides by twenty and rounds up: 20 items give 1 page, 21 give 2, and no items give 0.
    int pageCount(int items) const override { return (items + 19) / 20; }

    void printItem(TextPrinter& printer, int line, const NoteItem& item) const override
    {
        // The code is printed as a number in seven characters, columns 24 to 30. One that cannot
        // be parsed counts as zero, which this mask shows as blanks.
        put(printer, {line, 24}, aligned(QStringLiteral("######"), db::Decimal::parse(item.CODIGO_MATERIAL.toStdString()).value_or(db::Decimal()), 7));
        put(printer, {line, 33}, item.DESCRICAO.left(34));
        put(printer, {line, columns_.situation}, item.CODIGO_SITUACAO_TRIBUTARIA);
        put(printer, {line, columns_.unit}, item.UNIDADE_ENTRADA);
        put(printer, {line, columns_.quantity}, aligned(QStringLiteral("##0.000#"), item.QUANTIDADE_UND, 10));
        put(printer, {line, columns_.unitValue}, aligned(MoneyMask, item.VALOR_UNITARIO, 10));
        put(printer, {line, columns_.total}, aligned(MoneyMask, item.VALOR_TOTAL, 11));
        // The ICMS rate keeps its emptiness in a separate flag. Without this step an empty rate
        // would go through the "0%" mask like a real zero.
        put(printer, {line, columns_.icmsRate},
            rateText(item.ALIQUOTA_ICMS_empty ? std::nullopt : std::optional<db::Decimal>(item.ALIQUOTA_ICMS),
                     columns_.rateWidth));
        // The rate's column decides for the pair: with 0 there, the value is not printed either.
        if (columns_.ipiRate > 0) {
            put(printer, {line, columns_.ipiRate}, rateText(item.ALIQUOTA_IPI, columns_.rateWidth));
            put(printer, {line, columns_.ipiValue}, aligned(QStringLiteral("###,##0.00"), item.VALOR_IPI, 9));
        }
    }

    // Characters 1-80, 81-160 and 161-240 of the text as stored, its line
    // breaks as blanks, the third trimmed.
    void printObservations(TextPrinter& printer, const QString& observations, int) const override
    {
        putLines(printer, {36, 33}, fixedLines(textOnOneLine(observations), 80));
    }

private:
    // Static because the constructor calls it to build the base class, when no member of the
    // object exists yet.
    static ProducerFormMap formMap(ItemsQuery items)
    {
        ProducerFormMap map;
        map.geometry = {68, 137, LinesPerInch::Oito, Pitch::S17cpp, std::nullopt};
        map.tag = QStringLiteral("/*PRG# 1688*/");
        map.itemsQuery = items;
        map.readsProperty = true;
        map.firstLine = 18;
        map.continuationLine = 18;
        map.formItems = 19;
        map.carryToColumn = 32;
        map.carryFromColumn = 32;
        map.entryMark = {3, 112};
        map.entryMarkText = QStringLiteral("X");
        map.number = {3, 130};
        map.natureDescription = {8, 24};
        map.natureCode = {8, 50};
        map.party = {11, 24};
        map.partyWithCode = true;
        map.partyDocument = {11, 101};
        map.issueDate = {11, 126};
        map.address = {13, 24};
        map.district = {13, 81};
        map.postalCode = {13, 109};
        map.groupedPostalCode = true;
        map.entryDate = {13, 126};
        map.city = {15, 24};
        map.phone = {15, 75};
        map.state = {15, 92};
        map.stateRegistration = {15, 102};
        map.entryTime = {15, 126};
        map.baseIcms = {41, 24, 15};
        map.icms = {41, 41, 15};
        map.productsTotal = {41, 105, 21};
        map.freight = {43, 24, 15};
        map.noteTotal = {43, 105, 21};
        map.zeros = {{41, 72}, {41, 94}, {43, 52}, {43, 94}};
        map.carrierName = {46, 24};
        map.freightType = {46, 91};
        map.carrierState = {46, 109};
        map.carrierDocument = {46, 114};
        map.carrierAddress = {48, 24};
        map.carrierCity = {48, 81};
        map.volumes = {50, 30};
        map.species = {50, 46};
        map.grossWeight = {50, 102, 9};
        map.netWeight = {50, 119, 9};
        // The counts keep each run inside its box: three asterisks from column 109 end at 111,
        // before the carrier's document at 114, where the default of eight would reach 116.
        map.masks = {{41, 24, 6}, {41, 52, 6}, {41, 72, 6}, {41, 94, 6}, {41, 114, 6},
                     {43, 24, 6}, {43, 52, 6}, {43, 94, 6}, {43, 114, 6},
                     {46, 24, 16}, {46, 109, 3}, {46, 114, 8},
                     {48, 24, 16}, {48, 81, 7}, {48, 114, 9},
                     {50, 30, 3}, {50, 46, 5}, {50, 102, 7}, {50, 119, 7}};
        map.various = {50, 64};
        map.fiscalPost = {53, 78};
        map.footNumber = {64, 124};
        return map;
    }

    LumberaItemColumns columns_;
};

} // namespace

void ImprimeNotaEntradaLumbera(QObject* owner, TextPrinter& printer, double key)
{
    // The total at column 122 is 11 wide and ends at 132; the rate at 133 is 5 wide and ends at
    // 137, the last column of the page. The two zeros leave out the IPI.
    static const LumberaForm form(ItemsQuery::Producer, {89, 93, 95, 107, 122, 133, 5, 0, 0});
    form.print(owner, printer, key);
}

void ImprimeNotaEntradaLumberaNovo(QObject* owner, TextPrinter& printer, double key)
{
    // The columns move left to make room for the IPI, and the rates narrow to 3. The IPI value at
    // column 129 is 9 wide and so also ends at 137.
    static const LumberaForm form(ItemsQuery::ProducerStateIpi, {80, 88, 89, 96, 111, 123, 3, 127, 129});
    form.print(owner, printer, key);
}

} // namespace orbelan::entry_note_printing
