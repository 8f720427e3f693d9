#pragma once

#include "platform/db/Value.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

namespace orbelan::ui {

// How the user sees and types field values: numbers in the general format
// with up to 15 significant digits and the session's decimal separator,
// dates "dd/mm/yyyy" (with the time when it is not midnight), booleans
// "True"/"False".
QString displayText(const db::Value& value, db::FieldType type);
// How every date is shown, whatever the language.
inline const QString kDateFormat = QStringLiteral("dd/MM/yyyy");
// A number field's value through its display format (formatFloat); other
// values, and every value when the format is empty, as above.
QString displayText(const db::Value& value, db::FieldType type, const std::string& format);
// The value a typed text stands for; an empty text is null. Throws
// db::ConversionError for a text that is no value of the type.
db::Value valueFromText(const QString& text, db::FieldType type);
// A date typed day first, "d/m/yyyy" (the year of four digits), optionally
// followed by the time of day "h:mm" or "h:mm:ss"; empty when it is no such
// date of the calendar: a day the month lacks, or a part missing.
std::optional<QDateTime> dateTimeFromText(const QString& text);

// A text as a one-line control (an edit, a grid cell) shows it: each line
// break or other control character a blank.
QString oneLineText(QString text);

// Values for Qt views and editors: dates as QDate (Date fields) or
// QDateTime, blobs as QByteArray; a null QVariant for NULL.
QVariant toVariant(const db::Value& value, db::FieldType type);
db::Value fromVariant(const QVariant& value);

} // namespace orbelan::ui
