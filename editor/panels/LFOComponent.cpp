/*
 * Builds the LFO panel and the call-out box behind its options button. The main controls go to
 * build as a list; the reset point and the amplitude type are set up by hand in setUpOptions, on a
 * component of their own that openOptions shows in a fresh viewport. Frequency and fade-in each
 * have two sliders in one place on one parameter, and the synchronise parameter decides which of
 * the two is visible. Clicks arrive in buttonClicked, which keeps the options button for itself
 * and passes the others to the base class.
 */
#include "editor/panels/LFOComponent.h"

#include "core/ChoiceLists.h"
#include "core/ParameterTable.h"
#include "core/PluginProcessor.h"
#include "resources/EmbeddedImages.h"

namespace
{
constexpr juce::uint32 textBoxTextColour = 0xff9f9f9f;
// The leading byte is the alpha: 0x10 is 16 of 255, about 6 %, so the box is only a faint tint.
constexpr juce::uint32 textBoxBackgroundColour = 0x10242424;
constexpr juce::uint32 textBoxOutlineColour = 0x01001700;

// Shared by the content and its viewport. The controls reach 176 across and 88 down, which leaves
// a margin of 8 at the right and bottom as at the left and top.
const juce::Rectangle<int> optionsBounds { 0, 0, 184, 96 };
} // namespace

LFOComponent::LFOComponent (QuillandromeAudioProcessor& pluginProcessorToUse, LFOParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    auto& p = parameters;
    // The two conditions are exact opposites, so of each pair of sliders on the same bounds one is
    // shown and the other hidden. Both work on the same parameter.
    const auto synchronised = [this] { return isSynchronised(); };
    const auto free = [this] { return ! isSynchronised(); };

    setDividers (false);
    setUpOptions();

    // clang-format off
    build ({
        text     (titleLabel, "LFO", { 0, 8, 352, 24 }).title(),
        toggle   (powerButton, *p.power, { EmbeddedImages::power_png, EmbeddedImages::power_pngSize }, powerTooltip, { 8, 11, 18, 18 }),
        combo    (waveformComboBox, *p.waveform, { 12, 66, 104, 20 }),
        text     (waveformLabel, "Waveform", { 8, 112, 112, 16 }),
        knob     (pulsewidthSlider, pulsewidthLabel, *p.pulsewidth, "Pulsewidth", { 120, 64, 56, 48 })
                     .nameText ([this] { return isRandom() ? "Glide" : "Pulsewidth"; }),
        knob     (frequencySlider, frequencyLabel, *p.frequency, "Frequency", { 176, 64, 56, 48 })
                     .midPoint (10.0).returnValue (frequencyReturnValue).visibleWhen (free),
        rateKnob (syncedFrequencySlider, syncedFrequencyLabel, *p.frequency, "Frequency", { 176, 64, 56, 48 })
                     .midPoint ((double) 51.72f).returnValue (frequencyReturnValue).visibleWhen (synchronised),
        knob     (fadeInSlider, fadeInLabel, *p.fadeIn, "Fade In", { 232, 64, 56, 48 })
                     .labelAt ({ 228, 112, 64, 16 }).midPoint (1000.0).visibleWhen (free),
        timeKnob (syncedFadeInSlider, syncedFadeInLabel, *p.fadeIn, "Fade In", { 232, 64, 56, 48 }).visibleWhen (synchronised),
        knob     (levelSlider, levelLabel, *p.level, "Level", { 288, 64, 56, 48 }),
        readout  (outputLabel, [this] { return pluginProcessor.lfoOutput.load(); }, { 234, 12, 56, 16 }),
        toggle   (syncButton, *p.synchronize, { EmbeddedImages::quarternote_png, EmbeddedImages::quarternote_pngSize },
                  "When on, the LFO synchronizes with the BPM.", { 290, 11, 18, 18 }),
        toggle   (resetButton, *p.reset, { EmbeddedImages::reset_png, EmbeddedImages::reset_pngSize },
                  "When on, the LFO phase is reset when the input signal exceeds the Detect Threshold.", { 308, 11, 18, 18 }),
        custom   (optionsButton, { 326, 11, 18, 18 }, [this] { setUpOptionsButton(); }),
    });
    // clang-format on
}

