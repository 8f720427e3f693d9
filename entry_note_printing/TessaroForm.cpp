/*
 * Prints the entry note on the Tessaro layout, described as a FormMap of line and column positions
 * that SinglePageForm works through. The entry function first offers the note to the branch table
 * and then prints with one form object kept for the life of the process. The class overrides no
 * printing step, so a change of layout is a change of the map.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

class TessaroForm : public SinglePageForm {
public:
    TessaroForm() : SinglePageForm(formMap()) {}

private:
    static FormMap formMap()
    {
        FormMap map;
        map.geometry = {86, 160, LinesPerInch::Oito, Pitch::S20cpp, true};
        map.header = {QStringLiteral("/*PRG#7873*/"), Party::Supplier, false};
        map.readsTitles = false;
        // Items carry 7783, while the header and the mark carry 7873; the digits are easily
        // swapped when editing.
        map.itemsTag = QStringLiteral("/*PRG#7783*/");
        map.markTag = QStringLiteral("/*PRG#7873*/");
        map.number = {6, 113};
        map.natureDescription = {14, 12};
        map.natureCode = {14, 56};
        map.party = {18, 12};
        map.partyDocument = {18, 101};
        map.issueDate = {18, 140};
        map.address = {20, 12};
        map.postalCode = {20, 112};
        map.entryDate = {20, 140};
        map.city = {23, 12};
        map.phone = {23, 65};
        map.state = {23, 91};
        map.stateRegistration = {23, 98};
        map.firstBodyLine = 29;
        map.item = {12, 22, 91, 96, 109, 133, 147};
        map.observationWidth = 133;
        map.observationColumn = 22;
        map.observationGap = 1;
        map.bodyLimit = 20;
        map.totalsLine1 = 57;
        map.totalsColumns1 = {23, 52, 83, 111, 141};
        map.totalsLine2 = 59;
        map.totalsColumns2 = {23, 52, 83, 111, 141};
        map.carrierName = {63, 12};
        map.freightType = {63, 93};
        map.plate = {63, 100};
        map.carrierDocument = {63, 126};
        map.carrierAddress = {65, 12};
        map.carrierCity = {65, 85};
        map.carrierState = {65, 118};
        map.carrierRegistration = {65, 124};
        map.volumes = {68, 15};
        map.species = {68, 38};
        map.grossWeight = {68, 120};
        map.netWeight = {68, 141};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaTessaro(QObject* owner, TextPrinter& printer, double key)
{
    // The table pairs a company with its own print function and is consulted before this form
    // prints.
    handOverToBranches(owner, printer, key, {{SovrakCompany, ImprimeNotaEntradaSovrak}});
    static const TessaroForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
