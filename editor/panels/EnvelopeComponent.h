/*
 * Declares the envelope panel, which owns its controls by value and refers to the processor and
 * the parameters.
 */
#pragma once

#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The envelope: power, sensitivity, its four stages, level and its live output.
class EnvelopeComponent final : public PanelComponent
{
public:
    EnvelopeComponent (QuillandromeAudioProcessor&, EnvelopeParameters&);

private:
    // The output readout loads its value through this reference for as long as the panel lives, so
    // the processor must outlive it.
    QuillandromeAudioProcessor& pluginProcessor;
    EnvelopeParameters& parameters;

    CustomLabel titleLabel, sensitivityLabel, attackLabel, decayLabel, sustainLabel, releaseLabel, levelLabel, outputLabel;
    juce::DrawableButton powerButton { {}, juce::DrawableButton::ImageFitted };
    CustomSlider sensitivitySlider, attackSlider, decaySlider, sustainSlider, releaseSlider, levelSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeComponent)
};
