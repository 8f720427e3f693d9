/*
 * Converts a report's pitch and line spacing into inches: page size, left edge of a column and
 * advance of a character.
 */
#include "platform/textprint/PageSettings.h"

namespace orbelan::textprint {

double charactersPerInch(Pitch pitch)
{
    switch (pitch) {
    case Pitch::S5cpp: return 5;
    case Pitch::S10cpp: return 10;
    case Pitch::S12cpp: return 12;
    case Pitch::S17cpp: return 17;
    case Pitch::S20cpp: return 20;
    case Pitch::S15cpp: return 15;
    }
    return 10;
}

double linesPerInch(LinesPerInch spacing)
{
    return spacing == LinesPerInch::Oito ? 8 : 6;
}

double PageSettings::widthInches() const
{
    return columns / charactersPerInch(pitch);
}

double PageSettings::heightInches() const
{
    return lines / linesPerInch(spacing);
}

double PageSettings::advanceInches(TextStyle textStyle) const
{
    double cpi = charactersPerInch(pitch);
    // The first flag found wins: a style with both Pitch10 and Pitch12 advances at 10 cpi.
    if (textStyle & style::Pitch10)
        cpi = 10;
    else if (textStyle & style::Pitch12)
        cpi = 12;
    else if (textStyle & style::Pitch17)
        cpi = 17;
    else if (textStyle & style::Pitch20)
        cpi = 20;
    else if (textStyle & style::Pitch15)
        cpi = 15;
    const double width = 1.0 / cpi;
    // Expanded doubles whichever pitch was chosen: with Pitch12 the advance is 2 / 12 of an inch.
    return (textStyle & style::Expanded) ? 2 * width : width;
}

double PageSettings::columnInches(int column) const
{
    // At 10 cpi, column 11 starts (11 - 1) / 10 = 1 inch in.
    return (column - 1) / charactersPerInch(pitch);
}

} // namespace orbelan::textprint
