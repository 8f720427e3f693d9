#pragma once

#include "platform/db/Decimal.h"

#include <QChar>
#include <QLocale>
#include <QString>

namespace orbelan::framework {

// Reads a number as the numeric edit does: only digits and the first decimal
// separator count; a leading '-' makes a number other than zero negative.
double readNumber(const QString& text, QChar decimalSeparator);

// The number in fixed notation with `decimals` decimals, rounded half away
// from zero (db::Decimal::roundedTo), with the locale's separators;
// `grouped` adds thousands separators.
QString formatNumber(const db::Decimal& value, int decimals, const QLocale& locale, bool grouped);
// The same for a double, on its 15 significant digits (1.005 gives 1.01).
QString formatNumber(double value, int decimals, const QLocale& locale, bool grouped);

} // namespace orbelan::framework
