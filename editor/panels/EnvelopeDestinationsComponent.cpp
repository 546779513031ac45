/*
 * Describes the envelope's destinations as sections of amount knobs and leaves the panel itself to
 * the base class.
 */
#include "editor/panels/EnvelopeDestinationsComponent.h"

#include "core/PluginProcessor.h"

namespace
{
// Two, two, two and one amounts make seven, the fixed size of the base's knob and label arrays: a
// change here must keep to numAmounts.
std::vector<DestinationsComponent::Section> sectionsOf (const EnvelopeParameters& p)
{
    // clang-format off
    return {
        { "Input", {}, { { p.inputBalanceAmount, "Balance" }, { p.inputDriveAmount, "Drive" } } },
        { "Filter 1", PanelComponent::filter1Colour, { { p.filter1CutoffAmount, "Cutoff" }, { p.filter1ResonanceAmount, "Resonance" } } },
        { "Filter 2", PanelComponent::filter2Colour, { { p.filter2CutoffAmount, "Cutoff" }, { p.filter2ResonanceAmount, "Resonance" } } },
        { "LFO", {}, { { p.lfoFrequencyAmount, "Frequency" } } },
    };
    // clang-format on
}
} // namespace

// Reads the constructor's argument, since the base is built before the parameters member is bound.
EnvelopeDestinationsComponent::EnvelopeDestinationsComponent (QuillandromeAudioProcessor& pluginProcessorToUse, EnvelopeParameters& parametersToUse)
    : DestinationsComponent ("Envelope Destinations", sectionsOf (parametersToUse), true),
      pluginProcessor (pluginProcessorToUse),
      parameters (parametersToUse)
{
}
