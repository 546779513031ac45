/*
 * Checks what two JUCE look-and-feel classes draw, chiefly by rendering into small transparent
 * images and reading single pixels back, and asks them for fonts and a text box as well. The
 * drawing helpers build a fresh look-and-feel and image on each call, so nothing carries over from
 * one probe to the next. The tests choose strong colours and then probe just inside and just
 * outside an expected edge: inside, the colour must be there, while a pixel that nothing was drawn
 * on reads 0.
 */
#include "editor/CustomComboBoxUI.h"
#include "editor/CustomSliderUI.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Opaque, and each in a channel of its own, so a pixel that an edge covers only partly, or that
// mixes two parts of the knob, equals none of the three.
constexpr auto outlineColour = 0xffff0000u;
constexpr auto fillColour = 0xff00ff00u;
constexpr auto thumbColour = 0xff0000ffu;

// JUCE's default travel of a rotary slider, in radians from straight up, clockwise.
constexpr float startAngle = 1.2f * juce::MathConstants<float>::pi;
// With startAngle this makes a travel of 1.6 pi, which leaves a gap of 0.4 pi centred on straight
// down; half-way is 2 pi, straight up.
constexpr float endAngle = 2.8f * juce::MathConstants<float>::pi;

struct Knob
{
    int width, height;
    float position;
    bool enabled = true;
};

juce::Image drawKnob (const Knob& knob)
{
    CustomSliderUI lookAndFeel;
    juce::Slider slider;
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (outlineColour));
    slider.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (fillColour));
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (thumbColour));
    slider.setEnabled (knob.enabled);

    juce::Image image { juce::Image::ARGB, knob.width, knob.height, true };
    juce::Graphics g { image };
    // The method is called directly and the slider is never laid out: size and position come from
    // the arguments, and the slider brings its colours and its enabled state.
    lookAndFeel.drawRotarySlider (g, 0, 0, knob.width, knob.height, knob.position, startAngle, endAngle, slider);
    return image;
}

// The pixel at `radius` from the knob's centre in the direction `angle` (0 up, clockwise).
juce::uint32 pixelAt (const juce::Image& image, float angle, float radius)
{
    // An image's y grows downwards, hence the minus before the cosine. In a 56 x 48 image, angle 0
    // at radius 21.12 gives (28, 2.88), which is pixel (28, 2).
    const auto x = 0.5f * (float) image.getWidth() + radius * std::sin (angle);
    const auto y = 0.5f * (float) image.getHeight() - radius * std::cos (angle);
    return image.getPixelAt ((int) std::floor (x), (int) std::floor (y)).getARGB();
}

float angleAt (float proportion)
{
    return startAngle + proportion * (endAngle - startAngle);
}

struct KnobGeometry
{
    int width, height;
    float lineWidth, arcRadius;
};

class RotaryKnob : public ::testing::TestWithParam<KnobGeometry>
{
};
} // namespace

// Arcs of lineWidth = min(0.12 x short side, 8) on a radius of (short side - lineWidth) / 2.
TEST_P (RotaryKnob, DrawsTwoArcsOfTheRightWidthAndRadius)
{
    const auto& geometry = GetParam();
    const auto image = drawKnob ({ geometry.width, geometry.height, 0.5f });
    // Half the stroke lies on either side of arcRadius. The probes keep 1.5 pixels from its edges,
    // because pixelAt rounds to whole pixels and the edge pixels are only partly covered.
    const auto half = 0.5f * geometry.lineWidth;

    // Below the position of 0.5, so on the value arc, yet clear of the thumb: at radius 21.12 the
    // step from 0.3 to 0.5 is about 21 pixels along the arc, and the thumb reaches 5.76.
    for (auto proportion : { 0.1f, 0.3f })
    {
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius), fillColour);
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius + half - 1.5f), fillColour);
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius - half + 1.5f), fillColour);
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius + half + 1.5f), 0u);
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius - half - 1.5f), 0u);
    }

    for (auto proportion : { 0.7f, 0.9f })
    {
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius), outlineColour);
        EXPECT_EQ (pixelAt (image, angleAt (proportion), geometry.arcRadius + half + 1.5f), 0u);
    }

    // Outside the travel, under the knob, nothing.
    EXPECT_EQ (pixelAt (image, juce::MathConstants<float>::pi, geometry.arcRadius), 0u);
}

