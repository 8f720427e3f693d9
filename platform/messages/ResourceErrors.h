#pragma once

#include "platform/messages/UserError.h"

#include <string>

namespace orbelan {

// Files the library could not write and printers it could not use: what
// happened and what to do in the session's language; `detail` is what the
// system reported.
UserError cannotWriteFile(const std::string& path, std::string detail);
// `printer` as the user knows it: its name, or the PDF file it writes.
UserError cannotStartPrinting(const std::string& printer, std::string detail);

} // namespace orbelan