LFOComponent::~LFOComponent()
{
    // Done here, while the sliders and labels still exist: the base class's destructor runs only
    // after they are gone.
    stopPulling();
}

bool LFOComponent::isSynchronised() const
{
    // Asks the parameter, not the button, so a change made by the host counts too.
    return parameters.synchronize->get();
}

// The random waveform glides between its values where the others have a pulse width.
bool LFOComponent::isRandom() const
{
    return parameters.waveform->getIndex() == (int) LFOWaveform::random;
}

// Not a switch: it brightens under the pointer and never stays lit.
void LFOComponent::setUpOptionsButton()
{
    const Image image { EmbeddedImages::upArrow_png, EmbeddedImages::upArrow_pngSize };
    // The temporary images live until the call returns, which is enough because the button copies
    // them.
    optionsButton.setImages (veiledImage (image, false).get(), veiledImage (image, true).get());
    optionsButton.setClickingTogglesState (false);
    optionsButton.setTooltip ("Specify the reset position and amplitude type.");
    optionsButton.addListener (this);
}

// The box's controls follow their parameters through the ticks whether it is open or not.
void LFOComponent::setUpOptions()
{
    // Captions go onto the options component, not the panel, so they appear only in the call-out
    // box.
    const auto addCaption = [this] (CustomLabel& label, const juce::String& text, juce::Rectangle<int> bounds) {
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::FontOptions (smallFontHeight));
        label.setJustificationType (juce::Justification::centred);
        label.setBounds (bounds);
        optionsComponent.addAndMakeVisible (label);
    };

    auto& resetPoint = *parameters.resetPoint;
    resetPointSlider.setLookAndFeel (&getSliderUI());
    // The range comes before the value, which the slider would otherwise clip to its default range
    // of 0 to 10.
    resetPointSlider.setRange (resetPoint.range.start, resetPoint.range.end, 0.01);
    resetPointSlider.setValue (resetPoint.get(), juce::dontSendNotification);
    // The text box takes 16 of the slider's 64 in height and leaves 48 for the knob, the height of
    // the panel's other knobs.
    resetPointSlider.setTextBoxStyle (juce::Slider::TextBoxBelow, false, 56, 16);
    resetPointSlider.setDoubleClickReturnValue (true, factoryDefaultOf (resetPoint), juce::ModifierKeys::altModifier);
    setKnobColours (resetPointSlider);
    // Set after setKnobColours, so these text box colours stand whatever that call sets.
    resetPointSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (textBoxTextColour));
    resetPointSlider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (textBoxBackgroundColour));
    resetPointSlider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (textBoxOutlineColour));
    resetPointSlider.addListener (this);
    resetPointSlider.setBounds (8, 24, 56, 64);
    bind (resetPointSlider, resetPoint);

    prepareComboBox (amplitudeComboBox, *parameters.amplitudeType);
    amplitudeComboBox.setBounds (68, 24, 104, 20);

    addCaption (resetPointLabel, "Reset Point", { 8, 8, 56, 16 });
    optionsComponent.addAndMakeVisible (resetPointSlider);
    addCaption (amplitudeLabel, "Amplitude", { 64, 8, 112, 16 });
    optionsComponent.addAndMakeVisible (amplitudeComboBox);

    optionsComponent.setBounds (optionsBounds);
}

void LFOComponent::buttonClicked (juce::Button* button)
{
    // Handled here because this button has no parameter behind it.
    if (button == &optionsButton)
        openOptions();
    else
        PanelComponent::buttonClicked (button);
}

// The box owns the viewport, never the content, which serves again at the next opening.
void LFOComponent::openOptions()
{
    auto viewport = std::make_unique<juce::Viewport>();
    viewport->setBounds (optionsBounds);
    // False keeps ownership with the panel: the viewport would otherwise delete a component that
    // is a plain member.
    viewport->setViewedComponent (&optionsComponent, false);

    // The move empties the local pointer, so the viewport has to be fully set up before this call.
    // The button's bounds are passed in screen coordinates.
    launchCallOutBox (std::move (viewport), optionsButton.getScreenBounds());

    // The box takes the pointer from here on: the button would keep its highlight until it came back.
    optionsButton.setState (juce::Button::buttonNormal);
}
