#pragma once

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>

namespace orbelan::report {

enum class Orientation { Portrait, Landscape };

constexpr double kMmPerInch = 25.4;

// Screen pixels at 96 per inch, the unit grid layouts are designed in.
constexpr double pixelsToMm(double pixels) { return pixels * kMmPerInch / 96.0; }
constexpr double inchesToMm(double inches) { return inches * kMmPerInch; }

// Paper, orientation and margins, all in millimetres. The paper size is given
// upright; the orientation turns it.
struct PageSetup {
    QSizeF paper{210.0, 297.0};
    Orientation orientation = Orientation::Portrait;
    QMarginsF margins{10.0, 10.0, 10.0, 10.0};

    static PageSetup a4(double margin) { return {QSizeF(210.0, 297.0), Orientation::Portrait, {margin, margin, margin, margin}}; }

    QSizeF pageSize() const { return orientation == Orientation::Portrait ? paper : paper.transposed(); }
    // The area inside the margins, in page coordinates.
    QRectF printable() const { return QRectF(QPointF(0, 0), pageSize()).marginsRemoved(margins); }
};

} // namespace orbelan::report
