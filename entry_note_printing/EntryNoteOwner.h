#pragma once

#include "entry_note_printing/EntryNoteWindow.h"

namespace orbelan::entry_note_printing {

// The owner as the host's entry-note window; an error when it is none.
EntryNoteWindow& entryNoteWindow(QObject* owner);

} // namespace orbelan::entry_note_printing
