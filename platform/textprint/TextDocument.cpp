/*
 * Cuts page ranges out of a document and renders placed texts as rows of characters, one per
 * column.
 */
#include "platform/textprint/TextDocument.h"

namespace orbelan::textprint {

TextDocument TextDocument::pageRange(int first, int last) const
{
    TextDocument range{settings, {}};
    const int from = first > 0 ? first : 1;
    const int to = last > 0 ? last : static_cast<int>(pages.size());
    // With 5 pages, (0, 3) gives pages 1 to 3, (4, 9) gives 4 and 5, and (6, 0) gives none but
    // keeps the settings.
    for (int number = from; number <= to && number <= static_cast<int>(pages.size()); ++number)
        range.pages.push_back(pages[number - 1]);
    return range;
}

namespace {

void place(QString& row, int column, const QString& text)
{
    const int end = column - 1 + text.size();
    if (row.size() < end)
        row.resize(end, QLatin1Char(' '));
    for (int i = 0; i < text.size(); ++i) {
        // Spaces leave what is already there: "A  B" and then "  C", both at column 1, give "A
        // CB".
        if (text[i] != QLatin1Char(' '))
            row[column - 1 + i] = text[i];
    }
}

} // namespace

QStringList renderPage(const TextPage& page, const PageSettings& settings)
{
    QStringList rows;
    for (int i = 0; i < settings.lines; ++i)
        rows.append(QString());
    for (const Placement& placement : page.placements) {
        // Texts placed outside the page's lines are left out.
        if (placement.line >= 1 && placement.line <= settings.lines)
            place(rows[placement.line - 1], placement.column, placement.text);
    }
    for (QString& row : rows) {
        while (row.endsWith(QLatin1Char(' ')))
            row.chop(1);
    }
    return rows;
}

QString renderText(const TextDocument& document)
{
    QStringList pages;
    for (const TextPage& page : document.pages)
        pages.append(renderPage(page, document.settings).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // The form feed separates pages, so none follows the last.
    return pages.join(QLatin1Char('\f'));
}

} // namespace orbelan::textprint
