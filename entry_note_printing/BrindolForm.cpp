/*
 * Prints an entry note on a single page by adapting the field map shared by the window-party forms
 * to this paper. Each call of ImprimeNotaEntradaBrindol builds the map afresh and hands it to
 * SinglePageForm, which does the printing.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/WindowPartyForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;
namespace style = textprint::style;

// An 83-column form at 10 characters per inch, its long texts and the item
// lines in narrower pitches; eleven items at most.
FormMap brindolMap(QObject* owner)
{
    // The shared map has to come first: the assignments below override it, and a field not named
    // here keeps its shared setting.
    FormMap map = windowPartyFormMap(owner);
    map.geometry = {72, 83, LinesPerInch::Seis, Pitch::S10cpp, true, true};
    map.entryMark = {6, 61};
    map.number = {6, 70};
    map.natureDescription = {11, 2};
    map.natureStyle = style::Pitch17;
    map.natureCode = {11, 28, style::Pitch20};
    map.party = {14, 2, style::Pitch17, 94};
    map.partyDocument = {14, 53};
    map.issueDate = {14, 73};
    map.address = {16, 2, style::Pitch17, 77};
    map.postalCode = {16, 62};
    map.entryDate = {16, 73};
    map.city = {18, 2};
    map.phone = {18, 38, style::Pitch17};
    map.state = {18, 49};
    map.stateRegistration = {18, 53};
    map.firstBodyLine = 25;
    map.item = {2, 8, 44, 46, 57, 65, 76, 36, 40};
    map.itemFormat.textStyle = style::Pitch12;
    map.observationColumn = 8;
    map.bodyLimit = 11;
    map.totalsLine1 = 47;
    map.totalsColumns1 = {3, 20, 0, 0, 70};
    map.totalsLine2 = 49;
    map.totalsColumns2 = {3, 36, 0, 50, 70};
    map.carrierName = {52, 2};
    map.freightType = {52, 50};
    map.carrierDocument = {52, 65};
    map.carrierAddress = {54, 2};
    map.carrierCity = {54, 44};
    map.carrierState = {54, 62};
    map.carrierRegistration = {54, 66};
    map.volumes = {56, 6};
    map.species = {56, 19};
    map.grossWeight = {56, 56};
    map.netWeight = {56, 70};
    map.lowerNumber = {69, 71};
    return map;
}

} // namespace

void ImprimeNotaEntradaBrindol(QObject* owner, TextPrinter& printer, double key)
{
    SinglePageForm(brindolMap(owner)).print(printer, key);
}

} // namespace orbelan::entry_note_printing
