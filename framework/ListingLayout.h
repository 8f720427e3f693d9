#pragma once

#include "platform/db/Value.h"

#include <QString>
#include <QtCore/qnamespace.h>

#include <vector>

namespace orbelan::framework {

// The grid kinds a listing is built from; they differ in which columns print
// and how they align.
enum class GridKind { DataGrid, TableView, BandedView };

// Which listing: TF_Listagem prints what a data grid shows; TF_Listagem5
// follows the rules of each grid kind.
enum class ListingKind { Listagem, Listagem5 };

// One grid column as the listing sees it. Widths in screen pixels (96 dpi).
struct GridColumn {
    QString title;
    QString field;
    int width = 0;
    bool hidden = false;
    db::FieldType type = db::FieldType::String;
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    Qt::Alignment alignment = Qt::AlignLeft;
    // The narrowest it prints without breaking a word of its title or texts.
    int minimum = 0;
};

struct PlacedColumn {
    QString title;
    QString field;
    int left = 0;
    int width = 0;
    Qt::Alignment titleAlignment;
    Qt::Alignment alignment;
};

struct ListingLayout {
    bool landscape = false;
    // Below 1 when even the narrowest columns do not fit: their texts print
    // that much smaller.
    double textScale = 1.0;
    std::vector<PlacedColumn> columns;
};

// Printable band widths in pixels, and the footer's move when the page turns.
constexpr int kPortraitWidth = 718;
constexpr int kLandscapeWidth = 1047;
constexpr int kFooterShift = 328;
constexpr int kFirstColumnLeft = 2;
constexpr int kColumnGap = 10;

// Lays the grid's columns out left to right at their widths on screen: which
// print and how they align by listing and grid kind. Columns that do not fit
// the portrait page turn it to landscape; when they do not fit that either,
// every one still prints, narrowed: each gives up the same share of what it
// has beyond its minimum, and its texts wrap; when the minimums do not fit,
// they shrink in proportion and so do the texts.
ListingLayout layOutColumns(const std::vector<GridColumn>& grid, ListingKind listing, GridKind kind);

} // namespace orbelan::framework
