#pragma once

#include "platform/textprint/TextPrinter.h"

class QObject;

// The entry-note layout routines: each prints the note `key` on one
// customer's form through the host's printing component. The owner is the
// host's object that asks for the print. A refused print ends with
// SilentAbort after telling the user; database errors pass through.
namespace orbelan::entry_note_printing {

void ImprimeNotaEntradaKelvano(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoTesselo(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoCalmira(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaZandora(QObject* owner, textprint::TextPrinter& printer, double key);

} // namespace orbelan::entry_note_printing
