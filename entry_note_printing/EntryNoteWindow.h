#pragma once

#include <QObject>

namespace orbelan::entry_note_printing {

// The host's entry-note window as the layouts that print from it read it:
// the client and the carrier that its current note names. The host's window
// implements this interface (Q_INTERFACES) and passes itself as the owner.
class EntryNoteWindow {
public:
    virtual ~EntryNoteWindow() = default;

    // codigo_cliente of the current note.
    virtual double codigoCliente() const = 0;
    // sequencial_transportadora of the current note; 0 when empty.
    virtual double sequencialTransportadora() const = 0;
};

// The owner as the host's entry-note window; an error when it is none.
const EntryNoteWindow& entryNoteWindow(QObject* owner);

} // namespace orbelan::entry_note_printing

#define OrbelanEntryNoteWindow_iid "orbelan.entry_note_printing.EntryNoteWindow"
Q_DECLARE_INTERFACE(orbelan::entry_note_printing::EntryNoteWindow, OrbelanEntryNoteWindow_iid)
