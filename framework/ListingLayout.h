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
    std::vector<PlacedColumn> columns;
};

// Printable band widths in pixels, and the footer's move when the page turns.
constexpr int kPortraitWidth = 718;
constexpr int kLandscapeWidth = 1047;
constexpr int kFooterShift = 328;
constexpr int kFirstColumnLeft = 2;
constexpr int kColumnGap = 10;

// Lays the grid's columns out left to right at their widths on screen: which
// print and how they align by listing and grid kind. The first column that
// does not fit the portrait page turns it to landscape; a column that does
// not fit that either is left out, and the next one is placed after the last
// column kept.
ListingLayout layOutColumns(const std::vector<GridColumn>& grid, ListingKind listing, GridKind kind);

} // namespace orbelan::framework
