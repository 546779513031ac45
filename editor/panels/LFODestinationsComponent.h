#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// How far the LFO moves each of its seven destinations.
class LFODestinationsComponent final : public PanelComponent
{
public:
    LFODestinationsComponent (QuillandromeAudioProcessor&, LFOParameters&);
    ~LFODestinationsComponent() override;

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] LFOParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFODestinationsComponent)
};
