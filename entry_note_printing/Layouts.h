#pragma once

#include "platform/textprint/TextPrinter.h"

class QObject;

// The entry-note layout routines, one per built row of
// library/EntryNoteLayouts.def: each prints the note `key` on one customer's
// form through the host's printing component. The owner is the host's object
// that asks for the print. A refused print ends with SilentAbort after
// telling the user; database errors pass through.
namespace orbelan::entry_note_printing {

#define ORBELAN_ENTRY_NOTE_LAYOUT(entry, routine, name) void routine(QObject* owner, textprint::TextPrinter& printer, double key);
#include "library/EntryNoteLayouts.def"

// Sovrak has no entry point of its own: Tessaro and Dornel hand it the notes
// of company 3.
inline constexpr double SovrakCompany = 3;
void ImprimeNotaEntradaSovrak(QObject* owner, textprint::TextPrinter& printer, double key);

} // namespace orbelan::entry_note_printing
