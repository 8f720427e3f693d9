#pragma once

#include "platform/textprint/TextDocument.h"

class QPagedPaintDevice;
class QPainter;

namespace orbelan::textprint {

// Draws text pages on a paged device (PDF writer, printer). Column c starts
// (c - 1) / cpi inches from the left edge at the page's default pitch; each
// character of a text advances by the width of its own style, so a text in
// another pitch keeps its start column and its own width.
class PagePainter {
public:
    // Sets the device's page size to the report's geometry (no margins).
    static void preparePage(QPagedPaintDevice& device, const PageSettings& settings);
    static void paint(QPainter& painter, const TextPage& page, const PageSettings& settings, double dotsPerInch);
    // Every page of the document, the first on the painter's current page;
    // the painter must be active on the device.
    static void paintDocument(QPainter& painter, QPagedPaintDevice& device, const TextDocument& document);
};

} // namespace orbelan::textprint
