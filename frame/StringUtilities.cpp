/*
 * Pads, trims and simplifies text through functions without shared state, apart from a table and a
 * pattern built on first use. Two notions of blank exist side by side: the TiraEspacos family
 * strips character 32 alone, while JuntaLinhas also strips control characters such as tabs.
 */
#include "frame/StringUtilities.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace orbelan::frame {

namespace {

const QChar Blank = QLatin1Char(' ');

// Turns the rows, each listing the characters that share one replacement, into a map from
// character to replacement, so TiraAcentos needs one lookup per character.
QHash<char16_t, QChar> buildAccentTable()
{
    struct Row {
        char16_t to;
        std::u16string_view from;
    };
    static constexpr Row rows[] = {
        {u' ', u"\u0022\u0027\u00A3\u00A4\u00A9\u00AC\u00B1\u00B6\u00BC\u00BD\u00BE\u00BF\u00DE\u00F7\u00FE\u201D\u2020\u2021"},
        {u'A', u"\u00C0\u00C1\u00C2\u00C3\u00C4\u00C5\u00C6"},
        {u'C', u"\u00C7"},
        {u'D', u"\u00D0"},
        {u'E', u"\u00C8\u00C9\u00CA\u00CB"},
        {u'I', u"\u00A1\u00CC\u00CD\u00CE\u00CF"},
        {u'N', u"\u00D1"},
        {u'O', u"\u00D2\u00D3\u00D4\u00D5\u00D6\u00D8"},
        {u'R', u"\u0152"},
        {u'S', u"\u0153\u0160"},
        {u'U', u"\u00D9\u00DA\u00DB"},
        {u'Y', u"\u00DD\u0178"},
        {u'Z', u"\u017D"},
        {u'z', u"\u017E"},
        {u'a', u"\u00A6\u00AA\u00E0\u00E1\u00E2\u00E3\u00E4\u00E5\u00E6"},
        {u'b', u"\u00DF"},
        {u'c', u"\u00A2\u00E7"},
        {u'e', u"\u00E8\u00E9\u00EA\u00EB"},
        {u'f', u"\u0192"},
        {u'i', u"\u00EC\u00ED\u00EE\u00EF"},
        {u'n', u"\u00F1"},
        {u'o', u"\u00A7\u00B0\u00BA\u00F2\u00F3\u00F4\u00F5\u00F6\u00F8"},
        {u'u', u"\u00B5\u00F9\u00FA\u00FB"},
        {u'y', u"\u00A5\u00FD\u00FF"},
        {u'2', u"\u00B2"},
        {u'3', u"\u00B3"},
    };
    QHash<char16_t, QChar> table;
    for (const Row& row : rows) {
        for (char16_t from : row.from)
            table.insert(from, QChar(row.to));
    }
    return table;
}

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32;
}

QString trimBlanksAndControls(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && isBlankOrControl(text[first]))
        ++first;
    // Stopping at first keeps text made only of blanks from running past the start; it gives an
    // empty result.
    while (last > first && isBlankOrControl(text[last - 1]))
        --last;
    return text.mid(first, last - first);
}

} // namespace

QString AlinhaDireita(const QString& texto, int largura)
{
    // The padding counts the blanks that are then stripped: " ab " with width 6 has length 4, so
    // two blanks precede "ab" and the result has 4 characters. Text as long as the width or longer
    // gets no padding, because Replica returns nothing for 0 or less.
    return Replica(Blank, largura - static_cast<int>(texto.size())) + TiraEspacos(texto);
}

QString TiraEspacos(const QString& texto)
{
    return TiraEspacosEsquerda(TiraEspacosDireita(texto));
}

QString TiraEspacosEsquerda(const QString& texto)
{
    qsizetype first = 0;
    while (first < texto.size() && texto[first] == Blank)
        ++first;
    return texto.mid(first);
}

QString TiraEspacosDireita(const QString& texto)
{
    qsizetype last = texto.size();
    while (last > 0 && texto[last - 1] == Blank)
        --last;
    return texto.left(last);
}

QString Replica(QChar caractere, int quantidade)
{
    return quantidade > 0 ? QString(quantidade, caractere) : QString();
}

QString TiraAcentos(const QString& texto)
{
    static const QHash<char16_t, QChar> table = buildAccentTable();
    QString result = texto;
    // A character missing from the table is its own default, so it stays and the length never
    // changes. A letter written as base plus combining mark keeps its mark.
    for (QChar& c : result)
        c = table.value(c.unicode(), c);
    return result;
}

QString JuntaLinhas(const QString& texto)
{
    // CR LF must come first in the pattern: otherwise its two characters would split as two
    // breaks, adding an empty line and thus an extra blank.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    QString joined;
    // "a \r\n\tb" gives "a " and "b ", and the final trim leaves "a b". An empty line between two
    // others still adds its own blank.
    for (const QString& line : texto.split(lineBreak))
        joined += trimBlanksAndControls(line) + Blank;
    return trimBlanksAndControls(joined);
}

} // namespace orbelan::frame
