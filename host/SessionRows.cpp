/*
 * Describes the open connection as named parameters and stores them as session rows, and sets the
 * current company. The server, user and password are read back from the live connection, not from
 * the options, so values that libpq took from its environment are included. Both writers go
 * through one helper, which turns a failed statement into an exception.
 */
#include "host/SessionRows.h"

#include "host/HostOptions.h"

#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace orbelan::host {

namespace {

// libpq may return null, from which a std::string must not be built.
std::string text(const char* value)
{
    return value ? value : "";
}

// libpq's quoting of a connection-string value.
std::string quoted(const std::string& value)
{
    // Quotes and backslashes get a backslash in front, so a'b becomes 'a\'b' and blanks stay
    // inside the value.
    std::string result = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "'";
}

// Values travel as text parameters whose types the server infers, which is why numbers are passed
// as strings. The pointers are only borrowed, so the caller's strings must outlive the call.
void run(PGconn* connection, const char* sql, std::initializer_list<const char*> values, const char* failure)
{
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr, std::data(values), nullptr, nullptr, 0),
        PQclear);
    const ExecStatusType status = PQresultStatus(result.get());
    // A SELECT reports PGRES_TUPLES_OK and an INSERT PGRES_COMMAND_OK; both count as success.
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string(failure) + ": " + PQerrorMessage(connection));
}

} // namespace

SessionParameters sessionParameters(PGconn* connection, const HostOptions& options)
{
    std::string server = "dbname=" + quoted(text(PQdb(connection)));
    // An empty host or port is left out, so libpq applies its own default when the string is used.
    if (const char* host = PQhost(connection); host && *host)
        server += " host=" + quoted(host);
    if (const char* port = PQport(connection); port && *port)
        server += " port=" + quoted(port);
    return {
        {"LANGUAGE", std::to_string(options.language)},
        {"DEFAULT COMPANY", std::to_string(options.company)},
        {"SERVER NAME", server},
        {"USER NAME", text(PQuser(connection))},
        {"PASSWORD", text(PQpass(connection))},
    };
}

void writeSessionRows(PGconn* connection, const SessionParameters& parameters)
{
    int order = 0;
    for (const auto& [name, value] : parameters) {
        const std::string row = "*BDE*" + name;
        const std::string position = std::to_string(++order);
        run(connection, "INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ($1, $2, $3)",
            {row.c_str(), value.c_str(), position.c_str()}, "Cannot write the session rows");
    }
}

void setCurrentCompany(PGconn* connection, int company)
{
    const std::string code = std::to_string(company);
    run(connection, "SELECT zorpa.pkg_zorpa__set_empresa($1)", {code.c_str()}, "Cannot set the current company");
}

} // namespace orbelan::host
