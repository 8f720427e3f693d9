#pragma once

#include "entry_note_printing/EntryNoteSource.h"
#include "entry_note_printing/EntryNoteOwner.h"

namespace orbelan::entry_note_printing {

// The number of a self-issued producer note. A note already printed
// (USO_INTERNO not empty) keeps its stored number and nothing is written,
// also when it was numbered by another workstation after its header was
// read (its mark is read again under the lock). On the first print the
// company's next number is taken under the lock of the note sequences,
// skipping numbers that end in six zeros, and written to
// the window's current note, the sequence, the note with its mark and the
// note's stock-ledger rows, in the transaction of the window's database
// component, which is committed (also one the host had open). A failure
// rolls back, cancels the window's cached change and passes on; a company
// without a sequence is refused with a message and the silent abort.
double NumeraNotaProdutor(EntryNoteSource& source, EntryNoteWindow& window, double key, const NoteHeader& header,
                          std::optional<double> property, const QString& tag);

// n + 1 when n has more than six digits and its last six are zeros.
double skipSixZeros(double number);

} // namespace orbelan::entry_note_printing
