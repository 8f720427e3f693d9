/*
 * Pins the Portuguese wording that amountInWords gives for sums in reais and centavos. Each row of
 * the table below becomes one test, whose amount is turned into words and compared letter for
 * letter with the expected text. The rows cover rounding, singular and plural, the links between
 * groups of digits, and the amounts that yield an empty text.
 */
#include "entry_note_printing/AmountInWords.h"

#include "tests/platform/textprint/QtPrint.h"
#include "tests/support/DecimalLiteral.h"

#include <gtest/gtest.h>

using namespace orbelan::entry_note_printing;

namespace {

struct WordsCase {
    // Becomes the suffix of the test's name, so googletest needs it unique within the table and
    // free of spaces and punctuation.
    const char* name;
    orbelan::db::Decimal amount;
    const char* expected;
};

class Words : public testing::TestWithParam<WordsCase> {};

TEST_P(Words, FollowTheHouseRules)
{
    EXPECT_EQ(amountInWords(GetParam().amount), QString::fromUtf8(GetParam().expected));
}

// The last group is joined by "e" when it is below 100 or a round hundred, as in 2005 and 1100,
// and by a comma otherwise, as in 1234. "de" comes before "reais" when only centavos follow the
// millions or billions. 0.005 rounds up to one centavo, while 0.004 rounds to zero and gives an
// empty text.
INSTANTIATE_TEST_SUITE_P(
    AmountInWords, Words,
    testing::Values(
        WordsCase{"OneCentavo", 0.01_dec, "um centavo"},
        WordsCase{"CentavosOnly", 0.50_dec, "cinquenta centavos"},
        WordsCase{"RoundedToCentavos", 0.005_dec, "um centavo"},
        WordsCase{"OneReal", 1, "um real"},
        WordsCase{"OneRealOneCentavo", 1.01_dec, "um real e um centavo"},
        WordsCase{"Teens", 14.17_dec, "quatorze reais e dezessete centavos"},
        WordsCase{"Tens", 21, "vinte e um reais"},
        WordsCase{"Hundred", 100, "cem reais"},
        WordsCase{"HundredAndOne", 101, "cento e um reais"},
        WordsCase{"Hundreds", 999.99_dec, "novecentos e noventa e nove reais e noventa e nove centavos"},
        WordsCase{"OneThousand", 1000, "um mil reais"},
        WordsCase{"ThousandAndRoundHundred", 1100, "um mil e cem reais"},
        WordsCase{"ThousandAndUnits", 2005, "dois mil e cinco reais"},
        WordsCase{"PinnedExample", 1234.56_dec, "um mil, duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        WordsCase{"ThreeFoldsToTres", 3, "três reais"},
        WordsCase{"ThousandsGroup", 345678, "trezentos e quarenta e cinco mil, seiscentos e setenta e oito reais"},
        WordsCase{"OneMillion", 1000000, "um milhão de reais"},
        WordsCase{"MillionsWithThousands", 1200000, "um milhão e duzentos mil reais"},
        WordsCase{"MillionsAndUnits", 2000003, "dois milhões e três reais"},
        WordsCase{"AllGroups", 1234567.89_dec,
                  "um milhão, duzentos e trinta e quatro mil, quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        WordsCase{"WholeMillionsWithCentavos", 3000000.10_dec, "três milhões de reais e dez centavos"},
        WordsCase{"Billions", 2000000000, "dois bilhões de reais"},
        WordsCase{"LargestAmount", 999999999999.99_dec,
                  "novecentos e noventa e nove bilhões, novecentos e noventa e nove milhões, novecentos e noventa e "
                  "nove mil, novecentos e noventa e nove reais e noventa e nove centavos"},
        WordsCase{"OneTrillionGivesNothing", 1e12_dec, ""},
        WordsCase{"ZeroGivesNothing", 0, ""},
        WordsCase{"BelowHalfACentavoGivesNothing", 0.004_dec, ""},
        WordsCase{"NegativeGivesNothing", -10, ""}),
    [](const testing::TestParamInfo<WordsCase>& info) { return info.param.name; });

} // namespace
