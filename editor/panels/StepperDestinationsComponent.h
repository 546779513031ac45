#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// How far the stepper moves each of its seven destinations.
class StepperDestinationsComponent final : public PanelComponent
{
public:
    StepperDestinationsComponent (QuillandromeAudioProcessor&, StepperParameters&);
    ~StepperDestinationsComponent() override;

private:
    void paintDividers (juce::Graphics&) override;

    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] StepperParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperDestinationsComponent)
};
