/*
 * Converts field values between the database value, the text a user reads or types, and the
 * QVariant of Qt's views. Going out, the kind the value really has picks the conversion, and the
 * field type mostly tells dates from times. Coming in, valueFromText() goes by the field type
 * alone, and a number or date that cannot be parsed ends in refuse(), which throws. Dates pass
 * through QDateTime in both directions, their parts taken as they stand.
 */
#include "platform/ui/FieldText.h"

#include "platform/db/Errors.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Language.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>

namespace orbelan::ui {

namespace {

// Microseconds are cut to whole milliseconds, the finest QDateTime holds: 1999 becomes 1.
QDateTime toQDateTime(const db::DateTime& t)
{
    // UTC: a wall-clock value, never moved by a daylight-saving gap.
    return QDateTime(QDate(t.year(), int(t.month()), int(t.day())),
                     QTime(t.hour(), t.minute(), t.second(), t.microsecond() / 1000), Qt::UTC);
}

// Takes the date and time as `t` shows them and ignores its time zone, so a local 08:30 is stored
// as 08:30.
db::DateTime fromQDateTime(const QDateTime& t)
{
    const QDate d = t.date();
    const QTime time = t.time();
    return db::DateTime(d.year(), unsigned(d.month()), unsigned(d.day()), time.hour(), time.minute(), time.second(),
                        time.msec() * 1000);
}

constexpr UserText notANumber{
    "\"%1\" não é um número válido. Digite somente algarismos, o sinal de menos e o separador decimal (%2).",
    "\"%1\" no es un número válido. Escriba solo dígitos, el signo menos y el separador decimal (%2).",
    "\"%1\" is not a valid number. Type only digits, the minus sign and the decimal separator (%2)."};
constexpr UserText notAnInteger{
    "\"%1\" não é um número inteiro válido. Digite somente algarismos e, se preciso, o sinal de menos.",
    "\"%1\" no es un número entero válido. Escriba solo dígitos y, si hace falta, el signo menos.",
    "\"%1\" is not a valid whole number. Type only digits and, if needed, the minus sign."};
constexpr UserText notADate{
    "\"%1\" não é uma data válida. Digite a data como dd/mm/aaaa (a hora, se houver, como hh:mm:ss).",
    "\"%1\" no es una fecha válida. Escriba la fecha como dd/mm/aaaa (la hora, si la hay, como hh:mm:ss).",
    "\"%1\" is not a valid date. Type the date as dd/mm/yyyy (the time, if any, as hh:mm:ss)."};

// Throws the error for a typed text, with the text as %1 and the session's decimal separator as %2
// of the message. Callers use the parsed result right after it without another test, so it must
// not return.
[[noreturn]] void refuse(const QString& text, const UserText& message, const char* what)
{
    throw db::ConversionError(localized(message, {text.toStdString(), sessionLocale().decimalPoint().toStdString()}),
                              {}, "'" + text.toStdString() + "' is not " + what);
}

// A typed number exactly as written. The session's decimal separator marks
// the decimals and its group separator is dropped; a text without the
// decimal separator reads a point as one (as typed on a numeric keypad).
db::Decimal parseNumber(const QString& text)
{
    const QLocale locale = sessionLocale();
    const QString decimal = locale.decimalPoint();
    QString plain = text.trimmed();
    // With a decimal comma, "1.234,56" loses its group point and then becomes "1234.56", while
    // "1.5" has no comma and stays as it is. The groups go first, or the new decimal point would
    // be removed with them. With a decimal point, "1,234" becomes "1234".
    if (plain.contains(decimal))
        plain.remove(locale.groupSeparator()).replace(decimal, QStringLiteral("."));
    else if (decimal == QLatin1String("."))
        plain.remove(locale.groupSeparator());
    const std::optional<db::Decimal> v = db::Decimal::parse(plain.toStdString());
    if (!v)
        refuse(text, notANumber, "a number");
    return *v;
}

QDateTime parseDateTime(const QString& text)
{
    const std::optional<QDateTime> dateTime = dateTimeFromText(text);
    if (!dateTime)
        refuse(text, notADate, "a date");
    return *dateTime;
}

} // namespace

QString displayText(const db::Value& value, db::FieldType type)
{
    using Kind = db::Value::Kind;
    switch (value.kind()) {
    case Kind::Null: return {};
    case Kind::Boolean: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer: return QString::number(value.toInteger());
    case Kind::Float:
    case Kind::Decimal: return generalNumberText(value.toFloat());
    case Kind::DateTime: {
        const QDateTime t = toQDateTime(value.toDateTime());
        // Tested before midnight is, so that a time field at midnight shows 00:00:00 and not a
        // date.
        if (type == db::FieldType::Time)
            return t.time().toString(QStringLiteral("HH:mm:ss"));
        if (type == db::FieldType::Date || t.time() == QTime(0, 0))
            return t.date().toString(kDateFormat);
        return t.toString(kDateFormat + QStringLiteral(" HH:mm:ss"));
    }
    case Kind::Blob: return QStringLiteral("(BLOB)");
    case Kind::Text: break;
    }
    return QString::fromStdString(value.toString());
}

QString displayText(const db::Value& value, db::FieldType type, const std::string& format)
{
    // The field's type decides here, not the kind of the value. The format is applied to the
    // decimal value, not to the floating-point one that the plain displayText() uses.
    const db::Value::Kind kind = db::valueKindOf(type);
    if (format.empty() || value.isNull() || (kind != db::Value::Kind::Integer && kind != db::Value::Kind::Decimal))
        return displayText(value, type);
    return formatFloat(QString::fromStdString(format), value.toDecimal());
}

std::optional<QDateTime> dateTimeFromText(const QString& text)
{
    const QStringList parts = text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QDate date = QDate::fromString(parts.value(0), QStringLiteral("d/M/yyyy"));
    QTime time(0, 0);
    if (parts.size() == 2) {
        time = QTime::fromString(parts[1], QStringLiteral("H:mm:ss"));
        // "5/3/2024 8:05" has no seconds, so the first pattern fails and this one gives 08:05.
        // When both fail the time stays invalid and the whole text is refused below.
        if (!time.isValid())
            time = QTime::fromString(parts[1], QStringLiteral("H:mm"));
    }
    if (!date.isValid() || !time.isValid() || parts.size() > 2)
        return std::nullopt;
    return QDateTime(date, time, Qt::UTC);
}

db::Value valueFromText(const QString& text, db::FieldType type)
{
    // Only a text of no length is null; blanks typed in an integer field reach the parser and are
    // refused.
    if (text.isEmpty())
        return {};
    switch (type) {
    case db::FieldType::Integer:
    case db::FieldType::LargeInt: {
        bool ok = false;
        // Reads plain digits and a sign whatever the session's locale, so "1.234" is refused, as
        // is a number beyond 64 bits.
        const qlonglong v = text.trimmed().toLongLong(&ok);
        if (!ok)
            refuse(text, notAnInteger, "an integer");
        return db::Value(static_cast<long long>(v));
    }
    case db::FieldType::Float:
    case db::FieldType::Bcd: return db::Value(parseNumber(text));
    case db::FieldType::Date:
    case db::FieldType::DateTime: return db::Value(fromQDateTime(parseDateTime(text)));
    case db::FieldType::Boolean: return db::Value(text.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0);
    default: break;
    }
    return db::Value(text.toStdString());
}

QString oneLineText(QString text)
{
    // Replaces one character by one, so the length and all positions in the text stay the same: a
    // carriage return with a line feed becomes two blanks.
    std::replace_if(
        text.begin(), text.end(),
        [](QChar c) {
            // The two separators are named because Unicode does not class them as control
            // characters.
            return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        },
        QChar(u' '));
    return text;
}

QVariant toVariant(const db::Value& value, db::FieldType type)
{
    using Kind = db::Value::Kind;
    switch (value.kind()) {
    case Kind::Null: return {};
    case Kind::Boolean: return value.toBool();
    case Kind::Integer: return QVariant::fromValue(qlonglong(value.toInteger()));
    case Kind::Float:
    case Kind::Decimal: return value.toFloat();
    case Kind::DateTime: {
        const QDateTime t = toQDateTime(value.toDateTime());
        return type == db::FieldType::Date ? QVariant(t.date()) : QVariant(t);
    }
    case Kind::Blob: {
        const db::Blob& b = *value.blob();
        // Copies the bytes, so the result does not depend on the database value; with the size
        // given, zero bytes inside the blob do not end it.
        return QByteArray(reinterpret_cast<const char*>(b.data()), qsizetype(b.size()));
    }
    case Kind::Text: break;
    }
    return QString::fromStdString(value.toString());
}

db::Value fromVariant(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool: return db::Value(value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return db::Value(static_cast<long long>(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float: return db::Value(value.toDouble());
    // A bare date becomes midnight, which displayText() shows without a time.
    case QMetaType::QDate: return db::Value(fromQDateTime(QDateTime(value.toDate(), QTime(0, 0), Qt::UTC)));
    case QMetaType::QDateTime: return db::Value(fromQDateTime(value.toDateTime()));
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return db::Value(db::Blob(bytes.begin(), bytes.end()));
    }
    default: break;
    }
    return db::Value(value.toString().toStdString());
}

} // namespace orbelan::ui
