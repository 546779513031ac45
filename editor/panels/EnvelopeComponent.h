#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The envelope: power, sensitivity, its four stages, level and its live output.
class EnvelopeComponent final : public PanelComponent
{
public:
    EnvelopeComponent (QuillandromeAudioProcessor&, EnvelopeParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] EnvelopeParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeComponent)
};
