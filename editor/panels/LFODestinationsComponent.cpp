/*
 * Describes the LFO's destinations as sections of amount knobs, which the base class turns into
 * the panel.
 */
#include "editor/panels/LFODestinationsComponent.h"

#include "core/PluginProcessor.h"

namespace
{
// The sections match the envelope's but for the last, which moves the envelope's level. Their
// amounts must add up to numAmounts: 2 + 2 + 2 + 1 = 7.
std::vector<DestinationsComponent::Section> sectionsOf (const LFOParameters& p)
{
    // clang-format off
    return {
        { "Input", {}, { { p.inputBalanceAmount, "Balance" }, { p.inputDriveAmount, "Drive" } } },
        { "Filter 1", PanelComponent::filter1Colour, { { p.filter1CutoffAmount, "Cutoff" }, { p.filter1ResonanceAmount, "Resonance" } } },
        { "Filter 2", PanelComponent::filter2Colour, { { p.filter2CutoffAmount, "Cutoff" }, { p.filter2ResonanceAmount, "Resonance" } } },
        { "Envelope", {}, { { p.envelopeLevelAmount, "Level" } } },
    };
    // clang-format on
}
} // namespace

// The sections come from the argument because the base is constructed before the members.
LFODestinationsComponent::LFODestinationsComponent (QuillandromeAudioProcessor& pluginProcessorToUse, LFOParameters& parametersToUse)
    : DestinationsComponent ("LFO Destinations", sectionsOf (parametersToUse), false),
      pluginProcessor (pluginProcessorToUse),
      parameters (parametersToUse)
{
}
