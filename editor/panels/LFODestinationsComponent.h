#pragma once

#include "core/Parameters.h"
#include "editor/panels/DestinationsComponent.h"

class QuillandromeAudioProcessor;

// How far the LFO moves each of its seven destinations.
// It lies at the right edge of the window, so it draws no divider there.
class LFODestinationsComponent final : public DestinationsComponent
{
public:
    LFODestinationsComponent (QuillandromeAudioProcessor&, LFOParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] LFOParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFODestinationsComponent)
};
