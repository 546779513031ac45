/*
 * Declares a panel of one knob that keeps its parameter group and the processor by reference, so
 * both have to outlive the panel.
 */
#pragma once

#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The side-chain level above which a transient fires the envelope.
class DetectorComponent final : public PanelComponent
{
public:
    DetectorComponent (QuillandromeAudioProcessor&, DetectorParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    DetectorParameters& parameters;

    CustomLabel thresholdLabel;
    CustomSlider thresholdSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DetectorComponent)
};
