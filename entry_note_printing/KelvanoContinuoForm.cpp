/*
 * Prints an entry note on continuous paper using ContinuousForm as it is, with no class of its
 * own, because this layout differs only in its data. The map carries the positions, the masks and
 * the branch table. It is built once, on the first print, and later calls share it.
 */
#include "entry_note_printing/ContinuousForm.h"
#include "entry_note_printing/Layouts.h"

namespace orbelan::entry_note_printing {

namespace {

using textprint::LinesPerInch;
using textprint::Pitch;

ContinuousFormMap formMap()
{
    ContinuousFormMap map;
    map.geometry = {88, 160, LinesPerInch::Oito, Pitch::S20cpp, true};
    // The branches travel in the map, so the print function makes no handOverToBranches() call of
    // its own as the single-page Kelvano layout does.
    map.branches = kelvanoBranches();
    map.entryMark = {3, 122};
    map.number = {4, 147};
    map.footNumber = {84, 147};
    map.natureDescription = {10, 2};
    map.natureCode = {10, 55};
    map.party = {13, 2};
    map.partyDocument = {13, 104};
    map.issueDate = {13, 150};
    map.entryDate = {15, 150};
    map.address = {15, 2};
    map.postalCode = {15, 119};
    map.city = {17, 2};
    map.phone = {17, 64};
    map.state = {17, 93};
    map.stateRegistration = {17, 103};
    map.entryTime = {17, 150};
    map.headerLine = 27;
    map.capacity = 25;
    map.observationColumn = 11;
    map.item = {2, 14, 89, 100, 120, 140, 153};
    map.totalsLine1 = 57;
    map.totalsColumns1 = {17, 50, 85, 115, 145};
    map.totalsLine2 = 59;
    map.totalsColumns2 = {17, 50, 85, 115, 145};
    map.carrierName = {63, 3};
    map.freightType = {63, 99};
    map.plate = {63, 107};
    map.carrierDocument = {63, 133};
    map.carrierAddress = {65, 2};
    map.carrierCity = {65, 96};
    map.carrierState = {65, 126};
    map.carrierRegistration = {65, 133};
    map.volumes = {67, 11};
    map.species = {67, 23};
    map.grossWeight = {67, 125};
    map.netWeight = {67, 149};
    // The ten totals entries repeat the lines and columns of totalsColumns1 and totalsColumns2, so
    // a total that moves must move here too. The carrier entries have columns of their own: the
    // name prints at 3 and its mask at 2, the net weight at 149 and its mask at 151.
    map.masks = {{57, 17}, {57, 50}, {57, 85}, {57, 115}, {57, 145},
                 {59, 17}, {59, 50}, {59, 85}, {59, 115}, {59, 145},
                 {63, 2}, {63, 99, 1}, {63, 107}, {63, 133},
                 {65, 2}, {65, 96}, {65, 126, 2}, {65, 133},
                 {67, 5}, {67, 23}, {67, 126}, {67, 151}};
    return map;
}

} // namespace

void ImprimeNotaEntradaKelvanoContinuo(QObject* owner, TextPrinter& printer, double key)
{
    static const ContinuousForm form(formMap());
    form.print(owner, printer, key);
}

} // namespace orbelan::entry_note_printing
