#pragma once

#include "platform/textprint/PageSettings.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace orbelan::textprint {

// One text as the report placed it: 1-based line and column of its first
// character, in the given style.
struct Placement {
    int line = 0;
    int column = 0;
    QString text;
    TextStyle textStyle = style::None;

    bool operator==(const Placement&) const = default;
};

struct TextPage {
    std::vector<Placement> placements; // in call order

    bool empty() const { return placements.empty(); }
};

// A closed report: its geometry and its pages, without trailing empty pages.
struct TextDocument {
    PageSettings settings;
    std::vector<TextPage> pages;

    // The pages first..last (1-based, inclusive); 0 means no bound.
    TextDocument pageRange(int first, int last) const;
};

// A page as a grid of characters: one string per line of the page, each
// character in the cell of its logical column (a styled character takes one
// cell whatever its pitch). Later texts overwrite earlier ones, but a blank
// never erases a character. Text below the last line is left out; trailing
// blanks are removed.
QStringList renderPage(const TextPage& page, const PageSettings& settings);

// Every page of the document rendered, pages separated by form feeds.
QString renderText(const TextDocument& document);

} // namespace orbelan::textprint
