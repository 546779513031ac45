#pragma once

#include "core/Parameters.h"
#include "editor/panels/DestinationsComponent.h"

class QuillandromeAudioProcessor;

// How far the stepper moves each of its seven destinations; it has no drive, and moves the filters' gains.
class StepperDestinationsComponent final : public DestinationsComponent
{
public:
    StepperDestinationsComponent (QuillandromeAudioProcessor&, StepperParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] StepperParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperDestinationsComponent)
};
