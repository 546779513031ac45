#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// How far the envelope moves each of its seven destinations.
class EnvelopeDestinationsComponent final : public PanelComponent
{
public:
    EnvelopeDestinationsComponent (QuillandromeAudioProcessor&, EnvelopeParameters&);
    ~EnvelopeDestinationsComponent() override;

private:
    void paintDividers (juce::Graphics&) override;

    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] EnvelopeParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeDestinationsComponent)
};
