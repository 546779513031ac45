#include "editor/panels/EnvelopeDestinationsComponent.h"

#include "core/PluginProcessor.h"

EnvelopeDestinationsComponent::EnvelopeDestinationsComponent (QuillandromeAudioProcessor& pluginProcessorToUse, EnvelopeParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    startPulling();
}

EnvelopeDestinationsComponent::~EnvelopeDestinationsComponent()
{
    stopPulling();
}

void EnvelopeDestinationsComponent::paintDividers (juce::Graphics& g)
{
    fillDivider (g, rightEdgeDivider());
}
