#pragma once

// Numbers that more than one part of the engine works with, each named once and rounded as the
// engine uses it: the golden filter test and the bit-exact render pin every one of them.

// A full cycle in radians, as the LFO and the stepper count it: 2 pi as a float.
inline constexpr float fullCycle = 6.2831855f;

// The same cycle widened to double, as the phase advance works in double.
inline constexpr double fullCycleWide = static_cast<double> (fullCycle);

// Turns a phase into a fraction of the cycle.
inline constexpr float cyclesPerRadian = 1.0f / fullCycle;

// glide x this x the cycle length in seconds is a glide time in ms whose time constant is glide cycles.
inline constexpr float glideTimeScale = fullCycle * 1000.0f;

// ln 10 / 20: fastExp (dB x this) is a level in dB as a gain.
inline constexpr double decibelsToNepers = 0.1151292546495;

// Note 69 is 440 Hz; a semitone is a twelfth of an octave.
inline constexpr double concertPitchHz = 440.0;
inline constexpr float concertPitchNote = 69.0f;
inline constexpr double nepersPerSemitone = 0.057762265046666664; // ln 2 / 12

// The filters' Q runs from 1 to 100 as the resonance runs from 0 to 1: Q = fastExp (resonance x ln 100).
inline constexpr double lowestQ = 1.0;
inline constexpr double highestQ = 100.0;
inline constexpr double lnHighestQ = 4.60517018598;

// The comb types' feedback stops short of 1, where the line would ring for ever.
inline constexpr double highestCombFeedback = 0.99;
