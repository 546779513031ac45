#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slider that knows whether the pointer is over it, for its value label's hover text.
class CustomSlider : public juce::Slider
{
public:
    CustomSlider() = default;
    ~CustomSlider() override;

    // These replace juce::Slider's handlers, which serve only the hover pop-up no knob uses.
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    void mouseDown (const juce::MouseEvent&) override;

    // Read by the panels' timers; written only by the mouse callbacks.
    bool mouseOver = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomSlider)
};
