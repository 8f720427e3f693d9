#pragma once

#include <QDate>
#include <QString>

namespace orbelan::frame {

// The library's own format settings, apart from the process locale.
struct FormatSettings {
    // Day, month and year letters as "dd/mm/yyyy" (m: month).
    QString ShortDateFormat;
};

FormatSettings& formatSettings();

// A date as text in the short date format (the locale's while none is set).
QString DateToStr(const QDate& date);

} // namespace orbelan::frame
