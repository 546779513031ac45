/*
 * Writes one amount to twenty-one modulation parameters, seven per source, and fills the step
 * pattern; it leaves the sources' power switches alone, so the caller turns them on.
 */
#pragma once

#include "core/PluginProcessor.h"

// Every modulation amount of the three sources at one value, and the stepper's sixteen steps
// alternating high and low: the setting that makes every route move something.
inline void routeEverything (QuillandromeAudioProcessor& p, float amount)
{
    // The three sources do not reach the same targets: the filter gains appear for the stepper
    // only, input drive for the envelope and the LFO only.
    for (auto* parameter : { p.envelopeParameters.inputBalanceAmount, p.envelopeParameters.inputDriveAmount,
                             p.envelopeParameters.filter1CutoffAmount, p.envelopeParameters.filter1ResonanceAmount,
                             p.envelopeParameters.filter2CutoffAmount, p.envelopeParameters.filter2ResonanceAmount,
                             p.envelopeParameters.lfoFrequencyAmount, p.stepperParameters.inputBalanceAmount,
                             p.stepperParameters.filter1CutoffAmount, p.stepperParameters.filter1ResonanceAmount,
                             p.stepperParameters.filter1GainAmount, p.stepperParameters.filter2CutoffAmount,
                             p.stepperParameters.filter2ResonanceAmount, p.stepperParameters.filter2GainAmount,
                             p.lfoParameters.inputBalanceAmount, p.lfoParameters.inputDriveAmount,
                             p.lfoParameters.filter1CutoffAmount, p.lfoParameters.filter1ResonanceAmount,
                             p.lfoParameters.filter2CutoffAmount, p.lfoParameters.filter2ResonanceAmount,
                             p.lfoParameters.envelopeLevelAmount })
        *parameter = amount;

    // Index 0 gets 0.8, index 1 gets -0.6 and so on, so each step differs from the one before and
    // the pattern averages 0.1 rather than cancelling out.
    for (int i = 0; i < StepperParameters::numSteps; ++i)
        *p.stepperParameters.steps[(size_t) i] = (i % 2 == 0) ? 0.8f : -0.6f;
}
