/*
 * Names the stepper's destination amounts and groups them into an input section and one for each
 * filter; the base class gets this list at construction.
 */
#include "editor/panels/StepperDestinationsComponent.h"

#include "core/PluginProcessor.h"

namespace
{
std::vector<DestinationsComponent::Section> sectionsOf (const StepperParameters& p)
{
    // clang-format off
    return {
        { "Input", {}, { { p.inputBalanceAmount, "Balance" } } },
        { "Filter 1", PanelComponent::filter1Colour, { { p.filter1CutoffAmount, "Cutoff" }, { p.filter1ResonanceAmount, "Resonance" }, { p.filter1GainAmount, "Gain" } } },
        { "Filter 2", PanelComponent::filter2Colour, { { p.filter2CutoffAmount, "Cutoff" }, { p.filter2ResonanceAmount, "Resonance" }, { p.filter2GainAmount, "Gain" } } },
    };
    // clang-format on
}
} // namespace

// The sections come from the constructor's argument and not from the parameters member, because
// the base is built before the members are initialised.
StepperDestinationsComponent::StepperDestinationsComponent (QuillandromeAudioProcessor& pluginProcessorToUse, StepperParameters& parametersToUse)
    : DestinationsComponent ("Stepper Destinations", sectionsOf (parametersToUse), true),
      pluginProcessor (pluginProcessorToUse),
      parameters (parametersToUse)
{
}
