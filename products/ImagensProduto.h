#pragma once

#include <QByteArray>
#include <QString>

namespace orbelan::products {

// The kind of a picture file by its first bytes: "JPEG", "BMP" or "PNG";
// any other start gives the file's extension in capitals; an empty or
// unreadable file gives "". A file shorter than 14 bytes is read as far as
// it goes.
QString RetornaTipoImagem(const QString& arquivo);
// Pictures the desktop is asked to open: PNG and JPEG, by their bytes.
bool ehImagemAbrivel(const QByteArray& inicio);

} // namespace orbelan::products
