#pragma once

#include "host/EntryNoteRows.h"

namespace orbelan::host {

// The entry-note window's current-note dataset: the note it is positioned
// on, with the client, carrier and rural property chosen for it, working
// with cached updates (a posted nota_entrada stays in the cache until the
// updates are committed or cancelled), on the host's connection, whose
// transaction is the dataset's database component's.
class CurrentNote {
public:
    explicit CurrentNote(PGconn* connection) : connection_(connection) {}

    // Positions the dataset on a note, in browse state with nothing cached.
    void positionOn(const EntryNoteRow& row);
    const EntryNoteRow& row() const { return row_; }
    bool positioned() const { return positioned_; }

    void setClient(double code) { row_.client = code; }
    void setCarrier(double code) { row_.carrier = code; }
    void setProperty(double id) { row_.property = id; }

    bool editingOrInserting() const { return editing_; }
    void edit();
    void setNotaEntrada(double number);
    void post();
    bool updatesPending() const { return pending_; }
    void commitUpdates();
    void cancelUpdates();

    bool inTransaction() const;
    void startTransaction();
    void commit();
    void rollback();

private:
    PGconn* connection_;
    EntryNoteRow row_;
    bool positioned_ = false;
    bool editing_ = false;
    bool pending_ = false;
    std::optional<double> applied_; // nota_entrada as last applied
};

} // namespace orbelan::host
