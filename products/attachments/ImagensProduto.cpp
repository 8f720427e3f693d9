#include "products/attachments/ImagensProduto.h"

#include <QFile>
#include <QFileInfo>

namespace orbelan::products {

QString RetornaTipoImagem(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray inicio = f.read(14);
    if (inicio.isEmpty())
        return {};
    if (inicio.startsWith("\xFF\xD8"))
        return QStringLiteral("JPEG");
    if (inicio.startsWith("BM"))
        return QStringLiteral("BMP");
    if (inicio.startsWith("\x89P"))
        return QStringLiteral("PNG");
    return QFileInfo(arquivo).suffix().toUpper();
}

} // namespace orbelan::products
