#include "editor/CustomLabel.h"

CustomLabel::~CustomLabel() = default;

void CustomLabel::mouseEnter (const juce::MouseEvent&)
{
    mouseOver = true;
}

void CustomLabel::mouseExit (const juce::MouseEvent&)
{
    mouseOver = false;
}

// Editing opens on release, in juce::Label::mouseUp; a press alone does nothing.
void CustomLabel::mouseDown (const juce::MouseEvent& event)
{
    juce::Component::mouseDown (event);
}
