#include "editor/CustomLabel.h"
#include "editor/CustomSlider.h"

#include <gtest/gtest.h>

namespace
{
juce::MouseEvent mouseEventOn (juce::Component& component, juce::Point<float> position, juce::ModifierKeys modifiers = {})
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(),
             position, modifiers, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &component, &component, now, position, now, 1, false };
}
} // namespace

// Each control follows the pointer over itself alone; a panel combines a knob's and its label's.
TEST (HoverFlags, FollowEnterAndExitOfTheirOwnControlOnly)
{
    CustomSlider knob;
    CustomLabel label;
    EXPECT_FALSE (knob.mouseOver);
    EXPECT_FALSE (label.mouseOver);

    knob.mouseEnter (mouseEventOn (knob, {}));
    EXPECT_TRUE (knob.mouseOver);
    EXPECT_FALSE (label.mouseOver);

    knob.mouseExit (mouseEventOn (knob, {}));
    label.mouseEnter (mouseEventOn (label, {}));
    EXPECT_FALSE (knob.mouseOver);
    EXPECT_TRUE (label.mouseOver);

    label.mouseExit (mouseEventOn (label, {}));
    EXPECT_FALSE (label.mouseOver);
}

// The press reaches juce::Slider, so a drag moves the knob as on any slider.
TEST (HoverFlags, PressingAKnobStartsADrag)
{
    CustomSlider knob;
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setRange (0.0, 1.0, 0.01);
    knob.setBounds (0, 0, 56, 48);

    knob.mouseDown (mouseEventOn (knob, { 28.0f, 24.0f }, juce::ModifierKeys::leftButtonModifier));
    const auto press = mouseEventOn (knob, { 28.0f, 24.0f }, juce::ModifierKeys::leftButtonModifier);
    knob.mouseDrag (press.withNewPosition (juce::Point<float> { 28.0f, -26.0f }));

    EXPECT_GT (knob.getValue(), 0.0);
}
