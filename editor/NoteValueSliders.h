#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// Synchronised values read as the note value the engine plays for them. Both scales are cut by
// the engine's own bin edges (engine/NoteValues.h), so a text always names the row whose divisor
// the engine uses for that value.

// The note text of a rate value (0 to 100); a negative value as a number with two decimals.
juce::String rateToNoteText (double value);

// "Off" for exactly 0, else the note text of a time value (0 to 10000); a value in no bin (negative,
// or between 0 and the first edge) as a number with two decimals, with its sign.
juce::String timeToNoteText (double value);

// The value a note text stands for: one well inside its bin, so that it stays there through the
// single-precision parameter. Exact, whole, case-sensitive texts only; anything else is nullopt.
std::optional<double> rateValueOfNoteText (const juce::String& text);
std::optional<double> timeValueOfNoteText (const juce::String& text); // "Off" too

// A knob on a synchronised rate: its value reads as a note text, and a typed note text, with or
// without "Hz" and white space around it, sets that note's value; a typed number passes through.
class StringToValueSlider : public juce::Slider
{
public:
    StringToValueSlider() = default;
    ~StringToValueSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

    double getValueFromText (const juce::String&) override;
    juce::String getTextFromValue (double) override;

    // Read by the panels' timers; written only by the mouse callbacks.
    bool mouseOver = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringToValueSlider)
};

// The same on a synchronised time, where 0 reads and types as "Off".
class StringToValueSliderForFadeIn : public juce::Slider
{
public:
    StringToValueSliderForFadeIn() = default;
    ~StringToValueSliderForFadeIn() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

    double getValueFromText (const juce::String&) override;
    juce::String getTextFromValue (double) override;

    bool mouseOver = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StringToValueSliderForFadeIn)
};
