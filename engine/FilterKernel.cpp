/*
 * Turns cutoff, Q and gain into filter coefficients and runs samples through either a
 * state-variable filter of one or two stages or a comb delay line. planFilter resolves the type
 * once into a plan, computeFilterQuantities works out just the values that plan reads, and
 * processFilterPair runs the plan's kernel on a stereo pair. processFilterSample does the same for
 * one channel and chooses the type at run time. Both paths draw on the same coefficient functions
 * and must keep the same order of operations. The filter's memory lives in the caller's stage
 * records and comb lines.
 */
#include "engine/FilterKernel.h"

#include "core/ChoiceLists.h"
#include "engine/DoublePair.h"
#include "engine/FastMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace
{
// ln 10 / 40: A = E(gainDb * this) approximates 10^(gainDb / 40).
constexpr double gainDbToExponent = 0.05756462732485115;

// Bounds the type index and sizes the kernel table, so it has to match the enumerators, which must
// run from 0 to 13 without gaps.
constexpr int numFilterTypes = 14;

// What one tick needs: g is the prewarped cutoff, k the damping, and the output is m0 * input + m1
// * v1 + m2 * v2, where v1 is the band-pass and v2 the low-pass signal.
struct StageCoefficients
{
    double g, k, m0, m1, m2;
};

// The first stage of each state-variable type, one row per type.
constexpr StageCoefficients firstStageCoefficients (FilterType type, const FilterQuantities& q) noexcept
{
    const auto t = q.t;
    const auto A = q.A;

    switch (type)
    {
        case FilterType::lowPass12:   return { t,           q.k12,   0.0,     0.0,                       1.0 };
        case FilterType::lowPass24:   return { t,           q.k24,   0.0,     0.0,                       1.0 };
        case FilterType::bandPass12:  return { t,           q.k12,   0.0,     1.0,                       0.0 };
        case FilterType::bandPass24:  return { t,           q.k24,   0.0,     1.0,                       0.0 };
        case FilterType::highPass12:  return { t,           q.k12,   1.0,     -q.k12,                    -1.0 };
        case FilterType::highPass24:  return { t,           q.k24,   1.0,     -q.k24,                    -1.0 };
        case FilterType::notch12:     return { t,           q.k12,   1.0,     -q.k12,                    0.0 };
        case FilterType::notch24:     return { t,           q.k24,   1.0,     -q.k24,                    0.0 };
        // At the centre v1 is input / kBell, so the gain there is 1 + (A * A - 1) = A * A; far
        // from it v1 fades and the input passes unchanged.
        case FilterType::peak12:      return { t,           q.kBell, 1.0,     q.kBell * (A * A - 1.0),   0.0 };
        case FilterType::allPass12:   return { t,           q.k12,   1.0,     -2.0 * q.k12,              0.0 };
        // At low frequencies v2 equals the input and v1 vanishes, giving 1 + A * A - 1 = A * A; at
        // high frequencies just m0 = 1 remains. The high shelf below mirrors this.
        case FilterType::lowShelf12:  return { t / q.sqrtA, q.k12,   1.0,     q.k12 * (A - 1.0),         A * A - 1.0 };
        case FilterType::highShelf12: return { t * q.sqrtA, q.k12,   A * A,   q.k12 * (1.0 - A) * A,     1.0 - A * A };
        case FilterType::combPlus:
        case FilterType::combMinus:   break;
    }

    // Reached by the comb types alone, which are sent to the delay line before coefficients are
    // asked for.
    return {};
}

constexpr bool hasSecondStage (FilterType type) noexcept
{
    return type == FilterType::lowPass24 || type == FilterType::bandPass24
        || type == FilterType::highPass24 || type == FilterType::notch24;
}

// The 24 dB types' second stage: the first stage's mix with its fixed damping k2 in place of k24.
constexpr StageCoefficients secondStageCoefficients (FilterType type, const FilterQuantities& q) noexcept
{
    const auto t = q.t;
    const auto k2 = q.k2;

    switch (type)
    {
        case FilterType::lowPass24:  return { t, k2, 0.0, 0.0, 1.0 };
        case FilterType::bandPass24: return { t, k2, 0.0, 1.0, 0.0 };
        case FilterType::highPass24: return { t, k2, 1.0, -k2, -1.0 };
        case FilterType::notch24:    return { t, k2, 1.0, -k2, 0.0 };
        case FilterType::lowPass12:
        case FilterType::bandPass12:
        case FilterType::highPass12:
        case FilterType::notch12:
        case FilterType::peak12:
        case FilterType::allPass12:
        case FilterType::lowShelf12:
        case FilterType::highShelf12:
        case FilterType::combPlus:
        case FilterType::combMinus:  break;
    }

    return {};
}

// These types also leave A and sqrtA in the stage record; the tick itself gets the gain through
// its coefficients.
constexpr bool storesGain (FilterType type) noexcept
{
    return type == FilterType::peak12 || type == FilterType::lowShelf12 || type == FilterType::highShelf12;
}

float tick (FilterStageState& stage, double input, const StageCoefficients& c) noexcept
{
    return tickFilterStage (stage, input, c.g, c.k, c.m0, c.m1, c.m2);
}
using QuantitiesRead = FilterPlan::QuantitiesRead;

// For callers that have no plan and may go on to use the quantities with any type.
constexpr QuantitiesRead everyQuantity { true, true, true, true };

// Must stay in step with the coefficient functions: a quantity they use but this leaves out is
// never computed for a planned filter.
QuantitiesRead quantitiesReadBy (FilterType type) noexcept
{
    switch (type)
    {
        case FilterType::lowPass12:
        case FilterType::bandPass12:
        case FilterType::highPass12:
        case FilterType::notch12:
        case FilterType::allPass12:   return { .damping12 = true, .prewarp = true };
        case FilterType::lowPass24:
        case FilterType::bandPass24:
        case FilterType::highPass24:
        case FilterType::notch24:     return { .damping24 = true, .prewarp = true };
        // The bell's damping kBell is computed under the gain flag, so damping12 is not needed.
        case FilterType::peak12:      return { .gain = true, .prewarp = true };
        case FilterType::lowShelf12:
        case FilterType::highShelf12: return { .damping12 = true, .gain = true, .prewarp = true };
        case FilterType::combPlus:
        case FilterType::combMinus:   break;
    }

    // The combs need no flag, because their frequency and feedback are set for every plan.
    return {};
}

// tickFilterStage on both channels: the coefficients once, then the same operations in the same
// order on each lane. Hands back the outputs rounded to float, as the one-channel tick does.
// Inlined into each type's kernel: called, it took its coefficients through the stack.
forcedinline DoublePair tickPair (std::span<FilterStageState, 2> stages, DoublePair input, const StageCoefficients& c) noexcept
{
    // Solves the stage's feedback loop in closed form, so no extra sample of delay enters it. With
    // g = 1 and k = 1, a1 = 1 / (1 + 2) = 1/3, and a2 and a3 are 1/3 as well.
    const auto a1 = 1.0 / (1.0 + c.g * (c.g + c.k));
    const auto a2 = c.g * a1;
    const auto a3 = c.g * a2;
    const auto both = DoublePair::both;

    auto ic1eq = DoublePair::of (stages[0].ic1eq, stages[1].ic1eq);
    auto ic2eq = DoublePair::of (stages[0].ic2eq, stages[1].ic2eq);

    const auto v3 = input - ic2eq;
    const auto v1 = both (a1) * ic1eq + both (a2) * v3;
    const auto v2 = ic2eq + both (a2) * ic1eq + both (a3) * v3;
    // The trapezoidal rule's state update: v is the mean of the old and new state, so the new one
    // is twice v less the old.
    ic1eq = both (2.0) * v1 - ic1eq;
    ic2eq = both (2.0) * v2 - ic2eq;

    const auto output = both (c.m0) * input + both (c.m1) * v1 + both (c.m2) * v2;

    // Nothing else ever resets a stage: one bad sample must not silence it for good.
    DoublePair::zeroWhereNotFinite (ic1eq, ic2eq);
    stages[0].ic1eq = ic1eq.left();
    stages[1].ic1eq = ic1eq.right();
    stages[0].ic2eq = ic2eq.left();
    stages[1].ic2eq = ic2eq.right();

    // The rounding is part of the result: a second stage must receive the same float-rounded input
    // as in the one-channel path.
    return output.roundedToFloat();
}

// A state-variable type's stages on both channels, its choices made at compile time.
template <FilterType type>
void stateVariablePair (const FilterPlan&, float& left, float& right, const FilterQuantities& quantities, const FilterPairRecords& records) noexcept
{
    const auto firstStages = records.firstStages;

    // Decided at compile time, so types without gain carry neither the loop nor a test for it.
    if constexpr (storesGain (type))
    {
        for (auto& stage : firstStages)
        {
            stage.A = quantities.A;
            stage.sqrtA = quantities.sqrtA;
        }
    }

    auto outputs = tickPair (firstStages, DoublePair::of (left, right), firstStageCoefficients (type, quantities));

    if constexpr (hasSecondStage (type))
        outputs = tickPair (records.secondStages, outputs, secondStageCoefficients (type, quantities));

    // The lanes already hold float values, so these casts lose nothing.
    left = static_cast<float> (outputs.left());
    right = static_cast<float> (outputs.right());
}

// The comb line runs one channel at a time.
void combPair (const FilterPlan& plan, float& left, float& right, const FilterQuantities& quantities, const FilterPairRecords& records) noexcept
{
    // The power argument is simply true, since planFilter hands out this kernel only when the
    // filter is on. Each channel brings its own stages and comb line, and the last argument
    // selects that line's buffer channel.
    const auto& [first, second, combs] = records;
    left = processFilterSample (left, true, plan.typeIndex, quantities, first[0], second[0], combs[0], 0);
    right = processFilterSample (right, true, plan.typeIndex, quantities, first[1], second[1], combs[1], 1);
}

// Both sides of the choice share one signature, so the combs and the state-variable types fit in
// the same table.
template <FilterType type>
constexpr FilterPlan::PairKernel pairKernelOf() noexcept
{
    if constexpr (type == FilterType::combPlus || type == FilterType::combMinus)
        return combPair;
    else
        return stateVariablePair<type>;
}

// Expands 0 ... 13 into one kernel per index, so the entry at position i is the kernel of the type
// whose value is i.
template <std::size_t... index>
constexpr auto makePairKernels (std::index_sequence<index...>) noexcept
{
    return std::array<FilterPlan::PairKernel, sizeof... (index)> { pairKernelOf<static_cast<FilterType> (index)>()... };
}

// Each type's pair kernel, by type index.
constexpr auto pairKernels = makePairKernels (std::make_index_sequence<numFilterTypes>());
} // namespace

