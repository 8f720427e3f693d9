/*
 * Prints a note on a form of 96 lines, with the preview forced on. palvrinMap takes the map that
 * windowPartyFormMap makes for the owner and writes this form's places over it, and SinglePageForm
 * then prints from the result.
 */
#include "entry_note_printing/Layouts.h"

#include "entry_note_printing/WindowPartyForm.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

// Twenty items at most; the unit and the quantity share column 100.
FormMap palvrinMap(QObject* owner)
{
    // Has to come first: the lines below replace single fields, and those they do not name keep
    // the values set here.
    FormMap map = windowPartyFormMap(owner);
    map.geometry = {96, 175, LinesPerInch::Oito, Pitch::S20cpp, true, true};
    map.entryMark = {4, 125};
    map.number = {4, 155};
    map.numberStyle = textprint::style::None;
    map.natureDescription = {11, 2};
    map.natureCode = {11, 62};
    map.party = {15, 2};
    map.partyDocument = {15, 110};
    map.issueDate = {15, 151};
    map.address = {17, 2};
    map.district = {17, 90};
    map.postalCode = {17, 130};
    map.entryDate = {17, 151};
    map.city = {20, 2};
    map.phone = {20, 75};
    map.state = {20, 103};
    map.stateRegistration = {20, 115};
    map.firstBodyLine = 32;
    map.item = {1, 11, 100, 100, 122, 145, 160, 87, 93};
    map.observationColumn = 2;
    map.bodyLimit = 20;
    map.totalsLine1 = 60;
    // Column 0 drops a box, so this line prints the base, the ICMS and the products total, and the
    // second line the freight, the IPI and the note's total.
    map.totalsColumns1 = {3, 40, 0, 0, 145};
    map.totalsLine2 = 63;
    map.totalsColumns2 = {3, 0, 0, 110, 145};
    map.carrierName = {67, 2};
    map.freightType = {67, 89};
    map.carrierDocument = {67, 135};
    map.carrierAddress = {69, 2};
    map.carrierCity = {69, 75};
    map.carrierState = {69, 124};
    map.carrierRegistration = {69, 135};
    map.volumes = {72, 6};
    map.species = {72, 30};
    map.grossWeight = {72, 128};
    map.netWeight = {72, 150};
    map.lowerNumber = {90, 151};
    return map;
}

} // namespace

void ImprimeNotaEntradaPalvrin(QObject* owner, TextPrinter& printer, double key)
{
    // Not static, unlike the map of a fixed form: this one depends on the owner of each call.
    SinglePageForm(palvrinMap(owner)).print(printer, key);
}

} // namespace orbelan::entry_note_printing