// The thumb sits on the arc's centre line, twice the line width across.
TEST_P (RotaryKnob, DrawsTheThumbOnTheArcTwiceTheLineWidthAcross)
{
    const auto& geometry = GetParam();
    const auto image = drawKnob ({ geometry.width, geometry.height, 0.5f });
    const auto up = angleAt (0.5f);

    EXPECT_EQ (pixelAt (image, up, geometry.arcRadius), thumbColour);
    // Twice the line width across is a radius of one line width, so 0.8 of it is inside and 1.2
    // outside. The inner side is probed because the outer one can leave the image: at 56 x 48,
    // 21.12 + 5.76 = 26.88 is more than the 24 pixels from centre to top.
    EXPECT_EQ (pixelAt (image, up, geometry.arcRadius - 0.8f * geometry.lineWidth), thumbColour);
    EXPECT_EQ (pixelAt (image, up, geometry.arcRadius - 1.2f * geometry.lineWidth), 0u);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Sizes, RotaryKnob, ::testing::Values (
    KnobGeometry { 56, 48, 5.76f, (48.0f - 5.76f) / 2.0f },   // the panels' knobs
    KnobGeometry { 100, 100, 8.0f, 46.0f },                   // line width capped at 8
    KnobGeometry { 70, 90, 8.0f, 31.0f },                     // capped from a short side of 200/3 on
    KnobGeometry { 60, 60, 7.2f, 26.4f }));
// clang-format on

TEST (RotaryKnobStates, ADisabledKnobShowsNoValueArcButItsThumb)
{
    // An enabled knob at this position has fillColour at 0.1, so outlineColour there shows that
    // the value arc was left out.
    const auto image = drawKnob ({ 56, 48, 0.5f, false });
    const auto radius = (48.0f - 5.76f) / 2.0f;

    EXPECT_EQ (pixelAt (image, angleAt (0.1f), radius), outlineColour);
    EXPECT_EQ (pixelAt (image, angleAt (0.5f), radius), thumbColour);
}

TEST (RotaryKnobStates, AtTheMinimumTheValueArcHasNoLength)
{
    const auto image = drawKnob ({ 56, 48, 0.0f });
    const auto radius = (48.0f - 5.76f) / 2.0f;

    EXPECT_EQ (pixelAt (image, angleAt (0.1f), radius), outlineColour);
    EXPECT_EQ (pixelAt (image, angleAt (0.0f), radius), thumbColour);
}

//==============================================================================
TEST (SliderTextBox, UsesASmallFontWhateverTheSlidersStyle)
{
    CustomSliderUI lookAndFeel;

    for (auto style : { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::LinearBarVertical, juce::Slider::LinearVertical })
    {
        juce::Slider slider { style, juce::Slider::TextBoxBelow };
        std::unique_ptr<juce::Label> label { lookAndFeel.createSliderTextBox (slider) };
        EXPECT_EQ (label->getFont().getHeight(), 10.5f);
        EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
    }
}

namespace
{
// The editor is not painted itself. It is passed for what decides the outline: its colours, its
// enabled, focus and read-only states, and its parent.
juce::Image drawOutline (juce::TextEditor& editor)
{
    CustomSliderUI lookAndFeel;
    juce::Image image { juce::Image::ARGB, 40, 20, true };
    juce::Graphics g { image };
    lookAndFeel.drawTextEditorOutline (g, 40, 20, editor);
    return image;
}
} // namespace

TEST (SliderTextBox, TheInPlaceEditorHasAOnePixelOutline)
{
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineColour));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (fillColour));

    const auto image = drawOutline (editor);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), outlineColour);
    EXPECT_EQ (image.getPixelAt (39, 19).getARGB(), outlineColour);
    EXPECT_EQ (image.getPixelAt (20, 0).getARGB(), outlineColour);
    EXPECT_EQ (image.getPixelAt (20, 1).getARGB(), 0u);
    EXPECT_EQ (image.getPixelAt (1, 10).getARGB(), 0u);

    editor.setEnabled (false);
    EXPECT_EQ (drawOutline (editor).getPixelAt (0, 0).getARGB(), 0u);
}

TEST (SliderTextBox, TheFocusedEditableEditorKeepsItsOutlineOnePixelWide)
{
    juce::Component window;
    window.setBounds (0, 0, 100, 40);
    // Keyboard focus needs a component that is showing in a desktop window, so the window comes
    // first, then the editor inside it, then the grab.
    window.addToDesktop (0);
    window.setVisible (true);

    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineColour));
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (fillColour));
    editor.setBounds (0, 0, 40, 20);
    window.addAndMakeVisible (editor);
    editor.grabKeyboardFocus();
    ASSERT_TRUE (editor.hasKeyboardFocus (true));

    auto image = drawOutline (editor);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), fillColour);
    EXPECT_EQ (image.getPixelAt (20, 1).getARGB(), 0u);

    // The focus stays, but an editor that takes no typing gets the ordinary outline colour.
    editor.setReadOnly (true);
    image = drawOutline (editor);
    EXPECT_EQ (image.getPixelAt (0, 0).getARGB(), outlineColour);
}

TEST (SliderTextBox, AnEditorInAnAlertWindowHasNoOutline)
{
    juce::AlertWindow alert { "title", "message", juce::MessageBoxIconType::NoIcon };
    juce::TextEditor editor;
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colour (outlineColour));
    alert.addAndMakeVisible (editor);

    // The enabled editor without a parent in the one-pixel test does get its outline, so the alert
    // window makes the difference.
    EXPECT_EQ (drawOutline (editor).getPixelAt (0, 0).getARGB(), 0u);
}

