/*
 * Shows the host tempo, the product's name and description, and two buttons. The constructor makes
 * the labels and buttons by hand and gives build an empty list, so resized has to place them
 * itself. The init button leads through buttonClicked to restoreFactoryDefaults, which goes
 * through the parameter groups and sets each parameter by the restore overload for its type, with
 * the default looked up in the parameter table. The about button opens a message box with the
 * name, the version and the credit.
 */
#include "editor/panels/InformationComponent.h"

#include "core/ParameterTable.h"
#include "core/PluginProcessor.h"
#include "resources/EmbeddedImages.h"

namespace
{
constexpr float descriptionFontHeight = 12.0f;

// ">> Init" shows as text alone: its fill is all but transparent.
constexpr juce::uint32 initButtonColour = 0x01000100;
constexpr juce::uint32 initButtonTextColour = 0xff9f9f9f;

// The about glyph brightens under the pointer.
constexpr float aboutVeil = 0.4f;
constexpr float aboutHoverVeil = 0.8f;

// The default the parameter table gives this parameter; the table built every parameter,
// so a missing row cannot happen short of a broken build.
float factoryDefaultOf (const juce::RangedAudioParameter& parameter)
{
    // The table is searched by parameter ID, so an ID changed in one place only would miss its
    // row.
    const auto* info = findParameterInfo (parameter.paramID.toRawUTF8());
    jassert (info != nullptr);
    // The fallback converts the normalised default into the parameter's own units, as the table's
    // value is used: for a choice of five, a normalised 0.5 becomes index 2.
    return info != nullptr ? info->factoryDefault : parameter.convertFrom0to1 (parameter.getDefaultValue());
}

// Through the assignment operators, which tell the host only of a value that changes.
void restore (juce::AudioParameterFloat* parameter) { *parameter = factoryDefaultOf (*parameter); }
// The default is a float for switches too: 1.0 gives on and 0.0 gives off, with the cut halfway
// between.
void restore (juce::AudioParameterBool* parameter) { *parameter = factoryDefaultOf (*parameter) >= 0.5f; }
// Rounded, not truncated, so that a default held as 2.9999 still gives 3.
void restore (juce::AudioParameterInt* parameter) { *parameter = juce::roundToInt (factoryDefaultOf (*parameter)); }
// The assignment takes the index of the choice, counted from zero: 2.0 selects the third entry.
void restore (juce::AudioParameterChoice* parameter) { *parameter = juce::roundToInt (factoryDefaultOf (*parameter)); }

// The fold over the comma operator runs from left to right, so the parameters are set in exactly
// the order of the arguments.
template <typename... Parameter>
void restoreInOrder (Parameter*... parameters)
{
    (restore (parameters), ...);
}

// The generic lambda keeps each parameter's own type, which picks the restore overload. The order
// is the one in which the group visits its parameters.
template <typename Group>
void restoreGroup (const Group& group)
{
    group.forEachParameter ([] (auto* parameter) { restore (parameter); });
}
} // namespace

InformationComponent::InformationComponent (QuillandromeAudioProcessor& pluginProcessorToUse,
                                            InputParameters& inputParametersToUse,
                                            Filter1Parameters& filter1ParametersToUse,
                                            Filter2Parameters& filter2ParametersToUse,
                                            OutputParameters& outputParametersToUse,
                                            DetectorParameters& detectorParametersToUse,
                                            EnvelopeParameters& envelopeParametersToUse,
                                            StepperParameters& stepperParametersToUse,
                                            LFOParameters& lfoParametersToUse)
    : pluginProcessor (pluginProcessorToUse),
      inputParameters (inputParametersToUse),
      filter1Parameters (filter1ParametersToUse),
      filter2Parameters (filter2ParametersToUse),
      outputParameters (outputParametersToUse),
      detectorParameters (detectorParametersToUse),
      envelopeParameters (envelopeParametersToUse),
      stepperParameters (stepperParametersToUse),
      lfoParameters (lfoParametersToUse)
{
    // Set here as well as in pullDisplay, so the label has a text before the first pull.
    tempoLabel.setText (tempoText(), juce::dontSendNotification);
    tempoLabel.setFont (juce::FontOptions (smallFontHeight));
    descriptionLabel.setText ("Infinite Impulse Response Filters", juce::dontSendNotification);
    descriptionLabel.setFont (juce::FontOptions (descriptionFontHeight));
    productNameLabel.setText (JucePlugin_Name, juce::dontSendNotification);
    productNameLabel.setFont (juce::FontOptions (titleFontHeight));

    for (auto* label : { &tempoLabel, &descriptionLabel, &productNameLabel })
    {
        label->setJustificationType (juce::Justification::centredRight);
        addAndMakeVisible (*label, -1);
    }

    initButton.setButtonText (">> Init");
    initButton.setColour (juce::TextButton::buttonColourId, juce::Colour (initButtonColour));
    initButton.setColour (juce::TextButton::textColourOffId, juce::Colour (initButtonTextColour));
    initButton.setTooltip (initTooltip);
    initButton.addListener (this);
    addAndMakeVisible (initButton, -1);

    // Both states draw this one glyph and differ only in the strength of the white laid over it.
    const auto glyph = juce::ImageCache::getFromMemory (EmbeddedImages::information_png, EmbeddedImages::information_pngSize);
    juce::DrawableImage normal;
    normal.setImage (glyph);
    normal.setOverlayColour (juce::Colours::white.withAlpha (aboutVeil));
    juce::DrawableImage over;
    over.setImage (glyph);
    over.setOverlayColour (juce::Colours::white.withAlpha (aboutHoverVeil));

    // The button makes its own copies of the drawables, so the two locals may go at the end of the
    // constructor.
    aboutButton.setImages (&normal, &over);
    aboutButton.setTooltip (aboutTooltip);
    aboutButton.addListener (this);
    addAndMakeVisible (aboutButton, -1);

    setDividers (false);
    build ({});
}

