/*
 * Finds a picture's kind from its leading bytes, so that a wrong extension does not mislead, and
 * uses the extension only when no known start matches.
 */
#include "products/attachments/ImagensProduto.h"

#include "platform/files/ReadFile.h"
#include "platform/messages/UserError.h"

#include <QFileInfo>

namespace orbelan::products {

namespace {

// The length is required even though the tests look at two bytes: a 13-byte file starting with
// "BM" is an error, not a BMP.
constexpr qint64 kBytesLidos = 14;

constexpr UserText ArquivoCurto{
    "Não foi possível ler o arquivo %1: ele tem menos de 14 bytes, curto demais para uma imagem. Escolha outro "
    "arquivo.",
    "No se pudo leer el archivo %1: tiene menos de 14 bytes, demasiado corto para una imagen. Elija otro archivo.",
    "The file %1 could not be read: it has fewer than 14 bytes, too short for a picture. Choose another file."};

} // namespace

QString RetornaTipoImagem(const QString& arquivo)
{
    QByteArray inicio;
    try {
        inicio = files::readFileStart(arquivo, kBytesLidos);
    } catch (const files::ReadError&) {
        return {};
    }
    // Must precede the length test, or an empty file would throw as a short one does.
    if (inicio.isEmpty())
        return {};
    if (inicio.size() < kBytesLidos)
        throw UserError(ArquivoCurto, {QFileInfo(arquivo).fileName().toStdString()},
                        "read error: " + std::to_string(inicio.size()) + " of " + std::to_string(kBytesLidos) +
                            " bytes in " + arquivo.toStdString());
    if (inicio.startsWith("\xFF\xD8"))
        return QStringLiteral("JPEG");
    if (inicio.startsWith("BM"))
        return QStringLiteral("BMP");
    // The escape ends before P, which is not a hex digit, so the bytes compared are 0x89 and 'P'.
    if (inicio.startsWith("\x89P"))
        return QStringLiteral("PNG");
    return QFileInfo(arquivo).suffix().toUpper();
}

} // namespace orbelan::products
