#pragma once

#include <juce_dsp/juce_dsp.h>

// The engine's exponentials and prewarping use JUCE's rational approximations in double
// precision; their departures from exp and tan are part of the sound.

// E(y): a Pade approximant of exp, close for arguments between about -6 and +4.
inline double fastExp (double y) noexcept
{
    return juce::dsp::FastMathApproximations::exp (y);
}

// T(x): a Pade approximant of tan, close on 0 ... pi/2, with its pole just above pi/2.
inline double fastTan (double x) noexcept
{
    return juce::dsp::FastMathApproximations::tan (x);
}
