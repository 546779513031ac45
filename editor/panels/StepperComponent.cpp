#include "editor/panels/StepperComponent.h"

#include "core/PluginProcessor.h"

StepperComponent::StepperComponent (QuillandromeAudioProcessor& pluginProcessorToUse, StepperParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    build ({});
}
