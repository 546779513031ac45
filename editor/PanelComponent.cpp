#include "editor/PanelComponent.h"

#include <cmath>

namespace
{
// The controls' own colours; an alpha of 1 of 255 draws all but nothing.
constexpr juce::uint32 knobThumbColour = 0x01001300;
constexpr juce::uint32 knobValueArcColour = 0xff9f9f9f;
constexpr juce::uint32 knobBackgroundArcColour = 0x109f9f9f;
constexpr juce::uint32 comboBoxBackgroundColour = 0x01000b00;
constexpr juce::uint32 comboBoxTextColour = 0xff9f9f9f;

constexpr double knobInterval = 0.01;
constexpr int knobTextBoxWidth = 56;
constexpr int knobTextBoxHeight = 16;

// The veils over a toggle button's black glyph: dim while off, bright while on.
constexpr float toggleOffVeil = 0.4f;
constexpr float toggleOnVeil = 0.8f;
} // namespace

PanelComponent::PanelComponent() = default;

PanelComponent::~PanelComponent()
{
    stopPulling();
}

//==============================================================================
void PanelComponent::setUpTitle (CustomLabel& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::FontOptions (titleFontHeight));
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label, -1);
}

void PanelComponent::setUpCaption (CustomLabel& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::FontOptions (smallFontHeight));
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label, -1);
}

void PanelComponent::setUpValueLabel (CustomLabel& label, const juce::String& nameText)
{
    setUpCaption (label, nameText);
    label.setEditable (true, false, false);
    label.addListener (this);
    valueLabels.push_back ({ label, nameText, nullptr, nullptr, nullptr, {}, ValueDisplay::plain });
}

void PanelComponent::setUpKnobs (std::initializer_list<KnobRow> rows)
{
    for (const auto& row : rows)
    {
        auto& knob = row.knob;
        const auto& range = row.parameter.range;

        knob.setLookAndFeel (&getSliderUI());
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setRange (range.start, range.end, knobInterval);
        knob.setValue (row.parameter.get(), juce::dontSendNotification);

        if (row.skewMidPoint.has_value())
            knob.setSkewFactorFromMidPoint (*row.skewMidPoint);

        knob.setTextBoxStyle (juce::Slider::NoTextBox, false, knobTextBoxWidth, knobTextBoxHeight);
        knob.setDoubleClickReturnValue (true, row.returnValue, juce::ModifierKeys::altModifier);
        knob.setColour (juce::Slider::thumbColourId, juce::Colour (knobThumbColour));
        knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (knobValueArcColour));
        knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (knobBackgroundArcColour));
        knob.addListener (this);
        addAndMakeVisible (knob, -1);

        bind (knob, row.parameter);

        auto* valueLabel = findValueLabel (&row.valueLabel);
        jassert (valueLabel != nullptr); // set up the value label before its knob

        if (valueLabel != nullptr)
        {
            valueLabel->knob = &knob;
            valueLabel->knobMouseOver = &row.knobMouseOver;
            valueLabel->parameter = &row.parameter;
            valueLabel->unit = row.unit;
            valueLabel->display = row.display;
        }
    }
}

void PanelComponent::setUpComboBox (juce::ComboBox& box, juce::AudioParameterChoice& parameter)
{
    box.setLookAndFeel (&getComboBoxUI());
    box.addItemList (parameter.getAllValueStrings(), 1);
    box.setSelectedItemIndex (parameter.getIndex(), juce::dontSendNotification);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (comboBoxBackgroundColour));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (comboBoxTextColour));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (comboBoxTextColour));
    box.addListener (this);
    addAndMakeVisible (box, -1);

    bind (box, parameter);
}

void PanelComponent::setUpToggleButton (juce::DrawableButton& button,
                                        juce::AudioParameterBool& parameter,
                                        const char* imageData,
                                        int imageSize,
                                        const juce::String& tooltip)
{
    const auto image = juce::ImageCache::getFromMemory (imageData, imageSize);

    juce::DrawableImage off;
    off.setImage (image);
    off.setOverlayColour (juce::Colours::white.withAlpha (toggleOffVeil));

    juce::DrawableImage on;
    on.setImage (image);
    on.setOverlayColour (juce::Colours::white.withAlpha (toggleOnVeil));

    button.setImages (&off, nullptr, nullptr, nullptr, &on);
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    button.addListener (this);
    addAndMakeVisible (button, -1);

    bind (button, parameter);
}

//==============================================================================
void PanelComponent::addBinding (const void* control,
                                 const juce::AudioProcessorParameter& parameter,
                                 std::function<void()> pushToParameter,
                                 std::function<void()> pullFromParameter)
{
    bindings.push_back ({ control, parameter, std::move (pushToParameter), std::move (pullFromParameter) });
}

void PanelComponent::bind (juce::Slider& slider, juce::AudioParameterFloat& parameter)
{
    addBinding (
        &slider,
        parameter,
        [&] { parameter = (float) slider.getValue(); },
        [&] { slider.setValue (parameter.get(), juce::dontSendNotification); });
}

void PanelComponent::bind (juce::Slider& slider, juce::AudioParameterInt& parameter)
{
    addBinding (
        &slider,
        parameter,
        [&] { parameter = juce::roundToInt (slider.getValue()); },
        [&] { slider.setValue (parameter.get(), juce::dontSendNotification); });
}

