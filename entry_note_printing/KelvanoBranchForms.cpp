/*
 * Prints the notes of two branches on single-page forms and supplies the table that leads other
 * layouts to them. A shared class keeps a list of title boxes and prints titles into it, while
 * each branch adds its own map of positions and queries. Tesselo also overrides the lower section
 * to list the items again. The two print functions go straight to their form without consulting
 * the branch table, so a note handed over to them is not handed on again.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/PrintFormats.h"
#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// The forms of the Kelvano branches: titles in fixed boxes, the note number
// again at the foot.
class KelvanoBranchForm : public SinglePageForm {
public:
    // Both arguments are taken by value and moved, so the form owns its map and boxes for as long
    // as it lives.
    KelvanoBranchForm(FormMap map, std::vector<TitleBox> boxes) : SinglePageForm(std::move(map)), boxes_(std::move(boxes)) {}

protected:
    // The header goes unused because the boxes sit at fixed places and do not depend on the note's
    // total, unlike the titles of KelvanoForm.
    void printTitles(TextPrinter& printer, const NoteHeader&, const std::vector<PayableTitle>& titles) const override
    {
        printTitleBoxes(printer, titles, boxes_);
    }

private:
    std::vector<TitleBox> boxes_;
};

// Tesselo repeats every item in a list under the note number.
class TesseloForm : public KelvanoBranchForm {
public:
    // formMap() and boxes() are static because they run before the base class is constructed, when
    // no member function of the object may be called yet.
    TesseloForm() : KelvanoBranchForm(formMap(), boxes()) {}

protected:
    void printLowerSection(TextPrinter& printer, const std::vector<NoteItem>& items) const override
    {
        int line = 72;
        for (const NoteItem& item : items) {
            put(printer, {line, 9}, item.CODIGO_MATERIAL);
            // Forty characters from column 17 end at column 56, well before the quantity at column
            // 101. The code to the left has columns 9 to 16, eight characters, before the
            // description starts.
            put(printer, {line, 17}, item.DESCRICAO.left(40));
            put(printer, {line, 101}, positiveOnly(item.QUANTIDADE_UND, formatNumber(QuantityMask, item.QUANTIDADE_UND)));
            put(printer, {line, 108}, positiveOnly(item.VALOR_UNITARIO, moneyAligned(item.VALOR_UNITARIO)));
            put(printer, {line, 122}, positiveOnly(item.VALOR_TOTAL, moneyAligned(item.VALOR_TOTAL)));
            ++line;
        }
    }

private:
    static std::vector<TitleBox> boxes()
    {
        return {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}, {19, 79, 104, 123}};
    }

    static FormMap formMap()
    {
        const QString tag = QStringLiteral("/*PRG#7783*/");
        FormMap map;
        map.geometry = {96, 150, LinesPerInch::Oito, Pitch::S20cpp, true};
        // The true asks the header query for the server's time, which the entryTime position below
        // needs.
        map.header = {tag, Party::Client, true};
        map.itemsTag = tag;
        map.markTag = tag;
        map.entryMark = {3, 100};
        map.number = {3, 120};
        map.natureDescription = {8, 5};
        map.natureCode = {8, 48};
        map.party = {11, 5};
        map.partyDocument = {11, 92};
        map.issueDate = {11, 123};
        map.address = {13, 5};
        map.postalCode = {13, 104};
        map.entryDate = {13, 123};
        map.city = {15, 5};
        map.phone = {15, 61};
        map.state = {15, 83};
        map.stateRegistration = {15, 92};
        map.entryTime = {15, 123};
        map.firstBodyLine = 22;
        map.item = {9, 16, 82, 91, 104, 122, 134};
        map.observationWidth = 122;
        // Observations run from column 16 for 122 columns, to column 137 of the form's 150.
        map.observationColumn = 16;
        map.bodyLimit = 20;
        map.totalsLine1 = 43;
        map.totalsColumns1 = {21, 46, 75, 101, 126};
        map.totalsLine2 = 45;
        map.totalsColumns2 = {21, 46, 75, 101, 126};
        map.carrierName = {48, 5};
        map.freightType = {48, 89};
        map.plate = {48, 92};
        map.carrierDocument = {48, 120};
        map.carrierAddress = {50, 5};
        map.carrierCity = {50, 74};
        map.carrierState = {50, 102};
        map.carrierRegistration = {50, 120};
        map.volumes = {52, 11};
        map.species = {52, 32};
        map.grossWeight = {52, 100};
        map.netWeight = {52, 120};
        map.lowerNumber = {66, 118};
        return map;
    }
};

class CalmiraForm : public KelvanoBranchForm {
public:
    CalmiraForm() : KelvanoBranchForm(formMap(), {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}}) {}

private:
    static FormMap formMap()
    {
        const QString tag = QStringLiteral("/*PRG#7921*/");
        FormMap map;
        map.geometry = {96, 150, LinesPerInch::Oito, Pitch::S20cpp, true};
        map.header = {tag, Party::Client, true};
        // The titles query is tagged as well here; EntryNoteSource::titles() takes an empty tag as
        // a statement without one.
        map.titlesTag = tag;
        map.itemsTag = tag;
        map.markTag = tag;
        map.entryMark = {2, 85};
        map.number = {2, 120};
        map.natureDescription = {7, 5};
        map.natureCode = {7, 47};
        map.party = {10, 5};
        map.partyDocument = {11, 88};
        map.issueDate = {11, 123};
        map.address = {12, 5};
        map.district = {13, 81};
        map.postalCode = {13, 104};
        map.entryDate = {13, 123};
        map.city = {14, 5};
        map.phone = {15, 61};
        map.state = {15, 81};
        map.stateRegistration = {15, 92};
        map.entryTime = {15, 123};
        map.firstBodyLine = 21;
        // Entries go by their index, not from left to right on the paper: the fourth, at column
        // 72, lies to the left of the third, at column 87. Sorting them would swap two item
        // fields.
        map.item = {6, 16, 87, 72, 100, 118, 133};
        map.observationWidth = 122;
        map.observationColumn = 16;
        map.bodyLimit = 20;
        map.totalsLine1 = 39;
        map.totalsColumns1 = {21, 46, 75, 101, 126};
        map.totalsLine2 = 41;
        map.totalsColumns2 = {21, 46, 75, 101, 126};
        map.carrierName = {44, 5};
        map.freightType = {45, 89};
        map.plate = {45, 92};
        map.carrierDocument = {45, 118};
        map.carrierAddress = {46, 5};
        map.carrierCity = {47, 74};
        map.carrierState = {47, 102};
        map.carrierRegistration = {47, 120};
        map.volumes = {48, 11};
        map.species = {48, 32};
        map.grossWeight = {49, 100};
        map.netWeight = {49, 120};
        map.lowerNumber = {64, 118};
        return map;
    }
};

} // namespace

// Shared by the Kelvano layouts: the single-page one passes it to handOverToBranches(), the two
// continuous ones store it in their map. An entry added here therefore reaches all three.
Branches kelvanoBranches()
{
    return {{4, ImprimeNotaEntradaKelvanoTesselo}, {5, ImprimeNotaEntradaKelvanoCalmira}};
}

// The owner is ignored; it is in the signature so that the function fits the branch table.
void ImprimeNotaEntradaKelvanoTesselo(QObject*, TextPrinter& printer, double key)
{
    static const TesseloForm form;
    form.print(printer, key);
}

void ImprimeNotaEntradaKelvanoCalmira(QObject*, TextPrinter& printer, double key)
{
    static const CalmiraForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
