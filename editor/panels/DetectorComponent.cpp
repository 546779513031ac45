/*
 * Builds the detector panel from a single threshold knob, whose mid-point puts -20.0 halfway along
 * its travel, whatever the parameter's own skew.
 */
#include "editor/panels/DetectorComponent.h"

#include "core/PluginProcessor.h"

DetectorComponent::DetectorComponent (QuillandromeAudioProcessor& pluginProcessorToUse, DetectorParameters& parametersToUse)
    : pluginProcessor (pluginProcessorToUse), parameters (parametersToUse)
{
    build ({ knob (thresholdSlider, thresholdLabel, *parameters.threshold, "Threshold", { 28, 64, 56, 48 }).midPoint (-20.0) });
}
