/*
 * Builds the errors for files that cannot be written and printers that cannot start, joining a
 * fixed text in three languages with the name concerned and the system's own detail.
 */
#include "platform/messages/ResourceErrors.h"

namespace orbelan {

namespace {

// The texts stand in the order of UserText's fields: Portuguese, Spanish, English. Each needs its
// %1, or the name is lost in that language.
constexpr UserText fileNotWritten{
    "Não foi possível gravar o arquivo %1. Verifique se a pasta existe, se você pode gravar nela e se há espaço em "
    "disco, e se o arquivo não está aberto em outro programa.",
    "No fue posible grabar el archivo %1. Verifique que la carpeta exista, que usted pueda grabar en ella y que "
    "haya espacio en disco, y que el archivo no esté abierto en otro programa.",
    "Could not write the file %1. Check that the folder exists, that you may write in it and there is disk space, "
    "and that the file is not open in another program."};

constexpr UserText printingNotStarted{
    "Não foi possível iniciar a impressão em %1. Verifique se a impressora está ligada e disponível no sistema de "
    "impressão; se o problema continuar, avise o administrador do sistema.",
    "No fue posible iniciar la impresión en %1. Verifique que la impresora esté encendida y disponible en el "
    "sistema de impresión; si el problema continúa, avise al administrador del sistema.",
    "Could not start printing on %1. Check that the printer is on and available in the printing system; if the "
    "problem persists, tell the system administrator."};

} // namespace

UserError cannotWriteFile(const std::string& path, std::string detail)
{
    // UserError puts the path in place of %1 while it is being constructed, so the view of path is
    // not needed afterwards.
    return UserError(fileNotWritten, {path}, std::move(detail));
}

UserError cannotStartPrinting(const std::string& printer, std::string detail)
{
    return UserError(printingNotStarted, {printer}, std::move(detail));
}

} // namespace orbelan
