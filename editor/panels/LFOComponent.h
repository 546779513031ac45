#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The LFO: waveform, pulse width, frequency, fade-in, level and its live output.
class LFOComponent final : public PanelComponent
{
public:
    LFOComponent (QuillandromeAudioProcessor&, LFOParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] LFOParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOComponent)
};
