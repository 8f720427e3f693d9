#pragma once

#include <QString>

namespace orbelan::products {

// The kind of a picture file by its first 14 bytes: "JPEG", "BMP" or "PNG";
// any other start gives the file's extension in capitals; an empty or
// unreadable file, or one that is not a regular file (a FIFO, a device),
// gives "". A file shorter than 14 bytes is a read error (UserError).
QString RetornaTipoImagem(const QString& arquivo);

} // namespace orbelan::products
