/*
 * Prints the same reference note through each form's routine and compares the result with a page
 * written out by hand. A GoldenCase joins the routine, the page settings, the expected placements
 * and the expected source calls; the single parameterized test fills the source, runs the routine
 * and compares all of these. The page functions supply the placements, so a changed column, number
 * format or query shows up in the case of the form concerned. Because they all start from
 * referenceNote(), a change to that note has to be carried into every page it appears on.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;
using orbelan::textprint::PageSettings;
using orbelan::textprint::renderPage;
using orbelan::textprint::TextPage;
namespace style = orbelan::textprint::style;

namespace {

// Differs from the note's number, 123, so a form that printed the key in its place would not match
// the expected 000123.
constexpr double Key = 9001;

struct GoldenCase {
    // Becomes the suffix of the test's name, so it has to be unique in the suite and made of
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    Routine routine;
    PageSettings settings;
    // Each entry gives line, column, text and style; the text includes its padding, so "
    // 617,28" is ten characters wide and starts at the column given.
    std::vector<Placement> expected; // the page written from the customer's form
    // Compared as a whole list: an extra query, a missing one, another order or a different blank
    // in a tag fails the case.
    QStringList calls;               // statements in order
};

class GoldenPage : public LayoutHarness, public ::testing::WithParamInterface<GoldenCase> {};

// Checks a form in two ways, by its output and by its requests to the source. The routine has to
// finish without an exception, because nothing here catches one, and has to leave the note marked
// and the printer's Tag at 1.
TEST_P(GoldenPage, ReferenceNotePrintsAsTheFormExpects)
{
    source->notes[Key] = referenceNote();
    // Maruvel is the case that asks for it and prints 001501; the other forms print the stored
    // 123, so this value must not appear on their pages.
    source->nextNumbers[1] = 1501;     // the reference company's next number
    // Vesputa is the case whose calls include "note type 1". The key is the company, which is 1 in
    // the reference header.
    source->noteTypeSettings[1] = 2;   // and its forms print the note-type mark
    // Unlike the end-path tests, this one passes a window: Brindol and Palvrin take the client and
    // the carrier from it, which is why their header call ends in "client 500 carrier 0".
    GetParam().routine(&window, printer, Key);

    // The forms that force the preview show the page there.
    const auto& documents = printer.OpcoesPreview.Preview ? preview->documents : printed->documents;
    // The document list is picked after the run, since a routine may itself switch the preview on.
    // The size is asserted because the next line indexes the list; the journal goes into the
    // message to show how far the print came.
    ASSERT_EQ(documents.size(), 1u) << printer.journal().join(" | ").toStdString();
    const auto& document = documents[0];
    EXPECT_EQ(document.settings, GetParam().settings);
    ASSERT_EQ(document.pages.size(), 1u);
    TextPage expected;
    expected.placements = GetParam().expected;
    // Compares the pages as laid out, which takes the settings into account as well as the texts.
    EXPECT_EQ(renderPage(document.pages[0], document.settings), renderPage(expected, GetParam().settings));
    EXPECT_EQ(sorted(document.pages[0].placements), sorted(GetParam().expected));
    EXPECT_EQ(source->calls, GetParam().calls);
    // Read from the stored note, since markPrinted() changes that one and the local value was
    // copied into the map.
    EXPECT_TRUE(source->notes[Key].marked);
    EXPECT_EQ(printer.Tag, 1);
}

// The page of Kelvano's own form, which the routine uses when the company selects no other. The
// entry time, 10:20:30, appears here and on the Tesselo and Calmira pages, the three whose header
// call asks for "time".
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
    // Several rows of the form are split over two lines: the name stands on 10 with its document
    // number and date on 11, the address on 12 with the district on 13, the city on 14 with the
    // telephone on 15. The quantity, at column 72, lies to the left of the unit at 87, although
    // the list names the unit first.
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

// This form has 66 lines at six per inch. It prints the district, CENTRO, and has no entry time,
// in keeping with a header call that lacks "time".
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

// The one page of the 86-line forms that shows the fiscal classification, which is why its items
// call asks for "classification".
std::vector<Placement> sovrakPage()
{
    return {
        {7, 116, "XX", 0}, {5, 116, "000123", style::Expanded},
        {12, 6, "COMPRA PARA COMERCIALIZACAO", 0}, {12, 1, "1.102", 0},
        {15, 1, " 00000123 - JOAO DA SILVA", 0}, {15, 96, "12.345.678/0001-90", 0}, {15, 136, "14/03/2024", 0},
        {17, 1, "RUA A 10", 0}, {17, 112, "85800000", 0}, {17, 136, "15/03/2024", 0},
        {19, 1, "CASCAVEL", 0}, {19, 63, "4532221000", 0}, {19, 89, "PR", 0}, {19, 96, "9012345678", 0},
        {22, 58, "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS", 0},
        {22, 1, "123/1", 0}, {22, 40, "14/04/2024", 0}, {22, 22, "    617,28", 0},
        {23, 1, "123/2", 0}, {23, 40, "14/05/2024", 0}, {23, 22, "    617,28", 0},
        {30, 1, "1", 0}, {30, 11, "ALFA", 0}, {30, 65, "0201", 0}, {30, 70, "000", 0}, {30, 77, "KG", 0},
        {30, 87, "002", 0}, {30, 97, "    100,00", 0}, {30, 119, "    200,00", 0}, {30, 131, "12,0", 0},
        {31, 1, "2", 0}, {31, 11, "BETA", 0}, {31, 70, "040", 0}, {31, 77, "UN", 0},
        {31, 87, "010", 0}, {31, 97, "    103,46", 0}, {31, 119, "  1.034,56", 0},
        {32, 11, "CONFERIR PESO NA ENTRADA", 0},
        {66, 19, "200,00", 0}, {66, 48, "24,00", 0}, {66, 77, "0,00", 0}, {66, 104, "0,00", 0},
        {66, 133, "  1.234,56", 0},
        {68, 19, "0,00", 0}, {68, 48, "0,00", 0}, {68, 77, "0,00", 0}, {68, 104, "0,00", 0},
        {68, 133, "  1.234,56", 0},
        {71, 2, "O Mesmo", 0}, {71, 85, "2", 0}, {71, 90, "ABC1234", style::Pitch12},
        {75, 11, "12", 0}, {75, 20, "CX", 0}, {75, 106, "    100,00", 0}, {75, 133, "     95,00", 0},
    };
}

// No XX mark and no titles are expected here, and the case's calls accordingly contain no titles
// query.
std::vector<Placement> tessaroPage()
{
    return {
        {6, 113, "000123", style::Expanded},
        {14, 12, "COMPRA PARA COMERCIALIZACAO", 0}, {14, 56, "1.102", 0},
        {18, 12, " 00000123 - JOAO DA SILVA", 0}, {18, 101, "12.345.678/0001-90", 0}, {18, 140, "14/03/2024", 0},
        {20, 12, "RUA A 10", 0}, {20, 112, "85800000", 0}, {20, 140, "15/03/2024", 0},
        {23, 12, "CASCAVEL", 0}, {23, 65, "4532221000", 0}, {23, 91, "PR", 0}, {23, 98, "9012345678", 0},
        {29, 12, "1", 0}, {29, 22, "ALFA", 0}, {29, 91, "KG", 0}, {29, 96, "002", 0},
        {29, 109, "    100,00", 0}, {29, 133, "    200,00", 0}, {29, 147, "12,0", 0},
        {30, 12, "2", 0}, {30, 22, "BETA", 0}, {30, 91, "UN", 0}, {30, 96, "010", 0},
        {30, 109, "    103,46", 0}, {30, 133, "  1.034,56", 0},
        {32, 22, "CONFERIR PESO NA ENTRADA", 0},
        {57, 23, "200,00", 0}, {57, 52, "24,00", 0}, {57, 83, "0,00", 0}, {57, 111, "0,00", 0},
        {57, 141, "  1.234,56", 0},
        {59, 23, "0,00", 0}, {59, 52, "0,00", 0}, {59, 83, "0,00", 0}, {59, 111, "0,00", 0},
        {59, 141, "  1.234,56", 0},
        {63, 12, "O Mesmo", 0}, {63, 93, "2", 0}, {63, 100, "ABC1234", style::Pitch12},
        {68, 15, "12", 0}, {68, 38, "CX", 0}, {68, 120, "    100,00", 0}, {68, 141, "     95,00", 0},
    };
}

// Like Tessaro, without XX mark and titles, and with the totals at the same columns, 23, 52, 83,
// 111 and 141, but on a page of 100 lines and with the district printed.
std::vector<Placement> dornelPage()
{
    // The number stands on the very first line. The items take 26 and 27, a line stays free, and
    // the observations start on 29 at column 22, one to the right of the descriptions at 21.
    return {
        {1, 127, "000123", style::Expanded},
        {11, 12, "COMPRA PARA COMERCIALIZACAO", 0}, {11, 59, "1.102", 0},
        {15, 12, " 00000123 - JOAO DA SILVA", 0}, {15, 114, "12.345.678/0001-90", 0}, {15, 149, "14/03/2024", 0},
        {17, 12, "RUA A 10", 0}, {17, 89, "CENTRO", 0}, {17, 121, "85800000", 0}, {17, 149, "15/03/2024", 0},
        {20, 12, "CASCAVEL", 0}, {20, 66, "4532221000", 0}, {20, 98, "PR", 0}, {20, 106, "9012345678", 0},
        {26, 11, "1", 0}, {26, 21, "ALFA", 0}, {26, 99, "KG", 0}, {26, 109, "002", 0},
        {26, 124, "    100,00", 0}, {26, 145, "    200,00", 0}, {26, 157, "12,0", 0},
        {27, 11, "2", 0}, {27, 21, "BETA", 0}, {27, 99, "UN", 0}, {27, 109, "010", 0},
        {27, 124, "    103,46", 0}, {27, 145, "  1.034,56", 0},
        {29, 22, "CONFERIR PESO NA ENTRADA", 0},
        {58, 23, "200,00", 0}, {58, 52, "24,00", 0}, {58, 83, "0,00", 0}, {58, 111, "0,00", 0},
        {58, 141, "  1.234,56", 0},
        {61, 23, "0,00", 0}, {61, 52, "0,00", 0}, {61, 83, "0,00", 0}, {61, 111, "0,00", 0},
        {61, 141, "  1.234,56", 0},
        {65, 12, "O Mesmo", 0}, {65, 102, "2", 0}, {65, 107, "ABC1234", style::Pitch12},
        {70, 15, "12", 0}, {70, 28, "CX", 0}, {70, 120, "    100,00", 0}, {70, 145, "     95,00", 0},
    };
}

// First print: the company's next number, not the stored one.
std::vector<Placement> maruvelPage()
{
    return {
        {4, 124, "XX", 0}, {4, 144, "001501", style::Pitch12},
        {9, 2, "COMPRA PARA COMERCIALIZACAO", 0}, {9, 49, "1.102", 0},
        {12, 2, " 00000123 - JOAO DA SILVA", 0}, {12, 104, "12.345.678/0001-90", 0}, {12, 148, "14/03/2024", 0},
        {14, 4, "RUA A 10", 0}, {14, 124, "85800000", 0}, {14, 148, "15/03/2024", 0},
        {16, 4, "CASCAVEL", 0}, {16, 66, "4532221000", 0}, {16, 95, "PR", 0}, {16, 106, "9012345678", 0},
        {19, 2, "1", 0}, {19, 12, "ALFA", 0}, {19, 81, "KG", 0}, {19, 87, "002", 0},
        {19, 100, "    100,00", 0}, {19, 120, "    200,00", 0}, {19, 136, "12,0", 0},
        {20, 2, "2", 0}, {20, 12, "BETA", 0}, {20, 81, "UN", 0}, {20, 87, "010", 0},
        {20, 100, "    103,46", 0}, {20, 120, "  1.034,56", 0},
        {33, 7, "CONFERIR PESO NA ENTRADA", 0},
        {39, 12, "200,00", 0}, {39, 44, "24,00", 0}, {39, 80, "0,00", 0}, {39, 110, "0,00", 0},
        {39, 138, "  1.234,56", 0},
        {41, 12, "0,00", 0}, {41, 44, "0,00", 0}, {41, 80, "0,00", 0}, {41, 110, "0,00", 0},
        {41, 138, "  1.234,56", 0},
        {44, 2, "O Mesmo", 0}, {44, 99, "2", 0}, {44, 102, "ABC1234", style::Pitch12},
        {48, 12, "12", 0}, {48, 20, "CX", 0}, {48, 116, "    100,00", 0}, {48, 142, "     95,00", 0},
        {62, 144, "001501", style::Pitch12},
    };
}

// Item values whatever they are; the observations as stored, their line
// break shown as blanks.
std::vector<Placement> vesputaPage()
{
    return {
        {8, 119, "XX", 0}, {7, 150, "000123", style::Pitch12},
        {14, 8, "COMPRA PARA COMERCIALIZACAO", 0}, {14, 52, "1.102", 0},
        {17, 9, " 00000123 - JOAO DA SILVA", 0}, {17, 115, "12.345.678/0001-90", 0}, {17, 150, "14/03/2024", 0},
        {19, 9, "RUA A 10", 0}, {19, 128, "85800000", 0}, {19, 150, "15/03/2024", 0},
        {21, 9, "CASCAVEL", 0}, {21, 70, "4532221000", 0}, {21, 98, "PR", 0}, {21, 120, "9012345678", 0},
        {24, 9, "123/1 - 14/04/2024 - 617,28  123/2 - 14/05/2024 - 617,28", 0},
        {28, 6, "1", 0}, {28, 18, "ALFA", 0}, {28, 91, "000", 0}, {28, 99, "KG", 0}, {28, 110, "002", 0},
        {28, 122, "    100,00", 0}, {28, 148, "    200,00", 0}, {28, 159, "12,00", 0},
        {29, 6, "2", 0}, {29, 18, "BETA", 0}, {29, 91, "040", 0}, {29, 99, "UN", 0}, {29, 110, "010", 0},
        {29, 122, "    103,46", 0}, {29, 148, "  1.034,56", 0}, {29, 159, "0,00", 0},
        {41, 7, "CONFERIR PESO  NA ENTRADA", 0},
        {45, 26, "200,00", 0}, {45, 60, "24,00", 0}, {45, 90, "0,00", 0}, {45, 120, "0,00", 0},
        {45, 148, "  1.234,56", 0},
        {47, 26, "0,00", 0}, {47, 60, "0,00", 0}, {47, 90, "0,00", 0}, {47, 120, "0,00", 0},
        {47, 148, "  1.234,56", 0},
        {50, 9, "O Mesmo", 0}, {50, 92, "2", 0}, {50, 103, "ABC1234", style::Pitch12},
        {54, 20, "12", 0}, {54, 34, "CX", 0}, {54, 130, "    100,00", 0}, {54, 152, "     95,00", 0},
        {68, 107, "000123", style::Pitch12},
    };
}

// Long texts at 17 and 20 characters per inch, item lines at 12; the
// observations line by line under the items.
std::vector<Placement> brindolPage()
{
    return {
        {6, 61, "XX", 0}, {6, 70, "000123", style::Expanded},
        {11, 2, "COMPRA PARA COMERCIALIZACAO", style::Pitch17}, {11, 28, "1.102", style::Pitch20},
        {14, 2, " 00000123 - JOAO DA SILVA", style::Pitch17}, {14, 53, "12.345.678/0001-90", 0},
        {14, 73, "14/03/2024", 0},
        {16, 2, "RUA A 10", style::Pitch17}, {16, 62, "85800000", 0}, {16, 73, "15/03/2024", 0},
        {18, 2, "CASCAVEL", 0}, {18, 38, "4532221000", style::Pitch17}, {18, 49, "PR", 0}, {18, 53, "9012345678", 0},
        {25, 2, "    1", style::Pitch12}, {25, 8, "ALFA", style::Pitch12}, {25, 36, "0201", style::Pitch12},
        {25, 40, "000", style::Pitch12}, {25, 44, "KG", style::Pitch12}, {25, 46, "      2,00", style::Pitch12},
        {25, 57, " 100,00", style::Pitch12}, {25, 65, "    200,00", style::Pitch12}, {25, 76, "12", style::Pitch12},
        {26, 2, "    2", style::Pitch12}, {26, 8, "BETA", style::Pitch12}, {26, 40, "040", style::Pitch12},
        {26, 44, "UN", style::Pitch12}, {26, 46, "     10,00", style::Pitch12}, {26, 57, " 103,46", style::Pitch12},
        {26, 65, "  1.034,56", style::Pitch12},
        {27, 8, "CONFERIR PESO", 0}, {28, 8, "NA ENTRADA", 0},
        {47, 3, "200,00", 0}, {47, 20, "24,00", 0}, {47, 70, "  1.234,56", 0},
        {49, 3, "0,00", 0}, {49, 36, "0,00", 0}, {49, 50, "0,00", 0}, {49, 70, "  1.234,56", 0},
        {52, 2, "O Mesmo", 0}, {52, 50, "2", 0},
        {56, 6, "12", 0}, {56, 19, "CX", 0}, {56, 56, "    100,00", 0}, {56, 70, "     95,00", 0},
        {69, 71, "000123", style::Expanded},
    };
}

// The unit and the quantity share column 100.
std::vector<Placement> palvrinPage()
{
    return {
        {4, 125, "XX", 0}, {4, 155, "000123", 0},
        {11, 2, "COMPRA PARA COMERCIALIZACAO", 0}, {11, 62, "1.102", 0},
        {15, 2, " 00000123 - JOAO DA SILVA", 0}, {15, 110, "12.345.678/0001-90", 0}, {15, 151, "14/03/2024", 0},
        {17, 2, "RUA A 10", 0}, {17, 90, "CENTRO", 0}, {17, 130, "85800000", 0}, {17, 151, "15/03/2024", 0},
        {20, 2, "CASCAVEL", 0}, {20, 75, "4532221000", 0}, {20, 103, "PR", 0}, {20, 115, "9012345678", 0},
        {32, 1, "    1", 0}, {32, 11, "ALFA", 0}, {32, 87, "0201", 0}, {32, 93, "000", 0}, {32, 100, "KG", 0},
        {32, 100, "      2,00", 0}, {32, 122, " 100,00", 0}, {32, 145, "    200,00", 0}, {32, 160, "12", 0},
        {33, 1, "    2", 0}, {33, 11, "BETA", 0}, {33, 93, "040", 0}, {33, 100, "UN", 0},
        {33, 100, "     10,00", 0}, {33, 122, " 103,46", 0}, {33, 145, "  1.034,56", 0},
        {34, 2, "CONFERIR PESO", 0}, {35, 2, "NA ENTRADA", 0},
        {60, 3, "200,00", 0}, {60, 40, "24,00", 0}, {60, 145, "  1.234,56", 0},
        {63, 3, "0,00", 0}, {63, 110, "0,00", 0}, {63, 145, "  1.234,56", 0},
        {67, 2, "O Mesmo", 0}, {67, 89, "2", 0},
        {72, 6, "12", 0}, {72, 30, "CX", 0}, {72, 128, "    100,00", 0}, {72, 150, "     95,00", 0},
        {90, 151, "000123", 0},
    };
}

using orbelan::textprint::LinesPerInch;
using orbelan::textprint::Pitch;

// The first number of the settings is the page length in lines, 86 for Kelvano. The tags are
// matched to the character, and one case may use two of them: Tessaro and Dornel read the header
// with #7873 and the items with #7783. Vesputa passes empty tags, which leaves two blanks in
// "header 9001  supplier" and one at the end of "mark 9001 ". Kelvano, Tessaro and Dornel ask for
// the company before the header; in each case the mark comes last.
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
                    "mark 9001 /*PRG#7783*/"}},
        GoldenCase{"Sovrak", ImprimeNotaEntradaSovrak, {86, 160, LinesPerInch::Oito, Pitch::S20cpp}, sovrakPage(),
                   {"header 9001 /*PRG#7783*/ supplier", "titles 9001", "items 9001 /*PRG#7783*/ classification",
                    "mark 9001 /*PRG#7783*/"}},
        GoldenCase{"Tessaro", ImprimeNotaEntradaTessaro, {86, 160, LinesPerInch::Oito, Pitch::S20cpp}, tessaroPage(),
                   {"company 9001", "header 9001 /*PRG#7873*/ supplier", "items 9001 /*PRG#7783*/",
                    "mark 9001 /*PRG#7873*/"}},
        GoldenCase{"Dornel", ImprimeNotaEntradaDornel, {100, 160, LinesPerInch::Oito, Pitch::S20cpp}, dornelPage(),
                   {"company 9001", "header 9001 /*PRG#7873*/ supplier", "items 9001 /*PRG#7783*/",
                    "mark 9001 /*PRG#7873*/"}},
        GoldenCase{"Maruvel", ImprimeNotaEntradaMaruvel, {66, 160, LinesPerInch::Seis, Pitch::S20cpp}, maruvelPage(),
                   {"header 9001 /*PRG #7591*/ supplier", "next number 1", "items 9001 /*PRG #7591*/",
                    "mark 9001 /*PRG #7591*/"}},
        GoldenCase{"Vesputa", ImprimeNotaEntradaVesputa, {72, 170, LinesPerInch::Seis, Pitch::S20cpp}, vesputaPage(),
                   {"header 9001  supplier", "titles 9001", "note type 1", "items 9001  item unit value",
                    "mark 9001 "}},
        GoldenCase{"Brindol", ImprimeNotaEntradaBrindol, {72, 83, LinesPerInch::Seis, Pitch::S10cpp}, brindolPage(),
                   {"header 9001 /*PRG #7653*/ window client 500 carrier 0",
                    "items 9001 /*PRG #7653*/ product classification", "mark 9001 /*PRG #7653*/"}},
        GoldenCase{"Palvrin", ImprimeNotaEntradaPalvrin, {96, 175, LinesPerInch::Oito, Pitch::S20cpp}, palvrinPage(),
                   {"header 9001 /*PRG #7653*/ window client 500 carrier 0",
                    "items 9001 /*PRG #7653*/ product classification", "mark 9001 /*PRG #7653*/"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

} // namespace
