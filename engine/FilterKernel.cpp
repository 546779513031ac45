#include "engine/FilterKernel.h"

#include "core/ChoiceLists.h"
#include "engine/FastMath.h"

#include <algorithm>
#include <cmath>

namespace
{
// ln 10 / 40: A = E(gainDb * this) approximates 10^(gainDb / 40).
constexpr double gainDbToExponent = 0.05756462732485115;

constexpr int numFilterTypes = 14;

struct StageCoefficients
{
    double g, k, m0, m1, m2;
};

// The first stage of each state-variable type, one row per type.
StageCoefficients firstStageCoefficients (FilterType type, const FilterQuantities& q) noexcept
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
        case FilterType::peak12:      return { t,           q.kBell, 1.0,     q.kBell * (A * A - 1.0),   0.0 };
        case FilterType::allPass12:   return { t,           q.k12,   1.0,     -2.0 * q.k12,              0.0 };
        case FilterType::lowShelf12:  return { t / q.sqrtA, q.k12,   1.0,     q.k12 * (A - 1.0),         A * A - 1.0 };
        case FilterType::highShelf12: return { t * q.sqrtA, q.k12,   A * A,   q.k12 * (1.0 - A) * A,     1.0 - A * A };
        case FilterType::combPlus:
        case FilterType::combMinus:   break;
    }

    return {};
}

bool hasSecondStage (FilterType type) noexcept
{
    return type == FilterType::lowPass24 || type == FilterType::bandPass24
        || type == FilterType::highPass24 || type == FilterType::notch24;
}

// The 24 dB types' second stage: the first stage's mix with its fixed damping k2 in place of k24.
StageCoefficients secondStageCoefficients (FilterType type, const FilterQuantities& q) noexcept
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

bool storesGain (FilterType type) noexcept
{
    return type == FilterType::peak12 || type == FilterType::lowShelf12 || type == FilterType::highShelf12;
}

float tick (FilterStageState& stage, double input, const StageCoefficients& c) noexcept
{
    return tickFilterStage (stage, input, c.g, c.k, c.m0, c.m1, c.m2);
}
} // namespace

//==============================================================================
float tickFilterStage (FilterStageState& stage, double input, double g, double k, double m0, double m1, double m2) noexcept
{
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

    const auto output = static_cast<float> (m0 * input + m1 * stage.v1 + m2 * stage.v2);

    // Nothing else ever resets a stage: one bad sample must not silence it for good.
    if (! std::isfinite (stage.ic1eq) || ! std::isfinite (stage.ic2eq))
    {
        stage.ic1eq = 0.0;
        stage.ic2eq = 0.0;
    }

    return output;
}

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
    const auto q12 = q * constants.singleStageQ;
    const auto q24 = q * constants.firstStage24Q;
    const auto frequency = heldCutoff (cutoff, sampleRate);

    FilterQuantities quantities;
    quantities.k12 = 1.0 / static_cast<double> (q12);
    quantities.k24 = 1.0 / static_cast<double> (q24);
    quantities.k2 = constants.secondStage24Damping;
    quantities.A = fastExp (static_cast<double> (gainDb) * gainDbToExponent);
    quantities.sqrtA = std::sqrt (quantities.A);
    quantities.kBell = 1.0 / (static_cast<double> (q12) * quantities.A);

    // The float value of pi, widened: the prewarp has always used it.
    const auto w = static_cast<double> (frequency) * static_cast<double> (juce::MathConstants<float>::pi) / sampleRate;
    quantities.t = fastTan (w);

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
    if (! powerOn || typeIndex < 0 || typeIndex >= numFilterTypes)
        return input;

    const auto type = static_cast<FilterType> (typeIndex);

    if (type == FilterType::combPlus || type == FilterType::combMinus)
    {
        combLine.setPolarity (type == FilterType::combPlus ? 0 : 1);
        combLine.data = combLine.buffer.getWritePointer (channel);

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

    return tick (secondStage, static_cast<double> (firstOutput), secondStageCoefficients (type, quantities));
}
