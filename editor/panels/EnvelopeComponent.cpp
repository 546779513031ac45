#include "editor/panels/EnvelopeComponent.h"

#include "core/PluginProcessor.h"

EnvelopeComponent::EnvelopeComponent (QuillandromeAudioProcessor& pluginProcessorToUse, EnvelopeParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    startPulling();
}

EnvelopeComponent::~EnvelopeComponent()
{
    stopPulling();
}

void EnvelopeComponent::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
