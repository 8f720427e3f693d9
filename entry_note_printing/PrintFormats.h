#pragma once

#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Formats of the values printed on the entry-note forms.
namespace orbelan::entry_note_printing {

inline const QString MoneyMask = QStringLiteral("###,###,##0.00");
inline const QString NoteNumberMask = QStringLiteral("000000");
inline const QString QuantityMask = QStringLiteral("00#.###");
inline const QString RateMask = QStringLiteral("#0.0");
// The running total of an "A TRANSPORTAR" line.
inline const QString CarryMask = QStringLiteral("##,###,##0.00");
// What a form prints in the totals boxes a note never fills.
inline const QString FixedZero = QStringLiteral("0,00");

// A number through a digit mask, with the Brazilian separators: "0" a digit
// always printed, "#" a digit printed when significant, "," thousands
// grouping, "." the decimal point; other characters before or after the
// digits are printed as they stand. Digits beyond the mask print whole.
// Rounds half away from zero (db::Decimal::roundedTo).
QString formatNumber(const QString& mask, const db::Decimal& value);

// Formatted, then right-aligned to the width (AlinhaDireita).
QString aligned(const QString& mask, const db::Decimal& value, int width);

// A money value right-aligned to a width, as the forms' right-hand columns.
QString moneyAligned(const db::Decimal& value, int width = 10);

// Blanks for the width minus the text's length, then the text unchanged (no
// trim, no cut): the forms' right-aligned item columns.
QString PreencheEsquerda(const QString& text, int width);

// A number as the database layer gives it as text: shortest form, decimal
// comma, no grouping (12.5 gives 12,5).
QString numberText(const db::Decimal& value);

// A note number in its plain decimal form, its last six characters when it
// is longer (1234567 gives 234567).
QString lastSixText(double number);

// A note number through NoteNumberMask (1234 gives 001234).
QString noteNumberText(double number);

// A date and time as the library's short format: "dd/mm/yyyy", then the
// time when it is not midnight.
QString dateTimeText(const QDateTime& value);

// A CPF or CNPJ from the digits of the text (other characters are dropped):
// more than 11 digits in the 99.999.999/9999-99 grouping, up to 11 in the
// 999.999.999-99 grouping, groups past the end empty; no digits give "".
QString documentText(const QString& cpfOrCnpj);

// A text as stored, its control characters (line breaks) shown as blanks so
// that it stays on its line.
QString textOnOneLine(QString text);

// The text cut into count consecutive pieces of the width (some may be empty).
QStringList chunks(const QString& text, int width, int count = 3);

// The text's first three pieces of the width, the third trimmed: the
// observations on a form's three fixed lines.
QStringList fixedLines(const QString& text, int width);

// The text's lines as stored: CR LF, LF and CR each end one.
QStringList storedLines(const QString& text);

} // namespace orbelan::entry_note_printing
