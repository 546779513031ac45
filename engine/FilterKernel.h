#pragma once

#include "engine/CombDelayLine.h"

#include <cstddef>

// One trapezoidal (zero-delay-feedback) state-variable stage. Only the two integrator states
// carry from sample to sample; the other fields are rewritten at every step.
struct FilterStageState
{
    double a1 = 0.0;
    double a2 = 0.0;
    double a3 = 0.0;
    double m0 = 0.0;    // weight of the input in the output
    double m1 = 0.0;    // weight of v1, the band output
    double m2 = 0.0;    // weight of v2, the low output
    double A = 1.0;     // gain factor, stored by the peak and shelf types only
    double sqrtA = 1.0;
    double ic1eq = 0.0;
    double ic2eq = 0.0;
    double v1 = 0.0;
    double v2 = 0.0;
    double v3 = 0.0;
};

// Runs one sample through a stage: g is the prewarped cutoff, k the damping and m0 ... m2 the
// output mix. The only operation that changes a stage's integrator state.
float tickFilterStage (FilterStageState& stage, double input, double g, double k, double m0, double m1, double m2) noexcept;

//==============================================================================
// Each filter's Q factors, multiplied by the resonance's Q where it acts. Filter 2's 24 dB
// constants sit one float step from filter 1's, so the two filters' 24 dB types differ slightly.
struct FilterConstants
{
    float singleStageQ;          // the 12 dB, peak, all-pass and shelf types
    float firstStage24Q;         // first stage of the 24 dB types
    double secondStage24Damping; // second stage of the 24 dB types, whatever the resonance
};

inline constexpr FilterConstants filter1Constants { 0.70710677f, 0.54119605f, 1.0 / static_cast<double> (1.3065629f) };
inline constexpr FilterConstants filter2Constants { 0.70710677f, 0.5411961f, 1.0 / static_cast<double> (1.306563f) };

// A cutoff at half the sample rate puts the prewarp on its pole and the comb's read on its
// write; 0.49 of the rate stays above 20 kHz from 44.1 kHz up, so it binds only below that.
inline constexpr double highestCutoffRatio = 0.49;

float heldCutoff (float cutoff, double sampleRate) noexcept;

// One filter's quantities for one sample, shared by its channels.
struct FilterQuantities
{
    double k12 = 0.0;        // damping of the 12 dB, all-pass and shelf types
    double k24 = 0.0;        // first-stage damping of the 24 dB types
    double k2 = 0.0;         // second-stage damping of the 24 dB types
    double A = 1.0;          // gain factor of the peak and shelves, about 10^(gainDb / 40)
    double sqrtA = 1.0;
    double kBell = 0.0;      // damping of the peak
    double t = 0.0;          // the prewarped cutoff
    float combFrequency = 0.0f; // the cutoff as the comb line takes it
    float combFeedback = 0.0f;
    double sampleRate = 0.0;
};

// cutoff in Hz (20 ... 20000), q (1 ... 100), gainDb (-24 ... 24), combFeedback (0 ... 0.99).
FilterQuantities computeFilterQuantities (const FilterConstants& constants,
                                          float cutoff,
                                          float q,
                                          float gainDb,
                                          float combFeedback,
                                          double sampleRate) noexcept;

// Runs one filter on one channel's sample. With the power off or a type index outside the
// fourteen types the input passes and nothing is touched. The second stage serves the 24 dB
// types only; the comb types use the comb line's channel `channel` and leave the stages alone.
float processFilterSample (float input,
                           bool powerOn,
                           int typeIndex,
                           const FilterQuantities& quantities,
                           FilterStageState& firstStage,
                           FilterStageState& secondStage,
                           CombDelayLine& combLine,
                           int channel) noexcept;

//==============================================================================
// Where the processor keeps each filter's records (eight) and comb lines (four); filters and
// stages count from 1, channels from 0.
constexpr std::size_t filterStageIndex (int filter, int stage, int channel) noexcept
{
    return static_cast<std::size_t> (4 * (filter - 1) + 2 * (stage - 1) + channel);
}

constexpr std::size_t combLineIndex (int filter, int channel) noexcept
{
    return static_cast<std::size_t> (2 * (filter - 1) + channel);
}
