/*
 * Holds the layout decisions of the printed sheet as functions without state: sections by letter,
 * text heights, the split of the nutrition table, picture formats and revision text.
 */
#include "technical_sheet/LayoutRelatorio.h"

#include <QRegularExpression>

namespace orbelan::technical_sheet {

QChar letraLayout(TLayoutType layout)
{
    // Indexed by the enum value, so the letters must keep the order of TLayoutType.
    static const char letras[] = {'C', 'E', 'F', 'P', 'I'};
    return QLatin1Char(letras[layout]);
}

std::optional<SecoesLayout> secoesLayout(QChar letra)
{
    switch (letra.toLatin1()) {
    case 'C':
        return SecoesLayout{true, false, true, false, false};
    case 'E':
        return SecoesLayout{false, true, false, false, false};
    case 'F':
        return SecoesLayout{true, false, true, true, false};
    case 'P':
        return SecoesLayout{true, false, true, true, true};
    // 'I' also ends here, although letraLayout can return it.
    default:
        return std::nullopt;
    }
}

int linhasTexto(const QString& texto)
{
    int linhas = 0;
    // A text with lines of 300, 0 and 10 characters counts 2 + 0 + 1 = 3, which makes 0.5001 inch.
    for (const QString& linha : texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
        linhas += (static_cast<int>(linha.size()) + 149) / 150;
    return linhas;
}

double alturaTextoPolegadas(const QString& texto)
{
    return std::max(linhasTexto(texto), 1) * kAlturaLinha;
}

std::vector<LinhaNutricional> divideNutricional(int linhas)
{
    // Five rows give {0,3}, {1,4}, {2,-1}; zero rows give an empty list.
    const int metade = (linhas + 1) / 2;
    std::vector<LinhaNutricional> resultado;
    for (int i = 0; i < metade; ++i)
        resultado.push_back({i, metade + i < linhas ? metade + i : -1});
    return resultado;
}

QByteArray tipoImagem(const QByteArray& bytes)
{
    if (bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return "PNG";
    if (bytes.startsWith("\xff\xd8\xff"))
        return "JPEG";
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return "GIF";
    if (bytes.startsWith("BM"))
        return "BMP";
    // The explicit length is needed because the signature begins with a zero byte, where a C
    // string would end.
    if (bytes.startsWith(QByteArray("\x00\x00\x01\x00", 4)))
        return "ICO";
    return {};
}

QString textoRevisao(const QStringList& descritivos)
{
    // "a;" and "b" join as "a;;b" and become "a;b".
    return descritivos.join(QLatin1Char(';')).replace(QLatin1String(";;"), QLatin1String(";"));
}

} // namespace orbelan::technical_sheet
