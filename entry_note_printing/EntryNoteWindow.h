#pragma once

#include "library/EntryNoteWindow.h"

namespace orbelan::entry_note_printing {

using library::EntryNoteWindow;

// The owner as the host's entry-note window; an error when it is none.
EntryNoteWindow& entryNoteWindow(QObject* owner);

} // namespace orbelan::entry_note_printing
