#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The host tempo, the factory-default button and the about box.
class InformationComponent final : public PanelComponent
{
public:
    InformationComponent (QuillandromeAudioProcessor&,
                          InputParameters&,
                          Filter1Parameters&,
                          Filter2Parameters&,
                          OutputParameters&,
                          DetectorParameters&,
                          EnvelopeParameters&,
                          StepperParameters&,
                          LFOParameters&);

    void resized() override;
    void buttonClicked (juce::Button*) override;

    static constexpr const char* initTooltip = "Restore state to factory default.";
    static constexpr const char* aboutTooltip = "About " JucePlugin_Name " ...";

    // The about box's line: the maker's credit, then its web address where the build has one.
    static juce::String creditText (const juce::String& webAddress);

private:
    // The tempo as the host last reported it.
    void pullDisplay() override;
    juce::String tempoText() const;

    // Every parameter back to its factory default, then a refresh of the host's display.
    void restoreFactoryDefaults();
    void showAbout();

    QuillandromeAudioProcessor& pluginProcessor;
    InputParameters& inputParameters;
    Filter1Parameters& filter1Parameters;
    Filter2Parameters& filter2Parameters;
    OutputParameters& outputParameters;
    DetectorParameters& detectorParameters;
    EnvelopeParameters& envelopeParameters;
    StepperParameters& stepperParameters;
    LFOParameters& lfoParameters;

    // Plain labels: neither editable nor hover-sensitive.
    juce::Label tempoLabel, descriptionLabel, productNameLabel;
    juce::TextButton initButton;
    juce::DrawableButton aboutButton { {}, juce::DrawableButton::ImageFitted };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InformationComponent)
};
