#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orbelan::host {

// What the command line asks of orbelan-host.
struct HostOptions {
    std::string connection; // libpq connection string; empty: the libpq environment
    std::string library;    // path of liborbelan.so; empty: beside the program
    int language = 1;       // LANGUAGE of the session rows
    int company = 1;        // DEFAULT COMPANY of the session rows
    std::string entry;      // entry point to call between DBSync and LibExit; empty: none
    std::optional<double> key; // entry-note key of a print entry point
    std::string pdf;        // print into this PDF file instead of a printer
    std::string text;       // print into this text file instead of a printer
    bool modal = false;     // workbench: Ex_F_Produtos with the modal flag
    bool help = false;
};

// Throws std::invalid_argument with a message for a command line it cannot use.
HostOptions parseHostOptions(const std::vector<std::string>& arguments);

const char* hostUsage();

} // namespace orbelan::host
