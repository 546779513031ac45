#include "editor/NoteValueSliders.h"
#include "engine/NoteValues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

// The editor's texts for synchronised values, and the values typed note texts stand for.
namespace
{
struct NoteText
{
    const char* text;
    double value;
};

// The value of every text on each scale, written out as the user reads them: on the rate scale
// just inside the bin's lower edge, on the time scale just inside its upper edge.
const std::vector<NoteText> rateTexts {
    { "16 bars", 0.0 },   { "12 bars", 3.46 }, { "10 bars", 6.91 },  { "8 bars", 10.35 },   { "6 bars", 13.8 },
    { "5 bars", 17.25 },  { "4 bars", 20.7 },  { "3 bars", 24.15 },  { "2 bars", 27.6 },    { "1.5 bars", 31.04 },
    { "1 bar", 34.49 },   { "1/2d", 37.94 },   { "1/2", 41.39 },     { "1/4d", 44.84 },     { "1/2t", 48.29 },
    { "1/4", 51.73 },     { "1/8d", 55.18 },   { "1/4t", 58.63 },    { "1/8", 62.08 },      { "1/16d", 65.53 },
    { "1/8t", 68.98 },    { "1/16", 72.42 },   { "1/32d", 75.87 },   { "1/16t", 79.32 },    { "1/32", 82.77 },
    { "1/64d", 86.22 },   { "1/32t", 89.67 },  { "1/64", 93.11 },    { "1/64t", 96.56 },
};

const std::vector<NoteText> timeTexts {
    { "Off", 0.0 },         { "1/64t", 344.82 },   { "1/64", 689.65 },    { "1/32t", 1034.47 },  { "1/64d", 1379.3 },
    { "1/32", 1724.13 },    { "1/16t", 2068.96 },  { "1/32d", 2413.78 },  { "1/16", 2758.61 },   { "1/8t", 3103.44 },
    { "1/16d", 3448.27 },   { "1/8", 3793.09 },    { "1/4t", 4137.92 },   { "1/8d", 4482.75 },   { "1/4", 4827.58 },
    { "1/2t", 5172.4 },     { "1/4d", 5517.23 },   { "1/2", 5862.06 },    { "1/2d", 6206.89 },   { "1 bar", 6551.71 },
    { "1.5 bars", 6896.54 }, { "2 bars", 7241.37 }, { "3 bars", 7586.2 },  { "4 bars", 7931.02 },  { "5 bars", 8275.85 },
    { "6 bars", 8620.68 },  { "8 bars", 8965.51 },  { "10 bars", 9310.33 }, { "12 bars", 9655.16 }, { "16 bars", 10000.0 },
};

juce::String rowText (int row)
{
    const auto text = NoteValueTable::rows[(size_t) row].text;
    return juce::String (text.data(), text.size());
}

TEST (NoteTexts, ListEveryRowOfTheEnginesTableOnBothScales)
{
    ASSERT_EQ (rateTexts.size(), (size_t) NoteValueTable::numRows);
    ASSERT_EQ (timeTexts.size(), (size_t) NoteValueTable::numRows + 1);

    for (int row = 0; row < NoteValueTable::numRows; ++row)
    {
        EXPECT_EQ (rowText (row), rateTexts[(size_t) row].text);
        EXPECT_EQ (rowText (row), timeTexts[(size_t) (NoteValueTable::numRows - row)].text);
    }
}

// The values come from the engine's edges; each must be the two-decimal number itself.
TEST (NoteTexts, StandForExactlyTheirTwoDecimalValues)
{
    for (const auto& [text, value] : rateTexts)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (rateValueOfNoteText (text), std::optional<double> (value));
    }

    for (const auto& [text, value] : timeTexts)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (timeValueOfNoteText (text), std::optional<double> (value));
    }
}

// Straight back, and back after the single-precision parameter has held the value.
TEST (NoteTexts, ReadBackAsTheSameTextAlsoThroughAFloat)
{
    for (const auto& [text, value] : rateTexts)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (rateToNoteText (value), text);
        EXPECT_EQ (rateToNoteText ((double) (float) value), text);
    }

    for (const auto& [text, value] : timeTexts)
    {
        SCOPED_TRACE (text);
        EXPECT_EQ (timeToNoteText (value), text);
        EXPECT_EQ (timeToNoteText ((double) (float) value), text);
    }
}

// A text names the row the engine plays: for every float of the scales, in steps finer than
// the knobs' and at every edge's neighbours, the text's row has the divisor the engine uses.
TEST (NoteTexts, NameTheNoteValueTheEnginePlays)
{
    const auto divisorOfText = [] (const juce::String& text) {
        for (const auto& row : NoteValueTable::rows)
            if (text == juce::String (row.text.data(), row.text.size()))
                return row.divisor;

        return -1.0f;
    };

    std::vector<float> rates, times;

    for (int i = 1; i <= 100000; ++i)
    {
        rates.push_back ((float) i * 0.001f);
        times.push_back ((float) i * 0.1f);
    }

    for (auto edge : rateBinEdges)
        for (auto v : { std::nextafter ((float) edge, 0.0f), (float) edge, std::nextafter ((float) edge, 200.0f) })
            rates.push_back (v);

    for (auto edge : timeBinEdges)
        for (auto v : { std::nextafter ((float) edge, 0.0f), (float) edge, std::nextafter ((float) edge, 20000.0f) })
            times.push_back (v);

    for (auto v : rates)
        ASSERT_EQ (divisorOfText (rateToNoteText (v)), rateToDivisor (v)) << v;

    for (auto v : times)
    {
        if ((double) v >= timeBinEdges.front())
        {
            ASSERT_EQ (divisorOfText (timeToNoteText (v)), timeToDivisor (v)) << v;
        }
    }
}

