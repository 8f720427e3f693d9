#pragma once

// The host's entry-note window as the layouts that read their owner use it:
// a host's window implements it (Q_INTERFACES) and passes itself as the
// owner of a print entry point; those layouts refuse any other owner.
// The library hands it on to hosts from its boundary.

#include <QObject>

namespace orbelan::entry_note_printing {

class EntryNoteWindow {
public:
    virtual ~EntryNoteWindow() = default;

    // The current note's codigo_cliente.
    virtual double codigoCliente() const = 0;
    // The current note's sequencial_transportadora; 0 when empty.
    virtual double sequencialTransportadora() const = 0;
    // The rural property chosen for the note; 0 when none is.
    virtual double idPropriedadeRural() const = 0;

    // The current-note dataset, which works with cached updates: whether it
    // is editing or inserting, edit, set its nota_entrada, post (the change
    // stays in the cache), and commit (count as applied) or cancel its
    // cached updates.
    virtual bool editingOrInserting() const = 0;
    virtual void edit() = 0;
    virtual void setNotaEntrada(double number) = 0;
    virtual void post() = 0;
    virtual void commitUpdates() = 0;
    virtual void cancelUpdates() = 0;

    // The transaction of the dataset's database component, on the
    // connection the host handed to DBSync.
    virtual bool inTransaction() const = 0;
    virtual void startTransaction() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
};

} // namespace orbelan::entry_note_printing

#define OrbelanEntryNoteWindow_iid "orbelan.library.EntryNoteWindow/2"
Q_DECLARE_INTERFACE(orbelan::entry_note_printing::EntryNoteWindow, OrbelanEntryNoteWindow_iid)