void PanelComponent::bind (juce::ComboBox& box, juce::AudioParameterChoice& parameter)
{
    addBinding (
        &box,
        parameter,
        [&] { parameter = box.getSelectedItemIndex(); },
        [&] { box.setSelectedItemIndex (parameter.getIndex(), juce::dontSendNotification); });
}

void PanelComponent::bind (juce::Button& button, juce::AudioParameterBool& parameter)
{
    addBinding (
        &button,
        parameter,
        [&] { parameter = button.getToggleState(); },
        [&] { button.setToggleState (parameter.get(), juce::dontSendNotification); });
}

//==============================================================================
// Push: the assignment operators notify the host only when the value changes, and no change
// gesture surrounds them. The control and its parameter now agree, so the next pull moves the
// control only if the parameter changes again, even back to where an earlier pull found it.
void PanelComponent::push (const void* control)
{
    for (auto& binding : bindings)
    {
        if (binding.control == control)
        {
            binding.push();
            binding.pulledValue = binding.parameter.getValue();
        }
    }
}

void PanelComponent::sliderValueChanged (juce::Slider* slider)
{
    push (slider);
}

void PanelComponent::comboBoxChanged (juce::ComboBox* box)
{
    push (box);
}

void PanelComponent::buttonClicked (juce::Button* button)
{
    push (button);
}

// Typed values reach the parameter before this returns: an asynchronous notification could
// wait behind the next pull, which would put the old value back into the knob first.
void PanelComponent::labelTextChanged (juce::Label* label)
{
    if (auto* valueLabel = findValueLabel (label); valueLabel != nullptr && valueLabel->knob != nullptr)
        valueLabel->knob->setValue (typedValue (label->getText()), juce::sendNotificationSync);
}

double PanelComponent::typedValue (const juce::String& text)
{
    const auto value = text.getDoubleValue();
    return std::isfinite (value) ? value : 0.0;
}

//==============================================================================
void PanelComponent::startPulling()
{
    startTimer (panelRefreshIntervalMs);
}

void PanelComponent::stopPulling()
{
    stopTimer();
    windows.closeAll();
}

void PanelComponent::timerCallback()
{
    pullControls();
    pullDisplay();
    applyHoverRule();
}

// Without notification: pulling never writes a parameter and never notifies the host.
void PanelComponent::pullControls()
{
    for (auto& binding : bindings)
    {
        const auto value = binding.parameter.getValue();

        if (binding.pulledValue != value)
        {
            binding.pull();
            binding.pulledValue = value;
        }
    }
}

void PanelComponent::applyHoverRule()
{
    for (auto& valueLabel : valueLabels)
    {
        if (valueLabel.label.isBeingEdited() || valueLabel.parameter == nullptr)
            continue;

        const auto hovered = *valueLabel.knobMouseOver || valueLabel.label.mouseOver;
        const auto text = hovered ? valueText (valueLabel.parameter->get(), valueLabel.unit, valueLabel.display)
                                  : valueLabel.nameText;
        valueLabel.label.setText (text, juce::dontSendNotification);
    }
}

juce::String PanelComponent::valueText (float value, const juce::String& unit, ValueDisplay display)
{
    constexpr double zeroBand = 0.0049;

    if (display == ValueDisplay::zeroDisplayBand && -zeroBand <= (double) value && (double) value <= zeroBand)
        return juce::String (0.0f, 2) + unit;

    return juce::String (value, 2) + unit;
}

PanelComponent::ValueLabel* PanelComponent::findValueLabel (const juce::Label* label)
{
    for (auto& valueLabel : valueLabels)
        if (&valueLabel.label == label)
            return &valueLabel;

    return nullptr;
}

//==============================================================================
void PanelComponent::paint (juce::Graphics& g)
{
    paintDividers (g);
    resetSharedLookAndFeel (*this);
}

void PanelComponent::fillDivider (juce::Graphics& g, juce::Rectangle<int> area)
{
    g.setColour (juce::Colour (dividerColour));
    g.fillRoundedRectangle (area.toFloat(), 0.0f);
}

// 1 pixel on the right edge, over the middle half of the panel's height.
juce::Rectangle<int> PanelComponent::rightEdgeDivider() const
{
    return { getWidth() - 1, getHeight() / 4, 1, getHeight() / 2 };
}

// These live in the library's shared default look-and-feel, so they reach every label and
// drawable button of the editor that has no colour of its own. A panel paints before its
// children, so the first frame already has them.
void PanelComponent::resetSharedLookAndFeel (juce::Component& panel)
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ("Arial");

    auto& lookAndFeel = panel.getLookAndFeel();
    lookAndFeel.setColour (juce::Label::textColourId, juce::Colour (labelTextColour));
    lookAndFeel.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (drawableButtonOnColour));
}

//==============================================================================
void PanelComponent::showMessageBox (const juce::MessageBoxOptions& options)
{
    windows.showMessageBox (options);
}

juce::CallOutBox& PanelComponent::launchCallOutBox (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area)
{
    return windows.launchCallOutBox (std::move (content), area);
}

CustomSliderUI& PanelComponent::getSliderUI()
{
    if (sliderUI == nullptr)
        sliderUI = std::make_unique<CustomSliderUI>();

    return *sliderUI;
}

CustomComboBoxUI& PanelComponent::getComboBoxUI()
{
    if (comboBoxUI == nullptr)
        comboBoxUI = std::make_unique<CustomComboBoxUI>();

    return *comboBoxUI;
}
