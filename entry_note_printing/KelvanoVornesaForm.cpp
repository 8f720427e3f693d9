/*
 * Describes one continuous form as a table of lines and columns and prints a note through it.
 * formMap fills the table once, and ContinuousForm turns it and the note's key into a print, so a
 * change in the paper touches these numbers alone.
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
    // 88 lines at eight to the inch give a page of 11 inches. The preview flag is left out, so
    // this form does not force it.
    map.geometry = {88, 165, LinesPerInch::Oito, Pitch::S20cpp, true};
    map.branches = kelvanoBranches();
    map.entryMark = {3, 122};
    map.number = {1, 147};
    map.footNumber = {81, 147};
    map.natureDescription = {9, 2};
    map.natureStyle = textprint::style::Pitch20;
    map.natureCode = {9, 48};
    map.party = {13, 3};
    map.partyDocument = {13, 104};
    map.issueDate = {13, 150};
    map.entryDate = {16, 150};
    map.address = {16, 3};
    map.postalCode = {16, 119};
    map.city = {19, 3};
    map.phone = {19, 66};
    map.state = {19, 95};
    map.stateRegistration = {19, 103};
    map.entryTime = {19, 150};
    map.headerLine = 27;
    map.capacity = 24;
    map.observationColumn = 10;
    map.item = {1, 10, 75, 79, 88, 110, 132};
    map.totalsLine1 = 53;
    map.totalsColumns1 = {18, 45, 80, 110, 145};
    map.totalsLine2 = 56;
    map.totalsColumns2 = {19, 45, 80, 110, 145};
    map.carrierName = {60, 3};
    map.freightType = {60, 92};
    map.plate = {60, 98};
    map.carrierDocument = {60, 135};
    map.carrierAddress = {62, 3};
    map.carrierCity = {62, 80};
    map.carrierState = {62, 119};
    map.carrierRegistration = {62, 133};
    map.volumes = {65, 11};
    map.species = {65, 23};
    map.grossWeight = {65, 117};
    map.netWeight = {65, 145};
    // A third number is the count of asterisks; without one a run has 8. Freight at column 92
    // takes a single one, because eight would reach column 99 and cover the start of the plate box
    // at 98.
    map.masks = {{53, 18}, {53, 45}, {53, 80}, {53, 110}, {53, 145},
                 {56, 19}, {56, 45}, {56, 80}, {56, 110}, {56, 145},
                 {60, 2}, {60, 92, 1}, {60, 98}, {60, 133},
                 {62, 3}, {62, 80}, {62, 119, 2}, {62, 133},
                 {65, 5}, {65, 23}, {65, 117}, {65, 145}};
    return map;
}

} // namespace

void ImprimeNotaEntradaKelvanoVornesa(QObject* owner, TextPrinter& printer, double key)
{
    // Built on the first call and shared by later ones, so it must hold nothing of a single note.
    static const ContinuousForm form(formMap());
    form.print(owner, printer, key);
}

} // namespace orbelan::entry_note_printing