//==============================================================================
float tickFilterStage (FilterStageState& stage, double input, double g, double k, double m0, double m1, double m2) noexcept
{
    // With g = 1, k = 1, a stage at rest and an input of 1, the three factors are 1/3, v1 and v2
    // become 1/3, and both states end at 2/3. A low-pass mix would return 0.333.
    stage.a1 = 1.0 / (1.0 + g * (g + k));
    stage.a2 = g * stage.a1;
    stage.a3 = g * stage.a2;
    stage.m0 = m0;
    stage.m1 = m1;
    stage.m2 = m2;

    stage.v3 = input - stage.ic2eq;
    stage.v1 = stage.a1 * stage.ic1eq + stage.a2 * stage.v3;
    stage.v2 = stage.ic2eq + stage.a2 * stage.ic1eq + stage.a3 * stage.v3;
    stage.ic1eq = 2.0 * stage.v1 - stage.ic1eq;
    stage.ic2eq = 2.0 * stage.v2 - stage.ic2eq;

    // Summed in double and rounded once, with the terms added in the same order as in tickPair.
    const auto output = static_cast<float> (m0 * input + m1 * stage.v1 + m2 * stage.v2);

    // Nothing else ever resets a stage: one bad sample must not silence it for good.
    if (! std::isfinite (stage.ic1eq) || ! std::isfinite (stage.ic2eq))
    {
        stage.ic1eq = 0.0;
        stage.ic2eq = 0.0;
    }

    return output;
}

