#pragma once

#include <QString>

// Text routines of the printed forms.
namespace orbelan::frame {

// Blanks for the width minus the length of the text as passed, then the text
// without its surrounding blanks; nothing is cut.
QString AlinhaDireita(const QString& texto, int largura);

// Blank means character 32 only.
QString TiraEspacos(const QString& texto);
QString TiraEspacosEsquerda(const QString& texto);
QString TiraEspacosDireita(const QString& texto);

// The character count times; empty for a count of 0 or less.
QString Replica(QChar caractere, int quantidade);

// Accented letters and some signs replaced one for one by what a text-mode
// printer can show.
QString TiraAcentos(const QString& texto);

// The lines of a text (CR LF, LF or CR) as one line: each line without its
// surrounding blanks and control characters, joined by one blank.
QString JuntaLinhas(const QString& texto);

} // namespace orbelan::frame
