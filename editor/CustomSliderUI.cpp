/*
 * Draws rotary sliders, outlines text editors and sets the font of slider text boxes, replacing
 * the LookAndFeel_V4 versions of these. Colours come from the slider or editor being drawn, so one
 * instance can serve differently coloured controls.
 */
#include "editor/CustomSliderUI.h"

CustomSliderUI::~CustomSliderUI() = default;

// Focused or not, the outline stays one pixel wide, so a text box does not jump when edited.
void CustomSliderUI::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    // Editors placed directly in an alert window, and disabled ones, get no outline at all.
    if (dynamic_cast<juce::AlertWindow*> (editor.getParentComponent()) != nullptr || ! editor.isEnabled())
        return;

    // Passing true counts focus held by a child of the editor as well. A read-only editor keeps
    // the plain outline even when focused.
    const auto focused = editor.hasKeyboardFocus (true) && ! editor.isReadOnly();
    g.setColour (editor.findColour (focused ? juce::TextEditor::focusedOutlineColourId : juce::TextEditor::outlineColourId));
    g.drawRect (0, 0, width, height, 1);
}

// Angles in radians, 0 pointing up and growing clockwise. The knob fills its whole box.
void CustomSliderUI::drawRotarySlider (juce::Graphics& g,
                                       int x,
                                       int y,
                                       int width,
                                       int height,
                                       float sliderPosProportional,
                                       float rotaryStartAngle,
                                       float rotaryEndAngle,
                                       juce::Slider& slider)
{
    const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
    const auto fill = slider.findColour (juce::Slider::rotarySliderFillColourId);

    // Negative sizes count as 0, and the shorter side decides, so the knob stays round and centred
    // in an oblong box.
    const auto side = (float) juce::jmin (juce::jmax (width, 0), juce::jmax (height, 0));
    // For a side of 40 the line is 4.8 wide and the radius 17.6; half the line outside that radius
    // reaches 20, exactly half the side. The cap of 8 takes effect from a side of about 67.
    const auto lineWidth = juce::jmin (0.12f * side, 8.0f);
    const auto arcRadius = (side - lineWidth) * 0.5f;
    const auto centreX = (float) x + 0.5f * (float) width;
    const auto centreY = (float) y + 0.5f * (float) height;
    const juce::PathStrokeType stroke { lineWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };

    juce::Path backgroundArc;
    backgroundArc.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, rotaryStartAngle, rotaryEndAngle, true);
    g.setColour (outline);
    g.strokePath (backgroundArc, stroke);

    // A proportion of 0.5 between 1.2 pi and 2.8 pi gives 2 pi, which points straight up.
    const auto toAngle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);

    // A disabled slider keeps its background arc and thumb but loses the value arc.
    if (slider.isEnabled())
    {
        juce::Path valueArc;
        valueArc.addCentredArc (centreX, centreY, arcRadius, arcRadius, 0.0f, rotaryStartAngle, toAngle, true);
        g.setColour (fill);
        g.strokePath (valueArc, stroke);
    }

    // cos and sin count from the x axis, the arc from the top, hence the quarter turn. At angle 0
    // the thumb lands at centreY - arcRadius, the top of the arc.
    const auto thumbAngle = toAngle - juce::MathConstants<float>::halfPi;
    const juce::Point<float> thumb { centreX + arcRadius * std::cos (thumbAngle), centreY + arcRadius * std::sin (thumbAngle) };
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillEllipse (thumb.x - lineWidth, thumb.y - lineWidth, 2.0f * lineWidth, 2.0f * lineWidth);
}

juce::Label* CustomSliderUI::createSliderTextBox (juce::Slider& slider)
{
    // The base class builds and colours the label; only its font is changed before it is handed on
    // to the caller, who owns it.
    auto* label = juce::LookAndFeel_V4::createSliderTextBox (slider);
    label->setFont (juce::Font (juce::FontOptions (textBoxFontHeight)));
    return label;
}
