#pragma once

#include <QString>

#include <libpq-fe.h>

#include <optional>
#include <vector>

namespace orbelan::host {

// One entry note as the host's entry-note window lists it.
struct EntryNoteRow {
    double key = 0;
    std::optional<double> number; // nota_entrada
    double company = 0;
    QString issued;               // dd/mm/yyyy
    double client = 0;            // codigo_cliente; 0 when empty
    double carrier = 0;           // sequencial_transportadora; 0 when empty
    double property = 0;          // the rural property chosen for the note; 0 for none
    QString printed;              // uso_interno
    int items = 0;
};

// A code with its name, for the window's choices.
struct Choice {
    double code = 0;
    QString name;
};

// The host's own reads of the demo database, on its connection.
class EntryNoteRows {
public:
    explicit EntryNoteRows(PGconn* connection) : connection_(connection) {}

    std::vector<EntryNoteRow> notes() const;
    std::optional<EntryNoteRow> note(double key) const;
    std::vector<Choice> clients() const;
    std::vector<Choice> carriers() const;
    // The producers' rural properties.
    std::vector<Choice> ruralProperties() const;

private:
    std::vector<EntryNoteRow> readNotes(const char* where, const std::vector<std::string>& values) const;
    std::vector<Choice> readChoices(const char* sql) const;

    PGconn* connection_;
};

// The transaction of the host's connection.
bool inTransaction(PGconn* connection);
// Runs a command of the host's connection (BEGIN, COMMIT, ROLLBACK); throws
// std::runtime_error with the server's message when it fails.
void runCommand(PGconn* connection, const char* command);

} // namespace orbelan::host
