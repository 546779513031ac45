#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A label that knows whether the pointer is over it: a value label shows its knob's value
// while the pointer rests on the knob or on the label itself.
class CustomLabel : public juce::Label
{
public:
    CustomLabel() = default;
    ~CustomLabel() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

    // Read by the panels' timers; written only by the mouse callbacks.
    bool mouseOver = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLabel)
};
