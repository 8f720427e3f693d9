/*
 * Tables of inputs and expected results pin the string helpers that right-align, replace accents
 * and join lines. Each table is fed row by row into a TEST_P body, which reads its row through
 * GetParam, and the row's name becomes the last part of the test's name. The trimming and
 * repeating helpers are checked by plain tests instead.
 */
#include "frame/StringUtilities.h"

#include "tests/platform/textprint/QtPrint.h"

#include <gtest/gtest.h>

using namespace orbelan::frame;

namespace {

struct TextCase {
    // Ends up in the test name, so it must be unique within its table and hold just letters,
    // digits and underscores.
    const char* name;
    QString input;
    QString expected;
};

std::string caseName(const testing::TestParamInfo<TextCase>& info)
{
    return info.param.name;
}

struct AlignCase {
    const char* name;
    QString text;
    int width;
    QString expected;
};

class AlinhaDireitaCases : public testing::TestWithParam<AlignCase> {};

TEST_P(AlinhaDireitaCases, PadsByTheLengthAsPassed)
{
    EXPECT_EQ(AlinhaDireita(GetParam().text, GetParam().width), GetParam().expected);
}

// SurroundingBlanksShortenIt shows how the padding is counted: from the six characters passed, 10
// - 6 = 4 blanks, which then go before the trimmed text. The result is seven characters wide, not
// ten.
INSTANTIATE_TEST_SUITE_P(
    Strings, AlinhaDireitaCases,
    testing::Values(AlignCase{"Money", "1.234,56", 10, "  1.234,56"},
                    AlignCase{"ExactWidth", "1.234,56", 8, "1.234,56"},
                    AlignCase{"LongerIsNotCut", "1.234,56", 5, "1.234,56"},
                    AlignCase{"SurroundingBlanksShortenIt", "   abc", 10, "    abc"},
                    AlignCase{"Empty", "", 3, "   "},
                    AlignCase{"NegativeWidth", "12", -4, "12"}),
    [](const testing::TestParamInfo<AlignCase>& info) { return info.param.name; });

class TiraAcentosCases : public testing::TestWithParam<TextCase> {};

TEST_P(TiraAcentosCases, ReplacesOneForOne)
{
    const QString result = TiraAcentos(GetParam().input);
    EXPECT_EQ(result, GetParam().expected);
    // The length is compared as well, so a replacement by two letters or by nothing would fail
    // even if the table expected it.
    EXPECT_EQ(result.size(), GetParam().input.size());
}

INSTANTIATE_TEST_SUITE_P(
    Strings, TiraAcentosCases,
    testing::Values(TextCase{"Empty", "", ""},
                    TextCase{"Word", "Ação", "Acao"},
                    TextCase{"UpperCaseWords", "TRÊS MILHÕES E CINQÜENTA", "TRES MILHOES E CINQÜENTA"},
                    TextCase{"DiaeresisUIsKept", "üÜëÖ", "üÜeO"},
                    TextCase{"Ligatures", "Œœ", "RS"},
                    TextCase{"QuotesAndSignsBecomeBlanks", "\"a'b\" ½ ¿ ±", " a b       "},
                    TextCase{"SignsBecomeLetters", "nº 1° ª ß ¢ µ ¥ ² ³ ƒ Ž ž Š Ÿ", "no 1o a b c u y 2 3 f Z z S Y"},
                    TextCase{"UnlistedSignsStay", "× ð š ¨ « ® ´ · » \u00AD", "× ð š ¨ « ® ´ · » \u00AD"}),
    caseName);

class JuntaLinhasCases : public testing::TestWithParam<TextCase> {};

TEST_P(JuntaLinhasCases, JoinsTrimmedLines)
{
    EXPECT_EQ(JuntaLinhas(GetParam().input), GetParam().expected);
}

// The lines are trimmed and joined with one blank, so the empty line between a and b gives two. A
// line break at the very end adds none.
INSTANTIATE_TEST_SUITE_P(
    Strings, JuntaLinhasCases,
    testing::Values(TextCase{"Empty", "", ""},
                    TextCase{"OneLine", "  abc  ", "abc"},
                    TextCase{"EmptyLineLeavesTwoBlanks", "a\n\nb", "a  b"},
                    TextCase{"WindowsLineBreaks", "primeira \r\n\tsegunda\r\n", "primeira segunda"},
                    TextCase{"OldMacLineBreaks", "a\rb", "a b"}),
    caseName);

TEST(Strings, TrimmingTouchesOnlyCharacter32)
{
    EXPECT_EQ(TiraEspacosEsquerda("   abc"), "abc");
    EXPECT_EQ(TiraEspacosDireita("abc  "), "abc");
    EXPECT_EQ(TiraEspacos("  a b  "), "a b");
    // A tab at the end is kept here, while JuntaLinhas drops the one before "segunda".
    EXPECT_EQ(TiraEspacos("\tabc\t"), "\tabc\t");
    EXPECT_EQ(TiraEspacos("    "), "");
}

TEST(Strings, ReplicaRepeatsOrGivesNothing)
{
    EXPECT_EQ(Replica('*', 3), "***");
    EXPECT_EQ(Replica(' ', 0), "");
    EXPECT_EQ(Replica(' ', -1), "");
}

} // namespace
