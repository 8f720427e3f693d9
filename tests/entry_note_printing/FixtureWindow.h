#pragma once

#include "entry_note_printing/EntryNoteWindow.h"

#include <QStringList>

#include <optional>

namespace orbelan::entry_note_printing::testing {

// The host's entry-note window as the layouts use it: the client, the
// carrier and the rural property of its current note, its one cached field
// nota_entrada, and a transaction; every call is recorded.
class FixtureWindow : public QObject, public EntryNoteWindow {
    Q_OBJECT
    Q_INTERFACES(orbelan::entry_note_printing::EntryNoteWindow)

public:
    double client = 500;
    double carrier = 0;
    double property = 0;
    bool editing = false;
    bool transaction = false;
    std::optional<double> notaEntrada;     // the value the dataset shows
    std::optional<double> pendingNumber;   // posted, not yet applied
    QStringList calls;

    double codigoCliente() const override { return client; }
    double sequencialTransportadora() const override { return carrier; }
    double idPropriedadeRural() const override { return property; }

    bool editingOrInserting() const override { return editing; }
    void edit() override 
    {
        record("edit");
        editing = true;
    }
    void setNotaEntrada(double number) override
    {
        record(QStringLiteral("nota_entrada %1").arg(number));
        notaEntrada = number;
    }
    void post() override
    {
        record("post");
        editing = false;
        pendingNumber = notaEntrada;
    }
    void commitUpdates() override 
    {
        record("commit updates");
        pendingNumber.reset();
    }
    void cancelUpdates() override
    {
        record("cancel updates");
        if (pendingNumber)
            notaEntrada.reset();
        pendingNumber.reset();
    }

    bool inTransaction() const override { return transaction; }
    void startTransaction() override 
    {
        record("start transaction");
        transaction = true;
    }
    void commit() override 
    {
        record("commit");
        transaction = false;
    }
    void rollback() override 
    {
        record("rollback");
        transaction = false;
    }

private:
    void record(const QString& call) { calls.append(call); }
};

} // namespace orbelan::entry_note_printing::testing
