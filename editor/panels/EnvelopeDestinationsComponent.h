/*
 * Declares the envelope's variant of the destinations panel: the base holds the knobs, while this
 * class supplies their parameters and keeps references that must stay valid.
 */
#pragma once

#include "core/Parameters.h"
#include "editor/panels/DestinationsComponent.h"

class QuillandromeAudioProcessor;

// How far the envelope moves each of its seven destinations.
class EnvelopeDestinationsComponent final : public DestinationsComponent
{
public:
    EnvelopeDestinationsComponent (QuillandromeAudioProcessor&, EnvelopeParameters&);

private:
    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] EnvelopeParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeDestinationsComponent)
};
