/*
 * Lays out the stepper's panel as a table of rows that pair a control with its text, bounds and
 * parameter, then passes the finished table to build. The number box, step bars and indicators are
 * custom rows whose callbacks run the matching set-up method. Two frequency knobs share one
 * parameter and one place, and the synchronize parameter decides which of them is visible.
 * pullDisplay reads the playing step from the processor and lights its indicator, while litStep
 * remembers what was last drawn.
 */
#include "editor/panels/StepperComponent.h"

#include "core/ParameterTable.h"
#include "core/PluginProcessor.h"
#include "resources/EmbeddedImages.h"

namespace
{
// The step bars show a filled bar with a faint value; the number of steps shows its number
// over a transparent bar, to be dragged or typed.
constexpr juce::uint32 barThumbColour = 0x01001300;
// The leading byte is the opacity: 0x10 is 16 of 255, about 6 %, while 0xff is solid.
constexpr juce::uint32 barBackgroundColour = 0x109f9f9f;
constexpr juce::uint32 barColour = 0xff9f9f9f;
constexpr juce::uint32 barTextColour = 0x109f9f9f;
constexpr juce::uint32 countTextColour = 0xff9f9f9f;
constexpr juce::uint32 textBoxBackgroundColour = 0x10242424;
constexpr juce::uint32 textBoxOutlineColour = 0x109f9f9f;

constexpr int barTextBoxWidth = 64;
constexpr int barTextBoxHeight = 16;
constexpr int popupHoverTimeoutMs = 2000;

const PanelComponent::Image indicatorImage { EmbeddedImages::rectangle_png, EmbeddedImages::rectangle_pngSize };
} // namespace

StepperComponent::StepperComponent (QuillandromeAudioProcessor& pluginProcessorToUse, StepperParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    auto& p = parameters;
    // These two conditions are exact opposites, so the knobs that lie on the same rectangle are
    // never both wanted.
    const auto synchronised = [this] { return isSynchronised(); };
    const auto free = [this] { return ! isSynchronised(); };

    // clang-format off
    std::vector<Row> table {
        text     (titleLabel, "Stepper", { 0, 7, 408, 24 }).title(),
        toggle   (powerButton, *p.power, { EmbeddedImages::power_png, EmbeddedImages::power_pngSize }, powerTooltip, { 8, 11, 18, 18 }),
        knob     (frequencySlider, frequencyLabel, *p.frequency, "Frequency", { 8, 64, 56, 48 })
                     .midPoint (10.0).returnValue (frequencyReturnValue).visibleWhen (free),
        rateKnob (syncedFrequencySlider, syncedFrequencyLabel, *p.frequency, "Frequency", { 8, 64, 56, 48 })
                     .midPoint ((double) 51.72f).returnValue (frequencyReturnValue).visibleWhen (synchronised),
        knob     (glideSlider, glideLabel, *p.glide, "Glide", { 64, 64, 56, 48 }),
        text     (stepsLabel, "Steps", { 26, 12, 56, 16 }),
        custom   (numberOfStepsSlider, { 82, 12, 56, 16 }, [this] { setUpNumberOfSteps(); }),
    };

    // The callback captures i by value, because the loop variable has moved on or gone by the time
    // it runs. stepX (5) gives 124 + 60 + 8 = 192, one gap of 8 having been passed.
    for (int i = 0; i < StepperParameters::numSteps; ++i)
        table.push_back (custom (stepSliders[(size_t) i], { stepX (i), 40, 12, 72 }, [this, i] { setUpStepBar (i); }));

    // The same stepX keeps an indicator under its bar: the bar ends at 40 + 72 = 112 and the
    // indicator starts 4 pixels below.
    for (int i = 0; i < StepperParameters::numSteps; ++i)
        table.push_back (custom (stepIndicators[(size_t) i], { stepX (i), 116, 12, 12 }, [this, i] { setUpStepIndicator (i); }));

    table.push_back (knob (levelSlider, levelLabel, *p.level, "Level", { 344, 64, 56, 48 }));
    table.push_back (readout (outputLabel, [this] { return pluginProcessor.stepperOutput.load(); }, { 308, 12, 56, 16 }));
    table.push_back (toggle (syncButton, *p.synchronize, { EmbeddedImages::quarternote_png, EmbeddedImages::quarternote_pngSize },
                            "When on, the Stepper synchronizes with the BPM.", { 364, 11, 18, 18 }));
    table.push_back (toggle (resetButton, *p.reset, { EmbeddedImages::reset_png, EmbeddedImages::reset_pngSize },
                            "When on, the step will return to the beginning when the input signal exceeds the threshold.", { 382, 11, 18, 18 }));
    // clang-format on

    build (std::move (table));
}

// Asks the parameter and not syncButton, so the answer does not hang on the state of a control.
bool StepperComponent::isSynchronised() const
{
    return parameters.synchronize->get();
}

