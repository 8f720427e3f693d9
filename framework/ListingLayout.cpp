#include "framework/ListingLayout.h"

#include <algorithm>
#include <iterator>

namespace orbelan::framework {

namespace {

using db::FieldType;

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
    if (listing == ListingKind::Listagem5) {
        placed.alignment = rightJustified(column.type, kind) ? Qt::AlignRight : Qt::AlignLeft;
        placed.titleAlignment = placed.alignment;
    }
    return placed;
}

struct Narrowed {
    std::vector<int> widths;
    double textScale = 1.0;
};

// The widths brought down to `available` pixels in all.
Narrowed narrowed(const std::vector<GridColumn>& columns, int available)
{
    long long preferred = 0;
    long long narrowest = 0;
    for (const GridColumn& column : columns) {
        preferred += column.width;
        narrowest += std::min(column.minimum, column.width);
    }
    Narrowed result;
    if (preferred > available && narrowest >= available && narrowest > 0)
        result.textScale = static_cast<double>(std::max(available, 0)) / static_cast<double>(narrowest);
    for (const GridColumn& column : columns) {
        const long long minimum = std::min(column.minimum, column.width);
        long long width = column.width;
        if (preferred > available && narrowest < available)
            width = minimum + (column.width - minimum) * (available - narrowest) / (preferred - narrowest);
        else if (preferred > available)
            width = narrowest > 0 ? minimum * std::max(available, 0) / narrowest : 0;
        result.widths.push_back(static_cast<int>(std::max(1LL, width)));
    }
    return result;
}

} // namespace

ListingLayout layOutColumns(const std::vector<GridColumn>& grid, ListingKind listing, GridKind kind)
{
    std::vector<GridColumn> columns;
    std::copy_if(grid.begin(), grid.end(), std::back_inserter(columns),
                 [&](const GridColumn& column) { return printed(column, listing, kind); });
    ListingLayout layout;
    if (columns.empty())
        return layout;
    const int gaps = kFirstColumnLeft + kColumnGap * (static_cast<int>(columns.size()) - 1);
    int preferred = gaps;
    for (const GridColumn& column : columns)
        preferred += column.width;
    layout.landscape = preferred > kPortraitWidth;
    const Narrowed fitted = narrowed(columns, (layout.landscape ? kLandscapeWidth : kPortraitWidth) - gaps);
    layout.textScale = fitted.textScale;
    int left = kFirstColumnLeft;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        PlacedColumn placed = place(columns[i], listing, kind, left);
        placed.width = fitted.widths[i];
        layout.columns.push_back(placed);
        left += placed.width + kColumnGap;
    }
    return layout;
}

} // namespace orbelan::framework
