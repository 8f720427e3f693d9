#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>

namespace orbelan::entry_note_printing {

// An amount of money in Brazilian Portuguese words, in reais and centavos.
//
// House rules:
// - the amount is rounded to centavos (half away from zero); zero, negative
//   amounts and amounts of one trillion or more give an empty text;
// - groups of thousands: bilhão/bilhões, milhão/milhões, mil ("um mil" for
//   one thousand); a group is written with cem, cento e ..., duzentos ...,
//   dez ... dezenove, vinte ... noventa, joined by "e";
// - between groups a comma, but "e" before the last group when it is below
//   one hundred or a round number of hundreds ("um mil e cem",
//   "um milhão e duzentos mil", "um mil, duzentos e trinta e quatro");
// - "real" for one, "reais" otherwise, "de reais" after whole millions or
//   billions ("um milhão de reais");
// - centavos after " e ", or alone when there are no reais
//   ("cinquenta centavos", "um centavo").
QString amountInWords(const db::Decimal& amount);

// The words of the amount as the forms print them: in capitals, cut into
// three chunks of 80 characters (some may be empty), accents removed from
// each.
QStringList amountInWordsChunks(const db::Decimal& amount);

} // namespace orbelan::entry_note_printing