//==============================================================================
TEST (ComboBoxFont, IsAtMost12PixelsHigh)
{
    CustomComboBoxUI lookAndFeel;
    juce::ComboBox box;

    // The rows follow min(0.85 x height, 12): 10 gives 8.5 and 14 gives 11.9, while 20 would give
    // 17 and is held at 12.
    for (auto [height, fontHeight] : { std::pair { 20, 12.0f }, { 10, 8.5f }, { 14, 11.9f }, { 40, 12.0f } })
    {
        box.setSize (104, height);
        EXPECT_NEAR (lookAndFeel.getComboBoxFont (box).getHeight(), fontHeight, 1.0e-5f) << height;
    }
}

namespace
{
const auto menuTextColour = [] { return CustomComboBoxUI().findColour (juce::PopupMenu::textColourId); };

// Allows two steps of 255 per channel, as ARGB images keep colours multiplied by their alpha and
// reading a translucent one back rounds.
void expectColourNear (juce::Colour actual, juce::Colour expected)
{
    EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), 2);
    EXPECT_NEAR (actual.getRed(), expected.getRed(), 2);
    EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 2);
    EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 2);
}

// The image has the area's size but begins at 0, so the area must begin there too or the item is
// drawn shifted. Text and icon stay empty, which leaves the fill or the line to probe.
juce::Image drawMenuItem (juce::Rectangle<int> area, bool isSeparator, bool isActive, bool isHighlighted)
{
    CustomComboBoxUI lookAndFeel;
    juce::Image image { juce::Image::ARGB, area.getWidth(), area.getHeight(), true };
    juce::Graphics g { image };
    lookAndFeel.drawPopupMenuItem (g, area, isSeparator, isActive, isHighlighted, false, false, {}, {}, nullptr, nullptr);
    return image;
}
} // namespace

TEST (PopupMenu, FillsItsWindowDarkGreyInsideAFrameOfItsTextColour)
{
    CustomComboBoxUI lookAndFeel;
    juce::Image image { juce::Image::ARGB, 120, 60, true };
    {
        juce::Graphics g { image };
        lookAndFeel.drawPopupMenuBackground (g, 120, 60);
    }

    EXPECT_EQ (image.getPixelAt (60, 30).getARGB(), 0xff272727u);
    EXPECT_EQ (image.getPixelAt (1, 1).getARGB(), 0xff272727u);

    // The translucent frame lies on the grey fill, so the expected colour is a blend of both. The
    // corner must show the same single blend as the sides, not a double one.
    const auto frame = juce::Colour (0xff272727).overlaidWith (menuTextColour().withAlpha (0.6f));

    for (auto point : { juce::Point<int> { 0, 0 }, { 119, 30 }, { 60, 59 }, { 0, 30 } })
        expectColourNear (image.getPixelAt (point.x, point.y), frame);
}

TEST (PopupMenu, FillsOnlyTheHighlightedActiveItem)
{
    const juce::Rectangle<int> area { 0, 0, 200, 24 };

    // The fill is inset by one pixel: in 200 x 24 it runs from (1, 1) to (198, 22).
    const auto highlighted = drawMenuItem (area, false, true, true);
    EXPECT_EQ (highlighted.getPixelAt (1, 1).getARGB(), 0xff34373fu);
    EXPECT_EQ (highlighted.getPixelAt (198, 22).getARGB(), 0xff34373fu);
    EXPECT_EQ (highlighted.getPixelAt (0, 0).getARGB(), 0u);
    EXPECT_EQ (highlighted.getPixelAt (199, 23).getARGB(), 0u);

    EXPECT_EQ (drawMenuItem (area, false, false, true).getPixelAt (1, 1).getARGB(), 0u);
    EXPECT_EQ (drawMenuItem (area, false, true, false).getPixelAt (1, 1).getARGB(), 0u);
}

// A 20-pixel separator: its line 10 pixels below the top (round(9.5) is 10), inset by 5.
TEST (PopupMenu, DrawsASeparatorAsAFaintLineAcrossTheMiddle)
{
    const auto image = drawMenuItem ({ 0, 0, 100, 20 }, true, true, false);
    // Nothing lies under the line in the cleared image, so it reads back as the translucent colour
    // itself, unlike the menu's frame.
    const auto line = menuTextColour().withAlpha (0.3f);

    expectColourNear (image.getPixelAt (5, 10), line);
    expectColourNear (image.getPixelAt (50, 10), line);
    expectColourNear (image.getPixelAt (94, 10), line);
    EXPECT_EQ (image.getPixelAt (4, 10).getARGB(), 0u);
    EXPECT_EQ (image.getPixelAt (95, 10).getARGB(), 0u);
    EXPECT_EQ (image.getPixelAt (50, 9).getARGB(), 0u);
    EXPECT_EQ (image.getPixelAt (50, 11).getARGB(), 0u);
}
