#pragma once

#include <libpq-fe.h>

#include <string>
#include <utility>
#include <vector>

namespace orbelan::host {

struct HostOptions;

// The host's session parameters, in the order it writes them.
using SessionParameters = std::vector<std::pair<std::string, std::string>>;

// LANGUAGE, DEFAULT COMPANY, SERVER NAME, USER NAME and PASSWORD: the
// connection's own server, user and password, so that the library can open
// a second connection like it.
SessionParameters sessionParameters(PGconn* connection, const HostOptions& options);

// Inserts each parameter as a row of ZORPA.ZORPA_session named "*BDE*" +
// name, n_value its position from 1. The rows hold the password: they are
// never printed.
void writeSessionRows(PGconn* connection, const SessionParameters& parameters);

// Makes the company current for the connection's session, as the suite's
// host does at login: the library keeps the host's company on the shared
// connection.
void setCurrentCompany(PGconn* connection, int company);

} // namespace orbelan::host