// An upper limit only, proportional to the sample rate; a cutoff below it comes back unchanged.
float heldCutoff (float cutoff, double sampleRate) noexcept
{
    return std::min (cutoff, static_cast<float> (sampleRate * highestCutoffRatio));
}

FilterQuantities computeFilterQuantities (const FilterConstants& constants,
                                          float cutoff,
                                          float q,
                                          float gainDb,
                                          float combFeedback,
                                          double sampleRate) noexcept
{
    // Only the reads of this plan matter here, so its kind and type index stay at their defaults.
    FilterPlan everything;
    everything.reads = everyQuantity;
    return computeFilterQuantities (everything, constants, cutoff, q, gainDb, combFeedback, sampleRate);
}

FilterPlan planFilter (bool powerOn, int typeIndex) noexcept
{
    // The same test as in processFilterSample, so both paths agree on which settings leave the
    // filter out.
    if (! powerOn || typeIndex < 0 || typeIndex >= numFilterTypes)
        return {};

    const auto type = static_cast<FilterType> (typeIndex);
    FilterPlan plan;
    plan.typeIndex = typeIndex;
    plan.pairKernel = pairKernels[static_cast<std::size_t> (typeIndex)];

    // Returns before the reads are filled in, so the gain, damping and prewarp work is skipped for
    // a comb.
    if (type == FilterType::combPlus || type == FilterType::combMinus)
    {
        plan.kind = FilterPlan::Kind::comb;
        return plan;
    }

    plan.kind = FilterPlan::Kind::stateVariable;
    plan.reads = quantitiesReadBy (type);
    plan.storesGain = storesGain (type);
    plan.secondStage = hasSecondStage (type);
    return plan;
}

