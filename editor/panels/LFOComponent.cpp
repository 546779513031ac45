#include "editor/panels/LFOComponent.h"

#include "core/PluginProcessor.h"

LFOComponent::LFOComponent (QuillandromeAudioProcessor& pluginProcessorToUse, LFOParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    setDividers (false);
    build ({});
}