struct ValueCase
{
    double value;
    const char* rateText;
    const char* timeText;
};

TEST (NoteTexts, ReadTheBinEdgesAndTheEndsOfTheScales)
{
    const auto justBelow = [] (double v) { return std::nextafter (v, 0.0); };

    // clang-format off
    const ValueCase cases[] {
        { 51.73,             "1/4",     "1/64t" },
        { 51.72,             "1/4",     "1/64t" },
        { justBelow (51.72), "1/2t",    "1/64t" },
        { 3.45,              "12 bars", "1/64t" },
        { justBelow (3.45),  "16 bars", "1/64t" },
        { 0.01,              "16 bars", "1/64t" },
        { 96.55,             "1/64t",   "1/64t" },
        { 100.0,             "1/64t",   "1/64t" },
        { 0.0,               "16 bars", "Off" },
        { 344.83,            "1/64t",   "1/64" },
        { justBelow (344.83),"1/64t",   "1/64t" },
        { 9655.17,           "1/64t",   "16 bars" },
        { 10000.0,           "1/64t",   "16 bars" },
        { -1.0,              "-1.00",   "-1.00" },
        { 0.005,             "16 bars", "+0.01" },
        { 0.001,             "16 bars", "+0.00" },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (rateToNoteText (c.value), c.rateText);
        EXPECT_EQ (timeToNoteText (c.value), c.timeText);
    }

    EXPECT_EQ (timeToNoteText (-0.0), "Off");
}

// What the two sliders make of typed text: a note text (with "Hz" and white space cut), else
// the leading number.
struct TypedCase
{
    const char* typed;
    double rate;
    double time;
};

TEST (NoteTexts, TypedIntoTheSlidersGiveTheirValues)
{
    // clang-format off
    const TypedCase cases[] {
        { "1/4",         51.73,   4827.58 },
        { "  1/4\t",     51.73,   4827.58 },
        { "1/4 Hz",      51.73,   4827.58 },
        { "1/4Hz",       51.73,   4827.58 },
        { "1/4 hz",      1.0,     1.0 },     // the unit in the wrong case matches no text
        { "1/4T",        1.0,     1.0 },
        { "1/8T",        1.0,     1.0 },
        { "1 BAR",       1.0,     1.0 },
        { "6 bars",      13.8,    8620.68 },
        { "16 bars",     0.0,     10000.0 },
        { "1/64t",       96.56,   344.82 },
        { "Off",         0.0,     0.0 },
        { "off",         0.0,     0.0 },
        { "2.5",         2.5,     2.5 },
        { "500",         500.0,   500.0 },
        { "12.5 Hz",     12.5,    12.5 },
        { "abc",         0.0,     0.0 },
        { "",            0.0,     0.0 },
        { "inf",         0.0,     0.0 },
    };
    // clang-format on

    StringToValueSlider rate;
    StringToValueSliderForFadeIn time;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string ("\"") + c.typed + "\"");
        EXPECT_EQ (rate.getValueFromText (c.typed), c.rate);
        EXPECT_EQ (time.getValueFromText (c.typed), c.time);
    }
}

TEST (NoteTexts, TheSlidersReadTheirValuesAsNoteTexts)
{
    StringToValueSlider rate;
    StringToValueSliderForFadeIn time;

    EXPECT_EQ (rate.getTextFromValue (51.73), "1/4");
    EXPECT_EQ (rate.getTextFromValue (-1.0), "-1.00");
    EXPECT_EQ (time.getTextFromValue (0.0), "Off");
    EXPECT_EQ (time.getTextFromValue (500.0), "1/64");
    EXPECT_FALSE (rate.mouseOver);
    EXPECT_FALSE (time.mouseOver);
}

// Typed into a slider set up as the panels set up the synchronised knobs: the value is limited
// to the range and snapped to its 0.01 steps, and still reads as the typed text.
TEST (NoteTexts, SurviveTheSlidersRangeAndSteps)
{
    StringToValueSlider rate;
    rate.setRange (0.01, 100.0, 0.01);
    StringToValueSliderForFadeIn time;
    time.setRange (0.0, 10000.0, 0.01);

    for (const auto& [text, value] : rateTexts)
    {
        SCOPED_TRACE (text);
        rate.setValue (rate.getValueFromText (text), juce::dontSendNotification);
        EXPECT_EQ (rate.getTextFromValue ((double) (float) rate.getValue()), text);
    }

    for (const auto& [text, value] : timeTexts)
    {
        SCOPED_TRACE (text);
        time.setValue (time.getValueFromText (text), juce::dontSendNotification);
        EXPECT_EQ (time.getTextFromValue ((double) (float) time.getValue()), text);
    }

    rate.setValue (rate.getValueFromText ("16 bars"), juce::dontSendNotification);
    EXPECT_EQ (rate.getValue(), 0.01);
}
} // namespace
