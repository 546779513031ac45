#include "engine/TransientDetector.h"

#include "engine/FastMath.h"

#include <cmath>

namespace
{
// ln 10 / 20 as the engine has always rounded it.
constexpr double decibelsToNepers = 0.1151292546495;
} // namespace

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

    if ((double) std::abs (sideChainSample) > threshold && ! latch && mayFire)
    {
        latch = true;
        return DetectorEvent::fired;
    }

    return DetectorEvent::none;
}
