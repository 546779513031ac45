/*
 * Checks the LFO's building blocks one by one. The waveforms take a phase in radians from 0 to
 * fullCycle, while warpPhase takes and returns a fraction of the cycle, so the tests chain them as
 * waveform (warpPhase (t, width) * fullCycle). Sample and hold keeps a value in its instance and
 * draws a new one when the phase is past fullCycle. The glide tests follow a value that glideStep
 * changes in place.
 */
#include "engine/LFOWaveforms.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
constexpr float pi = 3.1415927f;

struct WaveformPoint
{
    std::string name;
    // A plain function pointer fits because these waveforms need no instance; sampleAndHold, which
    // keeps a value, could not be listed this way.
    float (*waveform) (float) noexcept;
    float phase;
    float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WaveformPoint.
void PrintTo (const WaveformPoint& p, std::ostream* os)
{
    *os << p.name << " at " << p.phase;
}

class WaveformValues : public ::testing::TestWithParam<WaveformPoint>
{
};

TEST_P (WaveformValues, AtTheNamedPhases)
{
    const auto& p = GetParam();
    // The tolerance is needed because a float cannot hold pi exactly, so the sine there is tiny
    // rather than zero.
    EXPECT_NEAR (p.waveform (p.phase), p.expected, 2.0e-6f);
}

// The ends matter most: fullCycle itself still belongs to the cycle, so the ramps reach their last
// value there instead of starting over. The square is still high at exactly pi and turns low at
// the very next float.
INSTANTIATE_TEST_SUITE_P (
    AllShapes,
    WaveformValues,
    ::testing::Values (WaveformPoint { "sine", LFOWaveforms::sine, 0.0f, 0.0f },
                       WaveformPoint { "sine", LFOWaveforms::sine, pi / 2, 1.0f },
                       WaveformPoint { "sine", LFOWaveforms::sine, pi, 0.0f },
                       WaveformPoint { "sine", LFOWaveforms::sine, 3 * pi / 2, -1.0f },
                       WaveformPoint { "sine", LFOWaveforms::sine, fullCycle, 0.0f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, 0.0f, 0.0f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, pi / 4, 0.5f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, 1.5707964f, 1.0f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, pi, 0.0f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, 4.712389f, -1.0f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, 7 * pi / 4, -0.5f },
                       WaveformPoint { "triangle", LFOWaveforms::triangle, fullCycle, 0.0f },
                       WaveformPoint { "ramp up", LFOWaveforms::rampUp, 0.0f, -1.0f },
                       WaveformPoint { "ramp up", LFOWaveforms::rampUp, pi, 0.0f },
                       WaveformPoint { "ramp up", LFOWaveforms::rampUp, fullCycle, 1.0f },
                       WaveformPoint { "ramp down", LFOWaveforms::rampDown, 0.0f, 1.0f },
                       WaveformPoint { "ramp down", LFOWaveforms::rampDown, pi, 0.0f },
                       WaveformPoint { "ramp down", LFOWaveforms::rampDown, fullCycle, -1.0f },
                       WaveformPoint { "square", LFOWaveforms::square, 0.0f, 1.0f },
                       WaveformPoint { "square", LFOWaveforms::square, 3.1415927f, 1.0f },
                       WaveformPoint { "square", LFOWaveforms::square, std::nextafter (3.1415927f, 4.0f), -1.0f },
                       WaveformPoint { "square", LFOWaveforms::square, fullCycle, -1.0f }));

struct WarpCase
{
    float cycleFraction;
    float pulseWidth;
    float expected;
};

class PulseWidthWarp : public ::testing::TestWithParam<WarpCase>
{
};

TEST_P (PulseWidthWarp, SpreadsEachHalfOverItsShareOfTheCycle)
{
    const auto& c = GetParam();
    EXPECT_NEAR (warpPhase (c.cycleFraction, c.pulseWidth), c.expected, 1.0e-6f)
        << "t " << c.cycleFraction << ", width " << c.pulseWidth;
}

// The first half of the wave is spread over the width and the second over the rest. With width
// 0.25, t = 0.125 is halfway through the first part and gives 0.25; t = 0.625 is halfway through
// the remaining 0.75 and gives 0.5 + 0.25 = 0.75. At width 1 the result climbs towards 0.5 and
// jumps to 1 once t reaches 1.
INSTANTIATE_TEST_SUITE_P (Widths,
                          PulseWidthWarp,
                          ::testing::Values (WarpCase { 0.0f, 0.5f, 0.0f },
                                             WarpCase { 0.3f, 0.5f, 0.3f },
                                             WarpCase { 0.8f, 0.5f, 0.8f },
                                             WarpCase { 0.125f, 0.25f, 0.25f },
                                             WarpCase { 0.25f, 0.25f, 0.5f },
                                             WarpCase { 0.625f, 0.25f, 0.75f },
                                             WarpCase { 0.0f, 0.0f, 0.5f },
                                             WarpCase { 0.5f, 0.0f, 0.75f },
                                             WarpCase { 1.0f, 0.0f, 1.0f },
                                             WarpCase { 0.5f, 1.0f, 0.25f },
                                             WarpCase { 0.999f, 1.0f, 0.4995f },
                                             // Past the end of the cycle, just before the wrap.
                                             WarpCase { 1.01f, 0.5f, 1.01f },
                                             WarpCase { 1.0f, 1.0f, 1.0f },
                                             WarpCase { 1.01f, 1.0f, 1.0f }));

// At full width the second half has no room; the step that has passed the cycle's end must
// still give every waveform a finite value inside -1..1.
TEST (PulseWidthWarp, FullWidthStaysFiniteOnEveryWaveformOverManyCycles)
{
    for (auto* waveform : { LFOWaveforms::sine, LFOWaveforms::triangle, LFOWaveforms::rampUp, LFOWaveforms::rampDown, LFOWaveforms::square })
    {
        auto phase = 0.0f;
        // Each step is 37/1000 of a cycle, about 27 steps per cycle, so the loop covers some 3700
        // cycles and meets the wrap at many different phases.
        const auto increment = (float) (6.2831854820251465 * 37.0 / 1000.0);

        for (int step = 0; step < 100000; ++step)
        {
            phase = (float) (phase + increment);
            // The waveform is read before the phase wraps, so the fraction can reach about 1.037,
            // which is the case this test is after.
            const auto value = waveform (warpPhase (phase * 0.15915494f, 1.0f) * fullCycle);
            ASSERT_TRUE (std::isfinite (value)) << "step " << step;
            ASSERT_LE (std::abs (value), 1.0001f) << "step " << step;

            if (phase > fullCycle)
                phase -= fullCycle;
        }
    }
}

TEST (PulseWidthWarp, QuarterWidthSquareIsHighForTheFirstQuarterOnly)
{
    for (int i = 0; i < 100; ++i)
    {
        // Midpoints keep t off the edge at 0.25: the nearest values are 0.245 and 0.255, so
        // rounding cannot decide the result.
        const auto t = (i + 0.5f) / 100.0f;
        EXPECT_EQ (LFOWaveforms::square (warpPhase (t, 0.25f) * fullCycle), t < 0.25f ? 1.0f : -1.0f) << t;
        EXPECT_EQ (LFOWaveforms::sine (warpPhase (t, 0.25f) * fullCycle) > 0.0f, t < 0.25f) << t;
    }
}

TEST (PulseWidthWarp, ZeroWidthPlaysOnlyTheSecondHalfAndFullWidthOnlyTheFirst)
{
    // Starts at 1 because t = 0 with zero width is an exception, checked after the loop.
    for (int i = 1; i < 100; ++i)
    {
        const auto t = i / 100.0f;
        EXPECT_LE (LFOWaveforms::sine (warpPhase (t, 0.0f) * fullCycle), 0.0f) << t;
        EXPECT_EQ (LFOWaveforms::square (warpPhase (t, 0.0f) * fullCycle), -1.0f) << t;
        EXPECT_GE (LFOWaveforms::sine (warpPhase (t, 1.0f) * fullCycle), 0.0f) << t;
        EXPECT_EQ (LFOWaveforms::square (warpPhase (t, 1.0f) * fullCycle), 1.0f) << t;
    }

    // The warp gives 0.5 here, which is phase pi, and the square still counts pi as high.
    EXPECT_EQ (LFOWaveforms::square (warpPhase (0.0f, 0.0f) * fullCycle), 1.0f); // the very start of a cycle
}

TEST (SampleAndHold, DrawsOnlyOncePastAFullCycle)
{
    LFOWaveforms waveforms;
    juce::Random random (1234);

    // No draw has happened yet, so the initial 0 comes back, even at fullCycle itself.
    for (auto phase : { 0.0f, 1.0f, 3.0f, 6.0f, fullCycle })
        EXPECT_EQ (waveforms.sampleAndHold (phase, random), 0.0f) << phase;

    // The smallest float above fullCycle is enough to draw; the lower phases after it return the
    // held value unchanged.
    const auto drawn = waveforms.sampleAndHold (std::nextafter (fullCycle, 7.0f), random);
    EXPECT_EQ (waveforms.heldValue, drawn);
    EXPECT_EQ (waveforms.sampleAndHold (0.1f, random), drawn);
    EXPECT_EQ (waveforms.sampleAndHold (5.0f, random), drawn);
}

TEST (SampleAndHold, SpreadsUniformlyOverMinusOneToOne)
{
    LFOWaveforms waveforms;
    juce::Random random (42);
    constexpr int draws = 20000;
    auto sum = 0.0;
    auto lowest = 1.0f;
    auto highest = -1.0f;
    int quarters[4] {};

    for (int i = 0; i < draws; ++i)
    {
        // 6.5 lies past fullCycle (about 6.283), so every call draws. One draw per cycle therefore
        // depends on the caller wrapping the phase after the call.
        const auto value = waveforms.sampleAndHold (6.5f, random);
        ASSERT_GE (value, -1.0f);
        ASSERT_LE (value, 1.0f);
        sum += value;
        lowest = std::min (lowest, value);
        highest = std::max (highest, value);
        // Maps -1..1 to 0..4 and cuts to a whole number: -0.3 gives 1.4 and counts in quarter 1. A
        // value of exactly 1 would give 4, past the array, so it is limited to 3.
        ++quarters[std::min (3, (int) ((value + 1.0f) * 2.0f))];
    }

    EXPECT_NEAR (sum / draws, 0.0, 0.03);
    EXPECT_LT (lowest, -0.99f);
    EXPECT_GT (highest, 0.99f);

    // Each quarter should get about 5000 draws, give or take 500. The seed is fixed, so the counts
    // repeat from run to run.
    for (auto count : quarters)
        EXPECT_NEAR (count, draws / 4, draws / 40);
}

TEST (SampleAndHold, EachInstanceHoldsItsOwnValue)
{
    LFOWaveforms first, second;
    juce::Random random (7);
    const auto drawn = first.sampleAndHold (6.5f, random);

    EXPECT_NE (drawn, 0.0f);
    // Both instances share the random source, but a draw in one must not show in the other.
    EXPECT_EQ (second.heldValue, 0.0f);
    EXPECT_EQ (second.sampleAndHold (1.0f, random), 0.0f);
}

TEST (GlideStep, TimeZeroJumpsToTheTarget)
{
    auto value = 0.25f;
    // The step divides by the glide time, so zero needs a path of its own.
    glideStep (value, -0.75f, 0.0f, 48000.0f);
    EXPECT_EQ (value, -0.75f);
}

// A glide time of 6283.1855 ms per second of cycle is a time constant of one cycle.
TEST (GlideStep, CoversAbout63PercentInOneTimeConstant)
{
    constexpr float sampleRate = 1000.0f;
    auto value = 0.0f;

    // Each step covers 6.2831855 / (6283.1855 * 0.001 * 1000) = 0.001 of the remaining distance.
    // After 1000 steps 1 - 0.999^1000 = 0.6323 is covered, close to 1 - 1/e = 0.6321.
    for (int i = 0; i < 1000; ++i)
        glideStep (value, 1.0f, 6283.1855f, sampleRate);

    EXPECT_NEAR (value, 1.0 - std::exp (-1.0), 0.001);
}

// Where a step would cover twice the distance or more, the update could only swing wider at
// every step; such a glide arrives at once. A glide just long enough still overshoots and settles.
TEST (GlideStep, TooShortForAStepToFollowArrivesAtOnce)
{
    constexpr float sampleRate = 22050.0f;
    // Turns the step formula round: gives the glide time in ms at which one step covers the given
    // share of the distance. A share of 1.5 needs about 0.19 ms at this rate.
    const auto timeForShare = [] (float share) { return fullCycle / (share * 0.001f * sampleRate); };

    // A step multiplies the remaining distance by 1 - share. At 2.5 that is -1.5, so the value
    // would go from 0.25 to -2.25 and swing further out each time.
    for (const auto share : { 2.5f, 3.0f, 1000.0f })
    {
        auto value = 0.25f;
        glideStep (value, -0.75f, timeForShare (share), sampleRate);
        EXPECT_EQ (value, -0.75f) << "a step would cover " << share << " times the distance";
    }

    auto value = 0.0f;
    const auto time = timeForShare (1.5f);
    glideStep (value, 1.0f, time, sampleRate);
    // Compared exactly, so the expression keeps its order of operations; grouping it differently
    // could round to another float.
    EXPECT_EQ (value, 0.0f + (1.0f - 0.0f) * fullCycle / (time * 0.001f * sampleRate));
    EXPECT_NEAR (value, 1.5f, 1.0e-5f);

    // With a share of 1.5 the error is multiplied by -0.5 at each step: the value goes 1.5, 0.75,
    // 1.125 and closes in on 1.
    for (int i = 0; i < 100; ++i)
        glideStep (value, 1.0f, time, sampleRate);

    EXPECT_NEAR (value, 1.0f, 1.0e-5f);
}
} // namespace