StepperComponent::NumberBox::NumberBox()
{
    // The text editor exists only while a value is being typed, so the listener is registered for
    // nested children, which includes an editor created later.
    addMouseListener (&editorDoubleClicks, true);
}

StepperComponent::NumberBox::~NumberBox()
{
    // Must happen here, since editorDoubleClicks is destroyed before the slider base that would
    // still hold a pointer to it.
    removeMouseListener (&editorDoubleClicks);
}

// Clicks on the box itself reach the slider, which returns it on a double-click of its own.
void StepperComponent::NumberBox::EditorDoubleClicks::mouseDoubleClick (const juce::MouseEvent& event)
{
    // The listener also hears the slider and its label, so events that did not start in a text
    // editor are dropped, as are those on a box that is disabled or has no return value.
    if (dynamic_cast<juce::TextEditor*> (event.eventComponent) == nullptr || ! box.isDoubleClickReturnEnabled() || ! box.isEnabled())
        return;

    // Closes the editor first and discards its text, which could otherwise be committed over the
    // default set next.
    box.hideTextBox (true);
    box.setValue (box.getDoubleClickReturnValue(), juce::sendNotificationSync);
}

// Its interval of 1 snaps dragged and typed values to whole steps, so it never holds a fraction.
void StepperComponent::setUpNumberOfSteps()
{
    auto& slider = numberOfStepsSlider;
    auto& parameter = *parameters.numberOfSteps;

    slider.setLookAndFeel (&getSliderUI());
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setRange (parameter.getRange().getStart(), parameter.getRange().getEnd(), 1.0);
    // The starting value is shown without notifying listeners, so opening the panel does not count
    // as an edit.
    slider.setValue (parameter.get(), juce::dontSendNotification);
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, barTextBoxWidth, barTextBoxHeight);
    slider.setDoubleClickReturnValue (true, factoryDefaultOf (parameter), juce::ModifierKeys::altModifier);
    // A drag starts from the current value; if the slider snapped to the pointer, the click that
    // opens the editor would already change the number.
    slider.setSliderSnapsToMousePosition (false);
    slider.setColour (juce::Slider::trackColourId, juce::Colours::transparentBlack);
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (countTextColour));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (textBoxBackgroundColour));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (textBoxOutlineColour));
    slider.addListener (this);

    bind (slider, parameter);
}

// Its value shows in a pop-up while it is dragged or the pointer rests on it.
void StepperComponent::setUpStepBar (int step)
{
    // One index picks both the bar and its parameter, so step must lie from 0 to numSteps - 1;
    // nothing checks it here.
    auto& slider = stepSliders[(size_t) step];
    auto& parameter = *parameters.steps[(size_t) step];

    slider.setLookAndFeel (&getSliderUI());
    slider.setSliderStyle (juce::Slider::LinearBarVertical);
    slider.setRange (parameter.range.start, parameter.range.end, 0.01);
    slider.setValue (parameter.get(), juce::dontSendNotification);
    // Read-only, unlike the number box: a bar is dragged, not typed into.
    slider.setTextBoxStyle (juce::Slider::TextBoxBelow, true, barTextBoxWidth, barTextBoxHeight);
    slider.setDoubleClickReturnValue (true, factoryDefaultOf (parameter), juce::ModifierKeys::altModifier);
    slider.setPopupDisplayEnabled (true, true, this, popupHoverTimeoutMs);
    slider.setColour (juce::Slider::thumbColourId, juce::Colour (barThumbColour));
    slider.setColour (juce::Slider::backgroundColourId, juce::Colour (barBackgroundColour));
    slider.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (barColour));
    slider.setColour (juce::Slider::trackColourId, juce::Colour (barColour));
    slider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (barTextColour));
    slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (textBoxBackgroundColour));
    slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (textBoxOutlineColour));
    slider.addListener (this);

    bind (slider, parameter);
}

void StepperComponent::setUpStepIndicator (int step)
{
    // Starts dim, which agrees with the initial litStep of -1. The button keeps its own copy of
    // the picture, so the temporary may go at the end of the statement.
    stepIndicators[(size_t) step].setImages (veiledImage (indicatorImage, false).get());
}

// Neither the power switch nor the number of steps matters: the engine decides which step plays.
void StepperComponent::pullDisplay()
{
    // Read once, so that the whole pass works with one step even if the engine moves on meanwhile.
    const auto playing = pluginProcessor.currentStep.load();

    if (playing == litStep)
        return;

    // Both pictures are made once per change and shared by the loop below.
    const auto lit = veiledImage (indicatorImage, true);
    const auto dim = veiledImage (indicatorImage, false);

    // Going from step 3 to 4 dims indicator 3 and lights 4. A value such as -1 matches no i and
    // leaves them dark.
    for (int i = 0; i < StepperParameters::numSteps; ++i)
        stepIndicators[(size_t) i].setImages (i == playing ? lit.get() : dim.get());

    litStep = playing;
}
