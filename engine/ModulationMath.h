#pragma once

#include <juce_dsp/juce_dsp.h>

// The engine's exponential: JUCE's Pade approximation, always in double. Its departure from
// std::exp far from 0 is part of how the thresholds and curves behave.
inline double fastExp (double x) noexcept
{
    return juce::dsp::FastMathApproximations::exp (x);
}
