#pragma once

#include "entry_note_printing/EntryNoteWindow.h"

#include <libpq-fe.h>

namespace orbelan::host {

// The owner of a print started from the command line: it stands for the
// entry-note window positioned on the note to print, whose client and
// carrier it reads from the note on the host's connection.
class CurrentNote : public QObject, public entry_note_printing::EntryNoteWindow {
    Q_OBJECT
    Q_INTERFACES(orbelan::entry_note_printing::EntryNoteWindow)

public:
    CurrentNote(PGconn* connection, double key);

    double codigoCliente() const override { return client_; }
    double sequencialTransportadora() const override { return carrier_; }

private:
    double client_ = 0;
    double carrier_ = 0;
};

} // namespace orbelan::host
