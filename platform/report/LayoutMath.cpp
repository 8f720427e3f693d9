/*
 * Works out placement by pure arithmetic on rectangles: it fits a picture into a frame and moves a
 * band's elements once the needed heights of its memos are known. growBand() first finds each
 * memo's growth, then derives positions, sizes and band height from the design rectangles, so no
 * result depends on the order of the elements.
 */
#include "platform/report/LayoutMath.h"

#include <algorithm>

namespace orbelan::report {

QRectF fitKeepingAspect(const QSizeF& picture, const QRectF& frame)
{
    if (picture.isEmpty() || frame.isEmpty())
        return {};
    const QSizeF size = picture.scaled(frame.size(), Qt::KeepAspectRatio);
    return {frame.center() - QPointF(size.width() / 2, size.height() / 2), size};
}

BandGeometry growBand(const Band& band, const std::vector<double>& needed)
{
    constexpr double kEpsilon = 1e-6;
    const auto& elements = band.elements;
    std::vector<double> growth(elements.size(), 0.0);
    for (size_t i = 0; i < elements.size(); ++i) {
        if (elements[i].visible && elements[i].kind == ElementKind::Memo && i < needed.size())
            growth[i] = std::max(0.0, needed[i] - elements[i].rect.height());
    }

    BandGeometry geometry;
    double designBottom = 0;
    double grownBottom = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        QRectF rect = elements[i].rect;
        double shift = 0;
        for (size_t m = 0; m < elements.size(); ++m) {
            // Memos side by side growing 4 and 7 push what is below by 7, not 11. The tolerance
            // keeps rounding errors from making touching edges look overlapped.
            if (growth[m] > 0 && elements[m].rect.bottom() <= rect.top() + kEpsilon)
                shift = std::max(shift, growth[m]);
        }
        rect.translate(0, shift);
        rect.setHeight(rect.height() + growth[i]);
        if (elements[i].visible) {
            designBottom = std::max(designBottom, elements[i].rect.bottom());
            grownBottom = std::max(grownBottom, rect.bottom());
        }
        geometry.rects.push_back(rect);
    }
    // A band 20 high whose lowest edge moves from 15 to 22 becomes 27; hidden elements do not
    // count.
    geometry.height = band.height + std::max(0.0, grownBottom - designBottom);
    return geometry;
}

} // namespace orbelan::report
