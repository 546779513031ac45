#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The stepper: its sixteen steps, frequency, glide and level, and the playing step.
class StepperComponent final : public PanelComponent
{
public:
    StepperComponent (QuillandromeAudioProcessor&, StepperParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] StepperParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperComponent)
};
