#include "editor/panels/DetectorComponent.h"

#include "core/PluginProcessor.h"

DetectorComponent::DetectorComponent (QuillandromeAudioProcessor& pluginProcessorToUse, DetectorParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    startPulling();
}

DetectorComponent::~DetectorComponent()
{
    stopPulling();
}

void DetectorComponent::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
