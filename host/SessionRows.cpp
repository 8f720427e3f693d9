#include "host/SessionRows.h"

#include "host/HostOptions.h"

#include <memory>
#include <stdexcept>

namespace orbelan::host {

namespace {

std::string text(const char* value)
{
    return value ? value : "";
}

// libpq's quoting of a connection-string value.
std::string quoted(const std::string& value)
{
    std::string result = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "'";
}

} // namespace

SessionParameters sessionParameters(PGconn* connection, const HostOptions& options)
{
    std::string server = "dbname=" + quoted(text(PQdb(connection)));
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
        const char* values[] = {row.c_str(), value.c_str(), position.c_str()};
        std::unique_ptr<PGresult, void (*)(PGresult*)> result(
            PQexecParams(connection, "INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                         3, nullptr, values, nullptr, nullptr, 0),
            PQclear);
        if (PQresultStatus(result.get()) != PGRES_COMMAND_OK)
            throw std::runtime_error("Cannot write the session rows: " + std::string(PQerrorMessage(connection)));
    }
}

} // namespace orbelan::host
