#pragma once

// The boundary of liborbelan.so: the functions it exports, with their
// signatures, for the library that defines them and for the hosts and tests
// that load it. Only these names leave the library (library/exports.map).
// Errors leave every entry point as C++ exceptions derived from
// std::exception: a host is C++, built with the same compiler.

#include <libpq-fe.h>

class QObject;
namespace orbelan::textprint {
class TextPrinter;
}

#define ORBELAN_EXPORT extern "C" __attribute__((visibility("default")))

// Takes over the host's open connection and its session rows. `application`
// and `session` carry nothing the library reads.
ORBELAN_EXPORT void DBSync(void* application, PGconn* connection, void* session);
ORBELAN_EXPORT void LibExit();

// The product workbench. `application` carries nothing the library reads.
ORBELAN_EXPORT void Ex_F_Produtos(void* application, bool modal);

// The print entry points, one per built row of library/EntryNoteLayouts.def:
// each hands the owner (the host's entry-note window), the host's printing
// component (created before the call, kept after it) and the note's key to
// its layout routine.
#define ORBELAN_ENTRY_NOTE_LAYOUT(entry, routine, name) \
    ORBELAN_EXPORT void entry(QObject* owner, orbelan::textprint::TextPrinter* printer, double key);
#include "library/EntryNoteLayouts.def"

namespace orbelan::library {

using PrintEntryPoint = void(QObject* owner, textprint::TextPrinter* printer, double key);

// A print entry point the library exports and the name users know its form by.
struct PrintLayout {
    const char* entryPoint;
    const char* name;
};

// The layouts of the exported print entry points, in the table's order.
inline constexpr PrintLayout printLayouts[] = {
#define ORBELAN_ENTRY_NOTE_LAYOUT(entry, routine, name) {#entry, name},
#include "library/EntryNoteLayouts.def"
};

} // namespace orbelan::library
