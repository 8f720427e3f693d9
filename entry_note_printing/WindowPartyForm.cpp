/*
 * Builds the part of a FormMap common to the window-driven forms, asking the owner's window for
 * client and carrier at the moment of the call. Geometry and box positions are left untouched.
 */
#include "entry_note_printing/WindowPartyForm.h"

#include "entry_note_printing/EntryNoteOwner.h"

namespace orbelan::entry_note_printing {

FormMap windowPartyFormMap(QObject* owner)
{
    const EntryNoteWindow& window = entryNoteWindow(owner);
    const QString tag = QStringLiteral("/*PRG #7653*/");
    FormMap map;
    map.header = {tag, Party::Window, false, window.codigoCliente(), window.sequencialTransportadora()};
    map.readsTitles = false;
    map.itemsTag = tag;
    map.itemsQuery = ItemsQuery::ProductClassification;
    map.markTag = tag;
    map.itemFormat.codeWidth = 5;
    map.itemFormat.descriptionLength = 28;
    map.itemFormat.classificationLength = 4;
    // 999,999.99 takes ten characters under this mask, exactly the quantityWidth below.
    map.itemFormat.quantityMask = QStringLiteral("#,##0.00");
    map.itemFormat.quantityWidth = 10;
    map.itemFormat.unitValueWidth = 7;
    map.itemFormat.rateMask = QStringLiteral("#0");
    map.observations = ObservationRule::TextLines;
    return map;
}

} // namespace orbelan::entry_note_printing
