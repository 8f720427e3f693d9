#pragma once

#include "entry_note_printing/EntryNoteWindow.h"

namespace orbelan::entry_note_printing::testing {

// The host's entry-note window as the layouts read it: the client and the
// carrier of its current note.
class FixtureWindow : public QObject, public EntryNoteWindow {
    Q_OBJECT
    Q_INTERFACES(orbelan::entry_note_printing::EntryNoteWindow)

public:
    double client = 500;
    double carrier = 0;

    double codigoCliente() const override { return client; }
    double sequencialTransportadora() const override { return carrier; }
};

} // namespace orbelan::entry_note_printing::testing
