/*
 * Keeps one note in memory with a small edit state: positionOn, then edit, setNotaEntrada and
 * post, then commitUpdates or cancelUpdates. These change flags and values here, while the
 * transaction calls go to the connection.
 */
#include "host/CurrentNote.h"

#include <stdexcept>

namespace orbelan::host {

void CurrentNote::positionOn(const EntryNoteRow& row)
{
    row_ = row;
    positioned_ = true;
    editing_ = false;
    pending_ = false;
    applied_ = row.number;
}

void CurrentNote::edit()
{
    if (!positioned_)
        throw std::logic_error("The entry-note window has no current note.");
    editing_ = true;
}

void CurrentNote::setNotaEntrada(double number)
{
    if (!editing_)
        throw std::logic_error("The current note is not being edited.");
    row_.number = number;
}

void CurrentNote::post()
{
    editing_ = false;
    pending_ = true;
}

void CurrentNote::commitUpdates()
{
    pending_ = false;
    applied_ = row_.number;
}

void CurrentNote::cancelUpdates()
{
    editing_ = false;
    pending_ = false;
    // With 5 applied and 6 typed, this puts back 5; client, carrier and property stay as chosen.
    row_.number = applied_;
}

bool CurrentNote::inTransaction() const
{
    return host::inTransaction(connection_);
}

void CurrentNote::startTransaction()
{
    runCommand(connection_, "BEGIN");
}

void CurrentNote::commit()
{
    runCommand(connection_, "COMMIT");
}

void CurrentNote::rollback()
{
    runCommand(connection_, "ROLLBACK");
}

} // namespace orbelan::host
