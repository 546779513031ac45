#include "editor/panels/StepperDestinationsComponent.h"

#include "core/PluginProcessor.h"

StepperDestinationsComponent::StepperDestinationsComponent (QuillandromeAudioProcessor& pluginProcessorToUse, StepperParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    startPulling();
}

StepperDestinationsComponent::~StepperDestinationsComponent()
{
    stopPulling();
}

void StepperDestinationsComponent::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
