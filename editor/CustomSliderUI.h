#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The editor's flat sliders: knobs as two thin arcs with a small thumb, and slider text
// boxes in a small font whose in-place editor keeps a one-pixel outline.
class CustomSliderUI : public juce::LookAndFeel_V4
{
public:
    CustomSliderUI() = default;
    ~CustomSliderUI() override;

    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawRotarySlider (juce::Graphics&,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider&) override;

    juce::Label* createSliderTextBox (juce::Slider&) override;

    static constexpr float textBoxFontHeight = 10.5f;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSliderUI)
};
