/*
 * Places a grid's columns side by side on a listing page. layOutColumns walks them in grid order,
 * keeps those that printed accepts, takes each left edge from the last column kept, and has place
 * settle the alignments. The page orientation is decided along the way.
 */
#include "framework/ListingLayout.h"

namespace orbelan::framework {

namespace {

using db::FieldType;

// Listagem5 prints hidden columns too, except from a BandedView; Listagem skips them for every
// grid kind.
bool printed(const GridColumn& column, ListingKind listing, GridKind kind)
{
    const bool everyColumn = listing == ListingKind::Listagem5 && kind != GridKind::BandedView;
    return everyColumn || !column.hidden;
}

bool rightJustified(FieldType type, GridKind kind)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
    case FieldType::Float:
    case FieldType::Bcd:
        return true;
    case FieldType::String:
    case FieldType::DateTime:
        return kind != GridKind::DataGrid;
    default:
        return false;
    }
}

PlacedColumn place(const GridColumn& column, ListingKind listing, GridKind kind, int left)
{
    PlacedColumn placed{column.title, column.field, left, column.width, column.titleAlignment, column.alignment};
    // Listagem5 ignores the grid's own alignments: the field type decides, and the title follows
    // its data.
    if (listing == ListingKind::Listagem5) {
        placed.alignment = rightJustified(column.type, kind) ? Qt::AlignRight : Qt::AlignLeft;
        placed.titleAlignment = placed.alignment;
    }
    return placed;
}

} // namespace

ListingLayout layOutColumns(const std::vector<GridColumn>& grid, ListingKind listing, GridKind kind)
{
    ListingLayout layout;
    int bandWidth = kPortraitWidth;
    for (const GridColumn& column : grid) {
        if (!printed(column, listing, kind))
            continue;
        // With widths 300, 400 and 300 the left edges are 2, 312 and 722. The third column ends at
        // 1022, past 718, so the page turns to landscape, where it fits within 1047. The turn
        // stands even when the column that caused it is then left out.
        const int left = layout.columns.empty() ? kFirstColumnLeft
                                                : layout.columns.back().left + layout.columns.back().width + kColumnGap;
        const int right = left + column.width;
        if (right > bandWidth && !layout.landscape) {
            layout.landscape = true;
            bandWidth = kLandscapeWidth;
        }
        if (right > bandWidth)
            continue;
        layout.columns.push_back(place(column, listing, kind, left));
    }
    return layout;
}

} // namespace orbelan::framework
