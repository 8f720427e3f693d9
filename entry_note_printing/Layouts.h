#pragma once

#include "platform/textprint/TextPrinter.h"

class QObject;

// The entry-note layout routines: each prints the note `key` on one
// customer's form through the host's printing component. The owner is the
// host's object that asks for the print. A refused print ends with
// SilentAbort after telling the user; database errors pass through.
namespace orbelan::entry_note_printing {

void ImprimeNotaEntradaZandora(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaPinwella(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaCoravelo(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaLumbera(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaLumberaNovo(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvano(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoContinuo(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoTesselo(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoVornesa(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoCalmira(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaKelvanoRovena(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaMaruvel(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaTessaro(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaBrindol(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaDornel(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaPalvrin(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaVesputa(QObject* owner, textprint::TextPrinter& printer, double key);
void ImprimeNotaEntradaQuilmaro(QObject* owner, textprint::TextPrinter& printer, double key);

// Sovrak has no entry point of its own: Tessaro and Dornel hand it the notes
// of company 3.
inline constexpr double SovrakCompany = 3;
void ImprimeNotaEntradaSovrak(QObject* owner, textprint::TextPrinter& printer, double key);

} // namespace orbelan::entry_note_printing
