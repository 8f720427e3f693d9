#pragma once

#include "platform/report/Document.h"
#include "platform/report/Report.h"
#include "platform/report/TextMetrics.h"

#include <QDateTime>

namespace orbelan::report {

// Lays the report out into pages: bands stacked down each page, page header
// and footer on every page, group breaks, sub-reports flowing over pages.
// Texts showing page counts are filled in once every page is known.
Document layOut(const Report& report, const TextMetrics& metrics, const QDateTime& printedAt);

// With the real fonts, printed now.
Document layOut(const Report& report);

} // namespace orbelan::report
