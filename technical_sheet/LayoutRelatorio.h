#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace orbelan::technical_sheet {

// The layouts of the product technical sheet.
enum TLayoutType { ltComercial, ltExportacao, ltFabrica, ltPD, ltFiscal };
// 'C', 'E', 'F', 'P', 'I'.
QChar letraLayout(TLayoutType layout);

// What a layout letter shows of the commercial report.
struct SecoesLayout {
    bool regiaoProduto;   // "Descrição de Tipo", "Descrição Industrial"
    bool idiomas;         // the language list, at the top
    bool nutricional;
    bool listasEmbalagem; // primary and secondary packaging materials
    bool revisoes;
};
// Nothing for a letter that is no layout of the commercial report.
std::optional<SecoesLayout> secoesLayout(QChar letra);

// Height of a text frame's text: each line of the text counts its length
// divided by 150, rounded up (an empty line counts nothing); 0.1667 inch a
// line. A text that counts no line takes one.
int linhasTexto(const QString& texto);
double alturaTextoPolegadas(const QString& texto);
constexpr double kAlturaLinha = 0.1667;   // inch
constexpr double kFolgaMoldura = 0.0937;  // inch, frame beyond the text
constexpr double kDistanciaProximo = 0.15; // inch, from the frame to what follows

// The nutrition table in two columns: with h = n/2 rounded half up, rows 1..h
// on the left of lines 1..h and rows h+1..n on the right of lines 1..n-h.
// Each line holds the 0-based row indexes, -1 for none.
struct LinhaNutricional {
    int esquerda;
    int direita;
    bool operator==(const LinhaNutricional&) const = default;
};
std::vector<LinhaNutricional> divideNutricional(int linhas);

// The picture format by the file's first bytes ("PNG", "JPEG", "GIF", "BMP",
// "ICO"); empty when none is known.
QByteArray tipoImagem(const QByteArray& bytes);

// The descriptive rows of one revision as one text: joined with ';', a
// doubled ";;" made single.
QString textoRevisao(const QStringList& descritivos);

} // namespace orbelan::technical_sheet
