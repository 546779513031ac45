#pragma once

#include "engine/CombDelayLine.h"

#include <cstddef>
#include <span>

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

// One filter's records for both channels of a stereo pair, the left channel's then the right's.
struct FilterPairRecords
{
    std::span<FilterStageState, 2> firstStages;
    std::span<FilterStageState, 2> secondStages;
    std::span<CombDelayLine, 2> combLines;
};

// What a filter does for a stretch of samples, resolved once from its switch and type so that
// the sample loop only reads it: which quantities it needs, and how its stages run.
struct FilterPlan
{
    enum class Kind
    {
        passThrough, // off, or a type index outside the fourteen types
        comb,
        stateVariable
    };

    struct QuantitiesRead
    {
        bool damping12 = false; // k12
        bool damping24 = false; // k24 (k2 is a constant)
        bool gain = false;      // A, sqrtA and kBell
        bool prewarp = false;   // t
    };

    // Runs both channels of a stereo pair through the filter; see processFilterPair.
    using PairKernel = void (*) (const FilterPlan&, float& left, float& right, const FilterQuantities&, const FilterPairRecords&) noexcept;

    static void passPair (const FilterPlan&, float&, float&, const FilterQuantities&, const FilterPairRecords&) noexcept {}

    Kind kind = Kind::passThrough;
    int typeIndex = -1;
    QuantitiesRead reads; // the comb types read only the held cutoff and feedback, which every set has
    bool storesGain = false;
    bool secondStage = false;
    PairKernel pairKernel = &passPair; // one per type, so that the sample loop makes no choice

    bool readsQ() const noexcept { return reads.damping12 || reads.damping24 || reads.gain; }
};

FilterPlan planFilter (bool powerOn, int typeIndex) noexcept;

// Only the quantities that the plan reads; the others keep their defaults. Each one it works out
// has the bits the full set gives it.
FilterQuantities computeFilterQuantities (const FilterPlan& plan,
                                          const FilterConstants& constants,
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

// Runs one filter on both channels of a stereo pair: the output and integrators that
// processFilterSample gives each channel, bit for bit, with each stage's coefficients worked out
// once and the two channels' arithmetic side by side in one register. Of the records' fields it
// writes only those that carry: the integrators, and the gain where the type stores it.
void processFilterPair (const FilterPlan& plan, float& left, float& right, const FilterQuantities& quantities, const FilterPairRecords& records) noexcept;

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

// One filter's records for a stereo pair, out of the eight records and four comb lines.
inline FilterPairRecords pairRecordsOf (std::span<FilterStageState, 8> stages, std::span<CombDelayLine, 4> combLines, int filter) noexcept
{
    return { std::span<FilterStageState, 2> (&stages[filterStageIndex (filter, 1, 0)], 2),
             std::span<FilterStageState, 2> (&stages[filterStageIndex (filter, 2, 0)], 2),
             std::span<CombDelayLine, 2> (&combLines[combLineIndex (filter, 0)], 2) };
}
