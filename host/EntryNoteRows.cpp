/*
 * Reads notes and choice lists through libpq and maps the text results to plain structs. The
 * public reads go through readNotes or readChoices, which share one query helper that throws when
 * the server returns no row set. The transaction helpers at the end work on the same connection,
 * so they see and change the state these reads run in.
 */
#include "host/EntryNoteRows.h"

#include <QByteArray>

#include <memory>
#include <stdexcept>
#include <string>

namespace orbelan::host {

namespace {

using Result = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// Values travel as text parameters with types left to the server, and the results come back as
// text too. The unique_ptr clears the result also when the status check throws.
Result query(PGconn* connection, const std::string& sql, const std::vector<std::string>& values)
{
    // The pointers borrow from `values`, which must stay alive and unchanged until PQexecParams
    // returns.
    std::vector<const char*> pointers;
    for (const std::string& value : values)
        pointers.push_back(value.c_str());
    Result result(PQexecParams(connection, sql.c_str(), static_cast<int>(pointers.size()), nullptr, pointers.data(),
                               nullptr, nullptr, 0),
                  PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error("Cannot read the entry notes: " + std::string(PQerrorMessage(connection)));
    return result;
}

QString text(const PGresult* result, int row, int column)
{
    // PQgetvalue gives an empty string for a null column, so null and empty text look the same
    // here.
    return QString::fromUtf8(PQgetvalue(result, row, column));
}

// An empty value reads as 0.
double number(const PGresult* result, int row, int column)
{
    return PQgetisnull(result, row, column) ? 0 : QByteArray(PQgetvalue(result, row, column)).toDouble();
}

// A note's rural property: its own, else the first of its client's.
const char* const NotesSql =
    "SELECT n.sequencial_nota_entrada, n.nota_entrada, n.codigo_empresa, to_char(n.data_emissao, 'DD/MM/YYYY'),"
    "       n.codigo_cliente, n.sequencial_transportadora,"
    "       coalesce(n.id_propriedade_rural, (SELECT min(p.id_propriedade_rural) FROM zorpa_coop.propriedade_rural p"
    "                                          WHERE p.codigo_cliente = n.codigo_cliente)),"
    "       n.uso_interno,"
    "       (SELECT count(*) FROM zorpa_mat.item_entrada i WHERE i.sequencial_nota_entrada = n.sequencial_nota_entrada)"
    "  FROM zorpa_mat.nota_entrada n ";

} // namespace

// `where` is pasted between the FROM clause and the ORDER BY, so it must be fixed SQL text; data
// goes in `values` as $1, $2 and so on. The column indexes below follow the select list of
// NotesSql, and both must change together.
std::vector<EntryNoteRow> EntryNoteRows::readNotes(const char* where, const std::vector<std::string>& values) const
{
    const Result result = query(connection_, std::string(NotesSql) + where + " ORDER BY n.sequencial_nota_entrada",
                                values);
    std::vector<EntryNoteRow> rows;
    for (int i = 0; i < PQntuples(result.get()); ++i) {
        EntryNoteRow row;
        row.key = number(result.get(), i, 0);
        // A null nota_entrada stays empty instead of becoming 0, so a note without a number can be
        // told from one numbered 0.
        if (!PQgetisnull(result.get(), i, 1))
            row.number = number(result.get(), i, 1);
        row.company = number(result.get(), i, 2);
        row.issued = text(result.get(), i, 3);
        row.client = number(result.get(), i, 4);
        row.carrier = number(result.get(), i, 5);
        row.property = number(result.get(), i, 6);
        row.printed = text(result.get(), i, 7);
        row.items = static_cast<int>(number(result.get(), i, 8));
        rows.push_back(row);
    }
    return rows;
}

std::vector<EntryNoteRow> EntryNoteRows::notes() const
{
    return readNotes("", {});
}

std::optional<EntryNoteRow> EntryNoteRows::note(double key) const
{
    std::vector<EntryNoteRow> rows = readNotes("WHERE n.sequencial_nota_entrada = $1", {std::to_string(key)});
    return rows.empty() ? std::nullopt : std::optional<EntryNoteRow>(rows.front());
}

std::vector<Choice> EntryNoteRows::readChoices(const char* sql) const
{
    const Result result = query(connection_, sql, {});
    std::vector<Choice> choices;
    for (int i = 0; i < PQntuples(result.get()); ++i)
        choices.push_back({number(result.get(), i, 0), text(result.get(), i, 1)});
    return choices;
}

std::vector<Choice> EntryNoteRows::clients() const
{
    // The 1 is the first selected column, the code: it gives clients of the same name a stable
    // order.
    return readChoices("SELECT codigo_cliente, razao_social FROM zorpa_fin.cliente ORDER BY razao_social, 1");
}

std::vector<Choice> EntryNoteRows::carriers() const
{
    return readChoices(
        "SELECT sequencial_transportadora, razao_social FROM zorpa_ven.transportadora ORDER BY razao_social, 1");
}

std::vector<Choice> EntryNoteRows::ruralProperties() const
{
    return readChoices("SELECT id_propriedade_rural, descricao FROM zorpa_coop.propriedade_rural ORDER BY 2, 1");
}

bool inTransaction(PGconn* connection)
{
    const PGTransactionStatusType status = PQtransactionStatus(connection);
    // A failed transaction counts too, because the server keeps it open until a ROLLBACK. Idle, a
    // command still running and a lost connection all give false.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

void runCommand(PGconn* connection, const char* command)
{
    const Result result(PQexec(connection, command), PQclear);
    // A statement that returns rows ends with another status and would throw here even when it
    // succeeds.
    if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
        throw std::runtime_error(std::string(command) + ": " + PQerrorMessage(connection));
}

} // namespace orbelan::host
