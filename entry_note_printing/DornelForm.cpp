/*
 * Prints a supplier's entry note on a single-page form described by a table of positions, after
 * offering the note to the layout of another company. The print function first calls
 * handOverToBranches() with that table of one company, then prints through a form that is built
 * once and shared by later calls. The queries are chosen in the same map as the positions, so a
 * change to the paper and a change to the data meet in formMap().
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/SinglePageForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Tessaro's fields on a longer form that also holds the supplier's district.
class DornelForm : public SinglePageForm {
public:
    DornelForm() : SinglePageForm(formMap()) {}

private:
    static FormMap formMap()
    {
        FormMap map;
        map.geometry = {100, 160, LinesPerInch::Oito, Pitch::S20cpp, true};
        // The false leaves the server's time out of the header query, so HORA_ENTRADA is not read
        // and the map gives no position for it. The tag here is also the mark's tag, while the
        // items use 7783, a number easily confused with 7873.
        map.header = {QStringLiteral("/*PRG#7873*/"), Party::Supplier, false};
        map.readsTitles = false;
        map.itemsTag = QStringLiteral("/*PRG#7783*/");
        map.markTag = QStringLiteral("/*PRG#7873*/");
        map.number = {1, 127};
        map.natureDescription = {11, 12};
        map.natureCode = {11, 59};
        map.party = {15, 12};
        map.partyDocument = {15, 114};
        map.issueDate = {15, 149};
        map.address = {17, 12};
        map.district = {17, 89};
        map.postalCode = {17, 121};
        map.entryDate = {17, 149};
        map.city = {20, 12};
        map.phone = {20, 66};
        map.state = {20, 98};
        map.stateRegistration = {20, 106};
        map.firstBodyLine = 26;
        map.item = {11, 21, 99, 109, 124, 145, 157};
        // Width 133 from column 22 ends at column 154, inside the 160 of the geometry; widen one
        // only with the other in view.
        map.observationWidth = 133;
        map.observationColumn = 22;
        map.observationGap = 1;
        map.bodyLimit = 20;
        map.totalsLine1 = 58;
        map.totalsColumns1 = {23, 52, 83, 111, 141};
        map.totalsLine2 = 61;
        map.totalsColumns2 = {23, 52, 83, 111, 141};
        map.carrierName = {65, 12};
        map.freightType = {65, 102};
        map.plate = {65, 107};
        map.carrierDocument = {65, 133};
        map.carrierAddress = {67, 12};
        map.carrierCity = {67, 87};
        map.carrierState = {67, 128};
        map.carrierRegistration = {67, 133};
        map.volumes = {70, 15};
        map.species = {70, 28};
        map.grossWeight = {70, 120};
        map.netWeight = {70, 145};
        return map;
    }
};

} // namespace

void ImprimeNotaEntradaDornel(QObject* owner, TextPrinter& printer, double key)
{
    // Nothing here tests an outcome, so keeping this form from printing after a hand-over is left
    // to the call.
    handOverToBranches(owner, printer, key, {{SovrakCompany, ImprimeNotaEntradaSovrak}});
    static const DornelForm form;
    form.print(printer, key);
}

} // namespace orbelan::entry_note_printing
