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

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] InputParameters& inputParameters;
    [[maybe_unused]] Filter1Parameters& filter1Parameters;
    [[maybe_unused]] Filter2Parameters& filter2Parameters;
    [[maybe_unused]] OutputParameters& outputParameters;
    [[maybe_unused]] DetectorParameters& detectorParameters;
    [[maybe_unused]] EnvelopeParameters& envelopeParameters;
    [[maybe_unused]] StepperParameters& stepperParameters;
    [[maybe_unused]] LFOParameters& lfoParameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InformationComponent)
};
