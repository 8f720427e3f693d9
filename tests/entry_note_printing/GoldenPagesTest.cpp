#include "tests/entry_note_printing/LayoutHarness.h"

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;
using orbelan::textprint::PageSettings;
using orbelan::textprint::renderPage;
using orbelan::textprint::TextPage;
namespace style = orbelan::textprint::style;

namespace {

constexpr double Key = 9001;

struct GoldenCase {
    const char* name;
    Routine routine;
    PageSettings settings;
    std::vector<Placement> expected; // the page written from the customer's form
    QStringList calls;               // statements in order
};

class GoldenPage : public LayoutHarness, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(GoldenPage, ReferenceNotePrintsAsTheFormExpects)
{
    source->notes[Key] = referenceNote();
    GetParam().routine(nullptr, printer, Key);

    ASSERT_EQ(printed->documents.size(), 1u) << printer.journal().join(" | ").toStdString();
    const auto& document = printed->documents[0];
    EXPECT_EQ(document.settings, GetParam().settings);
    ASSERT_EQ(document.pages.size(), 1u);
    TextPage expected;
    expected.placements = GetParam().expected;
    EXPECT_EQ(renderPage(document.pages[0], document.settings), renderPage(expected, GetParam().settings));
    EXPECT_EQ(sorted(document.pages[0].placements), sorted(GetParam().expected));
    EXPECT_EQ(source->calls, GetParam().calls);
    EXPECT_TRUE(source->notes[Key].marked);
    EXPECT_EQ(printer.Tag, 1);
}

std::vector<Placement> kelvanoPage()
{
    return {
        {6, 116, "XX", 0}, {4, 117, "000123", style::Expanded},
        {12, 1, "COMPRA PARA COMERCIALIZACAO", 0}, {12, 51, "1.102", 0},
        {16, 1, " 00000123 - JOAO DA SILVA", 0}, {16, 96, "12.345.678/0001-90", 0}, {16, 140, "14/03/2024", 0},
        {19, 1, "RUA A 10", 0}, {19, 112, "85800000", 0}, {19, 140, "15/03/2024", 0},
        {21, 1, "CASCAVEL", 0}, {21, 61, "4532221000", 0}, {21, 89, "PR", 0}, {21, 96, "9012345678", 0},
        {21, 140, "10:20:30", 0},
        {27, 14, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS", 0},
        {27, 101, "123/1", 0}, {27, 123, "14/04/2024", 0}, {27, 145, "    617,28", 0},
        {28, 101, "123/2", 0}, {28, 123, "14/05/2024", 0}, {28, 145, "    617,28", 0},
        {33, 1, "1", 0}, {33, 11, "ALFA", 0}, {33, 84, "KG", 0}, {33, 97, "002", 0},
        {33, 113, "    100,00", 0}, {33, 135, "    200,00", 0}, {33, 149, "12,0", 0},
        {34, 1, "2", 0}, {34, 11, "BETA", 0}, {34, 84, "UN", 0}, {34, 97, "010", 0},
        {34, 113, "    103,46", 0}, {34, 135, "  1.034,56", 0},
        {35, 11, "CONFERIR PESO NA ENTRADA", 0},
        {56, 19, "200,00", 0}, {56, 50, "24,00", 0}, {56, 85, "0,00", 0}, {56, 115, "0,00", 0},
        {56, 145, "  1.234,56", 0},
        {59, 19, "0,00", 0}, {59, 50, "0,00", 0}, {59, 85, "0,00", 0}, {59, 115, "0,00", 0},
        {59, 145, "  1.234,56", 0},
        {63, 2, "O Mesmo", 0}, {63, 95, "2", 0}, {63, 100, "ABC1234", style::Pitch12},
        {68, 11, "12", 0}, {68, 20, "CX", 0}, {68, 120, "    100,00", 0}, {68, 146, "     95,00", 0},
    };
}

std::vector<Placement> tesseloPage()
{
    return {
        {3, 100, "XX", 0}, {3, 120, "000123", style::Expanded},
        {8, 5, "COMPRA PARA COMERCIALIZACAO", 0}, {8, 48, "1.102", 0},
        {11, 5, " 00000123 - JOAO DA SILVA", 0}, {11, 92, "12.345.678/0001-90", 0}, {11, 123, "14/03/2024", 0},
        {13, 5, "RUA A 10", 0}, {13, 104, "85800000", 0}, {13, 123, "15/03/2024", 0},
        {15, 5, "CASCAVEL", 0}, {15, 61, "4532221000", 0}, {15, 83, "PR", 0}, {15, 92, "9012345678", 0},
        {15, 123, "10:20:30", 0},
        {17, 12, "123/1", 0}, {17, 38, "14/04/2024", 0}, {17, 57, "    617,28", 0},
        {17, 79, "123/2", 0}, {17, 104, "14/05/2024", 0}, {17, 123, "    617,28", 0},
        {22, 9, "1", 0}, {22, 16, "ALFA", 0}, {22, 82, "KG", 0}, {22, 91, "002", 0},
        {22, 104, "    100,00", 0}, {22, 122, "    200,00", 0}, {22, 134, "12,0", 0},
        {23, 9, "2", 0}, {23, 16, "BETA", 0}, {23, 82, "UN", 0}, {23, 91, "010", 0},
        {23, 104, "    103,46", 0}, {23, 122, "  1.034,56", 0},
        {24, 16, "CONFERIR PESO NA ENTRADA", 0},
        {43, 21, "200,00", 0}, {43, 46, "24,00", 0}, {43, 75, "0,00", 0}, {43, 101, "0,00", 0},
        {43, 126, "  1.234,56", 0},
        {45, 21, "0,00", 0}, {45, 46, "0,00", 0}, {45, 75, "0,00", 0}, {45, 101, "0,00", 0},
        {45, 126, "  1.234,56", 0},
        {48, 5, "O Mesmo", 0}, {48, 89, "2", 0}, {48, 92, "ABC1234", style::Pitch12},
        {52, 11, "12", 0}, {52, 32, "CX", 0}, {52, 100, "    100,00", 0}, {52, 120, "     95,00", 0},
        {66, 118, "000123", style::Expanded},
        {72, 9, "1", 0}, {72, 17, "ALFA", 0}, {72, 101, "002", 0}, {72, 108, "    100,00", 0},
        {72, 122, "    200,00", 0},
        {73, 9, "2", 0}, {73, 17, "BETA", 0}, {73, 101, "010", 0}, {73, 108, "    103,46", 0},
        {73, 122, "  1.034,56", 0},
    };
}

std::vector<Placement> calmiraPage()
{
    return {
        {2, 85, "XX", 0}, {2, 120, "000123", style::Expanded},
        {7, 5, "COMPRA PARA COMERCIALIZACAO", 0}, {7, 47, "1.102", 0},
        {10, 5, " 00000123 - JOAO DA SILVA", 0}, {11, 88, "12.345.678/0001-90", 0}, {11, 123, "14/03/2024", 0},
        {12, 5, "RUA A 10", 0}, {13, 81, "CENTRO", 0}, {13, 104, "85800000", 0}, {13, 123, "15/03/2024", 0},
        {14, 5, "CASCAVEL", 0}, {15, 61, "4532221000", 0}, {15, 81, "PR", 0}, {15, 92, "9012345678", 0},
        {15, 123, "10:20:30", 0},
        {17, 12, "123/1", 0}, {17, 38, "14/04/2024", 0}, {17, 57, "    617,28", 0},
        {17, 79, "123/2", 0}, {17, 104, "14/05/2024", 0}, {17, 123, "    617,28", 0},
        {21, 6, "1", 0}, {21, 16, "ALFA", 0}, {21, 87, "KG", 0}, {21, 72, "002", 0},
        {21, 100, "    100,00", 0}, {21, 118, "    200,00", 0}, {21, 133, "12,0", 0},
        {22, 6, "2", 0}, {22, 16, "BETA", 0}, {22, 87, "UN", 0}, {22, 72, "010", 0},
        {22, 100, "    103,46", 0}, {22, 118, "  1.034,56", 0},
        {23, 16, "CONFERIR PESO NA ENTRADA", 0},
        {39, 21, "200,00", 0}, {39, 46, "24,00", 0}, {39, 75, "0,00", 0}, {39, 101, "0,00", 0},
        {39, 126, "  1.234,56", 0},
        {41, 21, "0,00", 0}, {41, 46, "0,00", 0}, {41, 75, "0,00", 0}, {41, 101, "0,00", 0},
        {41, 126, "  1.234,56", 0},
        {44, 5, "O Mesmo", 0}, {45, 89, "2", 0}, {45, 92, "ABC1234", style::Pitch12},
        {48, 11, "12", 0}, {48, 32, "CX", 0}, {49, 100, "    100,00", 0}, {49, 120, "     95,00", 0},
        {64, 118, "000123", style::Expanded},
    };
}

std::vector<Placement> zandoraPage()
{
    return {
        {4, 111, "XX", 0}, {4, 128, "000123", style::Expanded},
        {9, 1, "COMPRA PARA COMERCIALIZACAO", 0}, {9, 52, "1.102", 0},
        {12, 1, " 00000123 - JOAO DA SILVA", 0}, {12, 96, "12.345.678/0001-90", 0}, {12, 138, "14/03/2024", 0},
        {14, 1, "RUA A 10", 0}, {14, 83, "CENTRO", 0}, {14, 111, "85800000", 0}, {14, 138, "15/03/2024", 0},
        {16, 1, "CASCAVEL", 0}, {16, 68, "4532221000", 0}, {16, 89, "PR", 0}, {21, 96, "9012345678", 0},
        {18, 1, "123/1  14/04/2024  617,28", 0}, {18, 36, "123/2  14/05/2024  617,28", 0},
        {22, 1, "1", 0}, {22, 9, "ALFA", 0}, {22, 93, "KG", 0}, {22, 97, "002", 0},
        {22, 108, "    100,00", 0}, {22, 127, "    200,00", 0}, {22, 145, "12,0", 0},
        {23, 1, "2", 0}, {23, 9, "BETA", 0}, {23, 93, "UN", 0}, {23, 97, "010", 0},
        {23, 108, "    103,46", 0}, {23, 127, "  1.034,56", 0},
        {24, 9, "CONFERIR PESO NA ENTRADA", 0},
        {41, 19, "200,00", 0}, {41, 50, "24,00", 0}, {41, 85, "0,00", 0}, {41, 115, "0,00", 0},
        {41, 140, "  1.234,56", 0},
        {43, 19, "0,00", 0}, {43, 50, "0,00", 0}, {43, 85, "0,00", 0}, {43, 115, "0,00", 0},
        {43, 140, "  1.234,56", 0},
        {46, 2, "O Mesmo", 0}, {46, 73, "2", 0}, {46, 79, "ABC1234", style::Pitch12},
        {50, 11, "12", 0}, {50, 20, "CX", 0}, {50, 105, "    100,00", 0}, {50, 138, "     95,00", 0},
    };
}

using orbelan::textprint::LinesPerInch;
using orbelan::textprint::Pitch;

INSTANTIATE_TEST_SUITE_P(
    Layouts, GoldenPage,
    ::testing::Values(
        GoldenCase{"Kelvano", ImprimeNotaEntradaKelvano, {86, 160, LinesPerInch::Oito, Pitch::S20cpp}, kelvanoPage(),
                   {"company 9001", "header 9001 /*PRG#7783*/ client time", "titles 9001",
                    "items 9001 /*PRG#7783*/", "mark 9001 /*PRG#7783*/"}},
        GoldenCase{"KelvanoTesselo", ImprimeNotaEntradaKelvanoTesselo, {96, 150, LinesPerInch::Oito, Pitch::S20cpp},
                   tesseloPage(),
                   {"header 9001 /*PRG#7783*/ client time", "titles 9001", "items 9001 /*PRG#7783*/",
                    "mark 9001 /*PRG#7783*/"}},
        GoldenCase{"KelvanoCalmira", ImprimeNotaEntradaKelvanoCalmira, {96, 150, LinesPerInch::Oito, Pitch::S20cpp},
                   calmiraPage(),
                   {"header 9001 /*PRG#7921*/ client time", "titles 9001 /*PRG#7921*/", "items 9001 /*PRG#7921*/",
                    "mark 9001 /*PRG#7921*/"}},
        GoldenCase{"Zandora", ImprimeNotaEntradaZandora, {66, 160, LinesPerInch::Seis, Pitch::S20cpp}, zandoraPage(),
                   {"header 9001 /*PRG#7783*/ supplier", "titles 9001", "items 9001 /*PRG#7783*/",
                    "mark 9001 /*PRG#7783*/"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
