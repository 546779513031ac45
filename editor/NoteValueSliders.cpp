#include "editor/NoteValueSliders.h"

#include "engine/NoteValues.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int lastRow = NoteValueTable::numRows - 1;

// The ends of the two scales that the longest note value stands for.
constexpr double rateScaleStart = 0.0;
constexpr double timeScaleEnd = 10000.0;

// Inside a bin by this much, a value stays there through the single-precision parameter.
constexpr double insideTheBin = 0.01;

juce::String textOf (int row)
{
    const auto text = NoteValueTable::rows[(size_t) row].text;
    return juce::String (text.data(), text.size());
}

// The same walk as the engine's: the value meets the double edges, lower edges inclusive.
// -1 for a value in no bin (negative, or NaN).
int rateRowOf (double value)
{
    if (! (value >= rateBinEdges[0]))
        return -1;

    return (int) (std::upper_bound (rateBinEdges.begin() + 1, rateBinEdges.end(), value) - rateBinEdges.begin() - 1);
}

// -1 for a value in no bin: below the first edge (0 itself among them), negative, or NaN.
int timeRowOf (double value)
{
    if (! (value >= timeBinEdges[0]))
        return -1;

    const auto bin = std::upper_bound (timeBinEdges.begin() + 1, timeBinEdges.end(), value) - timeBinEdges.begin() - 1;
    return lastRow - (int) bin;
}

// Two decimals, as the values are written; the edges are two-decimal numbers too.
double twoDecimals (double value)
{
    return std::round (value * 100.0) / 100.0;
}

// Every row's text but the longest stands for its rate bin's lower edge plus a step.
double rateValueOfRow (int row)
{
    return row == 0 ? rateScaleStart : twoDecimals (rateBinEdges[(size_t) row] + insideTheBin);
}

// Every row's text but the longest stands for its time bin's upper edge less a step.
double timeValueOfRow (int row)
{
    return row == 0 ? timeScaleEnd : twoDecimals (timeBinEdges[(size_t) (lastRow - row + 1)] - insideTheBin);
}

int rowOfText (const juce::String& text)
{
    for (int row = 0; row <= lastRow; ++row)
        if (text == textOf (row))
            return row;

    return -1;
}

// A typed text without "Hz" and surrounding white space: a note text's value, else its leading
// number (0 without one, and for one that is not finite).
template <typename ValueOfNoteText>
double valueOfTypedText (const juce::String& typed, ValueOfNoteText valueOfNoteText)
{
    const auto text = typed.upToFirstOccurrenceOf ("Hz", false, false).trim();

    if (const auto value = valueOfNoteText (text))
        return *value;

    const auto number = text.getDoubleValue();
    return std::isfinite (number) ? number : 0.0;
}
} // namespace

juce::String rateToNoteText (double value)
{
    const auto row = rateRowOf (value);
    return row >= 0 ? textOf (row) : juce::String (value, 2);
}

juce::String timeToNoteText (double value)
{
    if (juce::exactlyEqual (value, 0.0))
        return "Off";

    const auto row = timeRowOf (value);

    if (row >= 0)
        return textOf (row);

    return (value >= 0.0 ? "+" : "") + juce::String (value, 2);
}

std::optional<double> rateValueOfNoteText (const juce::String& text)
{
    const auto row = rowOfText (text);
    return row >= 0 ? std::optional<double> (rateValueOfRow (row)) : std::nullopt;
}

std::optional<double> timeValueOfNoteText (const juce::String& text)
{
    if (text == "Off")
        return 0.0;

    const auto row = rowOfText (text);
    return row >= 0 ? std::optional<double> (timeValueOfRow (row)) : std::nullopt;
}

//==============================================================================
StringToValueSlider::~StringToValueSlider() = default;

void StringToValueSlider::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
}

void StringToValueSlider::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
}

void StringToValueSlider::mouseDown (const juce::MouseEvent& event)
{
    juce::Slider::mouseDown (event);
}

double StringToValueSlider::getValueFromText (const juce::String& text)
{
    return valueOfTypedText (text, rateValueOfNoteText);
}

juce::String StringToValueSlider::getTextFromValue (double value)
{
    return rateToNoteText (value);
}

//==============================================================================
StringToValueSliderForFadeIn::~StringToValueSliderForFadeIn() = default;

void StringToValueSliderForFadeIn::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
}

void StringToValueSliderForFadeIn::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
}

void StringToValueSliderForFadeIn::mouseDown (const juce::MouseEvent& event)
{
    juce::Slider::mouseDown (event);
}

double StringToValueSliderForFadeIn::getValueFromText (const juce::String& text)
{
    return valueOfTypedText (text, timeValueOfNoteText);
}

juce::String StringToValueSliderForFadeIn::getTextFromValue (double value)
{
    return timeToNoteText (value);
}
