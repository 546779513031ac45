#include "editor/panels/LFODestinationsComponent.h"

#include "core/PluginProcessor.h"

LFODestinationsComponent::LFODestinationsComponent (QuillandromeAudioProcessor& pluginProcessorToUse, LFOParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    startPulling();
}

LFODestinationsComponent::~LFODestinationsComponent()
{
    stopPulling();
}
