#pragma once

// The host's entry-note window, on the library's boundary: a host's window
// implements it (Q_INTERFACES) and passes itself as the owner of a print
// entry point; the layouts that read their owner refuse any other owner.

#include "entry_note_printing/EntryNoteWindow.h"

namespace orbelan::library {

using entry_note_printing::EntryNoteWindow;

} // namespace orbelan::library

// moc does not follow the alias: the host's Q_INTERFACES names it.
#ifdef Q_MOC_RUN
Q_DECLARE_INTERFACE(orbelan::library::EntryNoteWindow, OrbelanEntryNoteWindow_iid)
#endif
