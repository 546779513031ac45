#include "editor/panels/EnvelopeComponent.h"

#include "core/PluginProcessor.h"

EnvelopeComponent::EnvelopeComponent (QuillandromeAudioProcessor& pluginProcessorToUse, EnvelopeParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    build ({});
}
