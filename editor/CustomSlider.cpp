#include "editor/CustomSlider.h"

CustomSlider::~CustomSlider() = default;

void CustomSlider::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
}

void CustomSlider::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
}

// Dragging, double-click return and Alt-click return stay the slider's own.
void CustomSlider::mouseDown (const juce::MouseEvent& event)
{
    juce::Slider::mouseDown (event);
}
