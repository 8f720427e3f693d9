#pragma once

#include <QChar>
#include <QLocale>
#include <QString>

namespace orbelan::framework {

// Reads a number as the numeric edit does: only digits and the first decimal
// separator count; a leading '-' makes a number other than zero negative.
double readNumber(const QString& text, QChar decimalSeparator);

// The number in fixed notation with `decimals` decimals, rounded half away
// from zero on its decimal digits (1.005 gives 1.01), with the locale's
// separators; `grouped` adds thousands separators.
QString formatNumber(double value, int decimals, const QLocale& locale, bool grouped);

} // namespace orbelan::framework
