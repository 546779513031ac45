/*
 * Turns a dB threshold into a magnitude and judges one side chain sample at a time against it,
 * keeping no state but the caller's latch.
 */
#include "engine/TransientDetector.h"

#include "engine/EngineConstants.h"
#include "engine/FastMath.h"

#include <cmath>

double detectorThreshold (float thresholdDb) noexcept
{
    return fastExp (thresholdDb * decibelsToNepers);
}

DetectorEvent applyTriggerRule (float sideChainSample, double threshold, bool& latch, bool mayFire) noexcept
{
    if (juce::exactlyEqual (sideChainSample, 0.0f)) // -0 too
    {
        latch = false;
        return DetectorEvent::zero;
    }

    // A magnitude equal to the threshold does not fire. The latch closes only on firing, so a peak
    // refused by mayFire leaves it open for the next sample.
    if ((double) std::abs (sideChainSample) > threshold && ! latch && mayFire)
    {
        latch = true;
        return DetectorEvent::fired;
    }

    return DetectorEvent::none;
}
