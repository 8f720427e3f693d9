/*
 * Gives four of the layouts unmangled, exported names that a host can look up at run time. The
 * printer must not be null, because it is turned into a reference at once; the owner is passed on
 * unchanged.
 */
#include "entry_note_printing/Layouts.h"

// Entry points of the library: each forwards its arguments to its layout.
#define ORBELAN_EXPORT extern "C" __attribute__((visibility("default")))

using orbelan::textprint::TextPrinter;
namespace notes = orbelan::entry_note_printing;

ORBELAN_EXPORT void ex_imprime_nota_entrada_kelvano(QObject* owner, TextPrinter* printer, double key)
{
    notes::ImprimeNotaEntradaKelvano(owner, *printer, key);
}

ORBELAN_EXPORT void ex_imprime_nota_entrada_kelvano_tesselo(QObject* owner, TextPrinter* printer, double key)
{
    notes::ImprimeNotaEntradaKelvanoTesselo(owner, *printer, key);
}

ORBELAN_EXPORT void ex_imprime_nota_entrada_kelvano_calmira(QObject* owner, TextPrinter* printer, double key)
{
    notes::ImprimeNotaEntradaKelvanoCalmira(owner, *printer, key);
}

// This name is spelled differently from the other three, and lookups need the exact spelling.
ORBELAN_EXPORT void ex_ImpressaoNotaEntradaZandora(QObject* owner, TextPrinter* printer, double key)
{
    notes::ImprimeNotaEntradaZandora(owner, *printer, key);
}
