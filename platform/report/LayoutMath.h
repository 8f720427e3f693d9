#pragma once

#include "platform/report/Report.h"

#include <QRectF>
#include <QSizeF>

#include <vector>

namespace orbelan::report {

// A picture stretched to the frame keeping its proportions, centred in it.
QRectF fitKeepingAspect(const QSizeF& picture, const QRectF& frame);

struct BandGeometry {
    double height = 0;         // printed height of the band
    std::vector<QRectF> rects; // one per element, band coordinates
};

// Where a band's elements go once its memos have grown. needed[i] is the
// height element i's text needs (memos only; 0 for the others). A memo grows
// to what it needs, elements that start below a grown memo move down by its
// growth, and the band keeps the space it had below its lowest element.
BandGeometry growBand(const Band& band, const std::vector<double>& needed);

// First and last page (0-based) of each instance of the outermost group,
// indexed by the instance number.
struct PageSpan {
    int first = 0;
    int last = 0;
    int count() const { return last - first + 1; }
};

} // namespace orbelan::report