FilterQuantities computeFilterQuantities (const FilterPlan& plan,
                                          const FilterConstants& constants,
                                          float cutoff,
                                          float q,
                                          float gainDb,
                                          float combFeedback,
                                          double sampleRate) noexcept
{
    const auto& read = plan.reads;
    // Multiplied in float and widened only for the division; moving the widening would change the
    // low bits of the result.
    const auto q12 = q * constants.singleStageQ;
    const auto q24 = q * constants.firstStage24Q;
    const auto frequency = heldCutoff (cutoff, sampleRate);

    FilterQuantities quantities;
    quantities.k2 = constants.secondStage24Damping;

    // Damping is the reciprocal of Q: a q12 of 2 gives k12 = 0.5, and a higher Q gives less
    // damping and a sharper peak.
    if (read.damping12)
        quantities.k12 = 1.0 / static_cast<double> (q12);

    if (read.damping24)
        quantities.k24 = 1.0 / static_cast<double> (q24);

    if (read.gain)
    {
        // A is the square root of the full gain: 12 dB gives an exponent of about 0.69 and A of
        // about 2, so A * A is about 4.
        quantities.A = fastExp (static_cast<double> (gainDb) * gainDbToExponent);
        quantities.sqrtA = std::sqrt (quantities.A);
        quantities.kBell = 1.0 / (static_cast<double> (q12) * quantities.A);
    }

    if (read.prewarp)
    {
        // The float value of pi, widened; the golden test pins the prewarp that it gives.
        const auto w = static_cast<double> (frequency) * static_cast<double> (juce::MathConstants<float>::pi) / sampleRate;
        // A cutoff of 12000 Hz at 48000 Hz gives w = pi / 4 and t of about 1.
        quantities.t = fastTan (w);
    }

    // The comb gets the held cutoff too, and its delay is sampleRate divided by this.
    quantities.combFrequency = frequency;
    quantities.combFeedback = combFeedback;
    quantities.sampleRate = sampleRate;
    return quantities;
}

float processFilterSample (float input,
                           bool powerOn,
                           int typeIndex,
                           const FilterQuantities& quantities,
                           FilterStageState& firstStage,
                           FilterStageState& secondStage,
                           CombDelayLine& combLine,
                           int channel) noexcept
{
    // A filter that is off, or whose index names no type, passes the sample through and leaves its
    // state untouched.
    if (! powerOn || typeIndex < 0 || typeIndex >= numFilterTypes)
        return input;

    const auto type = static_cast<FilterType> (typeIndex);

    if (type == FilterType::combPlus || type == FilterType::combMinus)
    {
        // Polarity and data pointer belong to the line and are read by process, so both must be
        // set before the call.
        combLine.setPolarity (type == FilterType::combPlus ? 0 : 1);
        combLine.data = combLine.buffer.getWritePointer (channel);

        // process advances this copy and wraps it at the line's end; without the write-back the
        // next sample would land in the same slot.
        auto writeIndex = combLine.writeIndex;
        const auto output = combLine.process (input, writeIndex, quantities.combFrequency, quantities.combFeedback, quantities.sampleRate);
        combLine.writeIndex = writeIndex;
        return output;
    }

    if (storesGain (type))
    {
        firstStage.A = quantities.A;
        firstStage.sqrtA = quantities.sqrtA;
    }

    const auto firstOutput = tick (firstStage, static_cast<double> (input), firstStageCoefficients (type, quantities));

    if (! hasSecondStage (type))
        return firstOutput;

    // The second stage filters the first one's float output, which makes the slope twice as steep.
    return tick (secondStage, static_cast<double> (firstOutput), secondStageCoefficients (type, quantities));
}

void processFilterPair (const FilterPlan& plan, float& left, float& right, const FilterQuantities& quantities, const FilterPairRecords& records) noexcept
{
    // Nothing is checked here, so the plan must carry a kernel, and the quantities should come
    // from that same plan or from the overload that computes them all.
    plan.pairKernel (plan, left, right, quantities, records);
}