// These controls are not in build's list, so their places are set here, and the base class then
// does its own layout.
void InformationComponent::resized()
{
    tempoLabel.setBounds (94, 25, 110, 16);
    initButton.setBounds (144, 44, 56, 18);
    descriptionLabel.setBounds (6, 70, 198, 16);
    productNameLabel.setBounds (72, 86, 128, 24);
    aboutButton.setBounds (182, 110, 18, 18);

    PanelComponent::resized();
}

juce::String InformationComponent::tempoText() const
{
    // Two decimals whatever the tempo: 120 shows as "120.00 BPM".
    return juce::String (pluginProcessor.hostBpm.load(), 2) + " BPM";
}

void InformationComponent::pullDisplay()
{
    tempoLabel.setText (tempoText(), juce::dontSendNotification);
}

void InformationComponent::buttonClicked (juce::Button* button)
{
    // One listener serves both buttons, so the sender is told by its address.
    if (button == &initButton)
        restoreFactoryDefaults();
    else if (button == &aboutButton)
        showAbout();
}

// Group by group in host order. In the LFO group the reset point and the amplitude type go
// before synchronise and reset.
void InformationComponent::restoreFactoryDefaults()
{
    restoreGroup (inputParameters);
    restoreGroup (filter1Parameters);
    restoreGroup (filter2Parameters);
    restoreGroup (outputParameters);
    restoreGroup (detectorParameters);
    restoreGroup (envelopeParameters);
    restoreGroup (stepperParameters);

    // The LFO group is written out instead of going through restoreGroup, because its order
    // matters here. A parameter added to the group must be added to one of these two lists as
    // well, or the button leaves it as it is.
    const auto& lfo = lfoParameters;
    restoreInOrder (lfo.power, lfo.waveform, lfo.pulsewidth, lfo.frequency, lfo.fadeIn, lfo.level, lfo.resetPoint, lfo.amplitudeType, lfo.synchronize, lfo.reset);
    restoreInOrder (lfo.inputBalanceAmount,
                    lfo.inputDriveAmount,
                    lfo.filter1CutoffAmount,
                    lfo.filter1ResonanceAmount,
                    lfo.filter2CutoffAmount,
                    lfo.filter2ResonanceAmount,
                    lfo.envelopeLevelAmount);

    // The plug-in keeps no program name: this only asks the host to refresh its display.
    pluginProcessor.changeProgramName (0, {});
}

// The address is joined on with a space only when there is one; an empty one leaves the credit
// sentence alone, without a trailing blank.
juce::String InformationComponent::creditText (const juce::String& webAddress)
{
    const auto credit = juce::String ("Designed and developed by ") + JucePlugin_Manufacturer + ".";
    return webAddress.isEmpty() ? credit : credit + " " + webAddress;
}

// A window of its own, closed with the editor if the user has not closed it before.
void InformationComponent::showAbout()
{
    showMessageBox (juce::MessageBoxOptions()
                        .withIconType (juce::MessageBoxIconType::NoIcon)
                        .withTitle (juce::String (JucePlugin_Name) + " " + JucePlugin_VersionString)
                        .withMessage (creditText (JucePlugin_ManufacturerWebsite))
                        .withButton ("Close"));
}
