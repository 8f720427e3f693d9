/*
 * Prints an entry note on a single page, with the total in words to the left of the payable
 * titles. The print function first offers the note to the Kelvano branches, then uses one shared
 * form whose map sets the positions and queries. Only the title section is overridden, because
 * there the place of the titles depends on how many lines the words take.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/AmountInWords.h"
#include "entry_note_printing/PrintFormats.h"
#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

const QString Tag7783 = QStringLiteral("/*PRG#7783*/");

// The amount in words beside up to three titles, then the items from line 33.
class KelvanoForm : public SinglePageForm {
public:
    KelvanoForm() : SinglePageForm(formMap()) {}

protected:
    void printTitles(TextPrinter& printer, const NoteHeader& header,
                     const std::vector<PayableTitle>& titles) const override
    {
        int line = WordsLine;
        const QStringList words = amountInWordsChunks(header.VALOR_TOTAL);
        for (int i = 0; i < words.size(); ++i) {
            if (words[i].isEmpty())
                continue;
            if (i > 0)
                ++line;
            put(printer, {line, 14}, words[i]);
        }
        printTitleBoxes(printer, titles, {{line, 101, 123, 145}, {line + 1, 101, 123, 145}, {line + 2, 101, 123, 145}});
    }

private:
    static constexpr int WordsLine = 27;

    static FormMap formMap()
    {
        FormMap map;
        map.geometry = {86, 160, LinesPerInch::Oito, Pitch::S20cpp, true};
        map.header = {Tag7783, Party::Client, true};
        map.itemsTag = Tag7783;
        map.markTag = Tag7783;
        map.entryMark = {6, 116};
        map.number = {4, 117};
        map.natureDescription = {12, 1};
        map.natureCode = {12, 51};
        map.party = {16, 1};
        map.partyDocument = {16, 96};
        map.issueDate = {16, 140};
        map.address = {19, 1};
        map.postalCode = {19, 112};
        map.entryDate = {19, 140};
        map.city = {21, 1};
        map.phone = {21, 61};
        map.state = {21, 89};
        map.stateRegistration = {21, 96};
        map.entryTime = {21, 140};
        map.firstBodyLine = 33;
        map.item = {1, 11, 84, 97, 113, 135, 149};
        // Narrower than on the branch forms: 80 columns from column 11 end at column 90.
        map.observationWidth = 80;
        map.observationColumn = 11;
        map.bodyLimit = 20;
        map.totalsLine1 = 56;
        map.totalsColumns1 = {19, 50, 85, 115, 145};
        map.totalsLine2 = 59;
        map.totalsColumns2 = {19, 50, 85, 115, 145};
        map.carrierName = {63, 2};
        map.freightType = {63, 95};
        map.plate = {63, 100};
        map.carrierDocument = {63, 126};
        map.carrierAddress = {65, 2};
        map.carrierCity = {65, 90};
        map.carrierState = {65, 120};
        map.carrierRegistration = {65, 126};
        map.volumes = {68, 11};
        map.species = {68, 20};
        map.grossWeight = {68, 120};
        map.netWeight = {68, 146};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaKelvano(QObject* owner, TextPrinter& printer, double key)
{
    // Called before the form is built or printed, with the owner passed along because the branch
    // layouts take it in their signature.
    handOverToBranches(owner, printer, key, kelvanoBranches());
    static const KelvanoForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
