#pragma once

namespace orbelan::textprint {

// Line spacing of the page; the values are those the layouts store.
enum class LinesPerInch { Seis = 0, Oito = 1 };

// Default pitch of the page; the values are those the layouts store.
enum class Pitch { S5cpp = 0, S10cpp = 1, S12cpp = 2, S17cpp = 3, S20cpp = 4, S15cpp = 5 };

// Style flags of ImpF. A style without a pitch flag prints at the page's
// default pitch.
using TextStyle = unsigned;
namespace style {
inline constexpr TextStyle None = 0;
inline constexpr TextStyle Bold = 1;
inline constexpr TextStyle Italic = 2;
inline constexpr TextStyle Underline = 4;
inline constexpr TextStyle Expanded = 8;
inline constexpr TextStyle Pitch10 = 16;
inline constexpr TextStyle Pitch12 = 32;
inline constexpr TextStyle Pitch17 = 64;
inline constexpr TextStyle Pitch20 = 128;
inline constexpr TextStyle Pitch15 = 256;
inline constexpr TextStyle AnyPitch = Pitch10 | Pitch12 | Pitch17 | Pitch20 | Pitch15;
} // namespace style

double charactersPerInch(Pitch pitch);
double linesPerInch(LinesPerInch spacing);

// Geometry of one report, taken from the component when it is opened.
struct PageSettings {
    int lines = 66;
    int columns = 80;
    LinesPerInch spacing = LinesPerInch::Seis;
    Pitch pitch = Pitch::S10cpp;

    double widthInches() const;  // columns at the default pitch
    double heightInches() const; // lines at the line spacing
    // Width of one character of the given style, in inches.
    double advanceInches(TextStyle textStyle) const;
    // Left edge of a 1-based column, in inches.
    double columnInches(int column) const;

    bool operator==(const PageSettings&) const = default;
};

} // namespace orbelan::textprint
