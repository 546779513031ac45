/*
 * Runs the processor on synthetic side chains and checks the envelope value it shows at chosen
 * samples against figures worked out from the envelope times at 48 kHz. A test sets its
 * parameters, calls runEnvelope and judges the trace that comes back. The processor lives as long
 * as the test, so a second run goes on from the state the first one left, which the power and
 * threshold tests build on.
 */
#include "ModulationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace modulation_test;

namespace
{
class EnvelopeSection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        *env.power = true;
        *env.level = 1.0f;
    }

    // Envelope times in milliseconds.
    void setShape (float attack, float decay, float sustain, float release)
    {
        *env.attack = attack;
        *env.decay = decay;
        *env.sustain = sustain;
        *env.release = release;
    }

    std::vector<float> runEnvelope (int samples, const SideChain& sideChain)
    {
        std::vector<float> trace;

        for (const auto& values : fixture.run (samples, sideChain))
            trace.push_back (values.envelope);

        return trace;
    }

    ModulationFixture fixture;
    // Refers into the fixture's processor, so it must stay declared after the fixture: members are
    // initialised in order of declaration.
    EnvelopeParameters& env = fixture.processor.envelopeParameters;
};

TEST_F (EnvelopeSection, ASideChainWithoutExactZerosFiresOnceAndNeverReleases)
{
    // The side chain changes sign at every sample but is never exactly 0, so nothing re-arms the
    // envelope. The attack of 10 ms is 480 samples, which is where the peak must lie.
    setShape (10.0f, 10.0f, 0.7f, 10.0f);
    const auto trace = runEnvelope (48000, [] (juce::int64 s) { return s % 2 == 0 ? 0.5f : -0.000001f; });

    const auto peak = std::max_element (trace.begin(), trace.end());
    EXPECT_NEAR (*peak, 1.0f, 1.0e-3f);
    EXPECT_NEAR (std::distance (trace.begin(), peak), 480, 2);

    // After the peak the envelope only falls to the sustain level and stays there.
    for (auto it = peak + 1; it != trace.end(); ++it)
        ASSERT_LE (*it, *(it - 1)) << "sample " << std::distance (trace.begin(), it);

    EXPECT_FLOAT_EQ (trace.back(), 0.7f);
    // Attack and decay take 480 samples each, so by sample 2000 the sustain level was reached long
    // ago.
    EXPECT_FLOAT_EQ (trace[2000], 0.7f);
}

TEST_F (EnvelopeSection, DigitalSilenceReleasesAndTheNextBurstFiresAgain)
{
    setShape (1.0f, 0.0f, 1.0f, 10.0f);
    const auto trace = runEnvelope (3 * 9600, gatedBursts (4800, 4800));

    for (int burst = 0; burst < 3; ++burst)
    {
        const auto start = (size_t) (burst * 9600);
        // The attack of 1 ms is 48 samples, so the second sample of a burst is still low; an
        // envelope that had not released would stand at 1 here.
        EXPECT_LT (trace[start + 1], 0.05f) << "burst " << burst;
        EXPECT_FLOAT_EQ (trace[start + 4799], 1.0f) << "burst " << burst;
        EXPECT_GT (trace[start + 4800 + 100], 0.1f) << "burst " << burst; // the release curve
        EXPECT_EQ (trace[start + 9599], 0.0f) << "burst " << burst;
    }
}

// A release of 1 s would reach 0.005 about 89 % of the way through its curve.
TEST_F (EnvelopeSection, AReleaseStopsOnceItFallsTo0005)
{
    setShape (0.0f, 0.0f, 1.0f, 1000.0f);
    const auto trace = runEnvelope (100 + 48000, [] (juce::int64 s) { return s < 100 ? 0.5f : 0.0f; });

    // The search begins where the silence does, because the trace also starts with zeros, before
    // the envelope has risen.
    const auto firstZero = std::find (trace.begin() + 100, trace.end(), 0.0f);
    ASSERT_NE (firstZero, trace.end());
    const auto stoppedAfter = std::distance (trace.begin() + 100, firstZero);

    EXPECT_NEAR (stoppedAfter, 42820, 100);
    EXPECT_GT (*(firstZero - 1), 0.0f);
    EXPECT_LE (*(firstZero - 1), 0.005f);
    // Just one value at or below 0.005 is shown: the step that reaches the limit still appears,
    // and the next reads 0.
    EXPECT_GT (*(firstZero - 2), 0.005f);
}

struct SensitivityCase
{
    float sideChain;
    float sensitivity;
    float expected;
};

class EnvelopeSensitivity : public EnvelopeSection, public ::testing::WithParamInterface<SensitivityCase>
{
};

// The expected value is 1 - sensitivity + sensitivity x magnitude, with the magnitude limited to
// 1: a side chain of 0.5 at sensitivity 0.5 gives 0.5 + 0.25 = 0.75, and one of 2.0 gives no more
// than 1.
TEST_P (EnvelopeSensitivity, ScalesByTheSideChainMagnitude)
{
    const auto& c = GetParam();
    setShape (0.0f, 0.0f, 1.0f, 0.0f);
    *env.sensitivity = c.sensitivity;

    const auto trace = runEnvelope (10, [&c] (juce::int64) { return c.sideChain; });
    EXPECT_NEAR (trace.back(), c.expected, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Cases,
                          EnvelopeSensitivity,
                          ::testing::Values (SensitivityCase { 0.5f, 0.0f, 1.0f },
                                             SensitivityCase { 0.5f, 1.0f, 0.5f },
                                             SensitivityCase { -0.5f, 1.0f, 0.5f },
                                             SensitivityCase { 0.5f, 0.5f, 0.75f },
                                             SensitivityCase { 2.0f, 1.0f, 1.0f }));

TEST_F (EnvelopeSection, ZeroAttackShowsZeroForTwoStepsThenDecaysFromTheTop)
{
    setShape (0.0f, 10.0f, 0.5f, 0.0f);
    const auto trace = runEnvelope (4, steady);

    EXPECT_EQ (trace[0], 0.0f);
    EXPECT_EQ (trace[1], 0.0f);
    EXPECT_GT (trace[2], 0.99f);
    EXPECT_LT (trace[3], trace[2]);
}

TEST_F (EnvelopeSection, ZeroReleaseHoldsThroughTheZeroStepAndTheNextThenFalls)
{
    setShape (0.0f, 0.0f, 0.8f, 0.0f);
    const auto trace = runEnvelope (14, [] (juce::int64 s) { return s < 10 ? 0.5f : 0.0f; });

    EXPECT_FLOAT_EQ (trace[9], 0.8f);
    EXPECT_FLOAT_EQ (trace[10], 0.8f);
    EXPECT_FLOAT_EQ (trace[11], 0.8f);
    EXPECT_EQ (trace[12], 0.0f);
}

TEST_F (EnvelopeSection, PowerOffShowsZeroStopsTheEnvelopeAndKeepsTheLatch)
{
    setShape (0.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (runEnvelope (100, steady).back(), 1.0f);

    *env.power = false;
    for (auto value : runEnvelope (100, steady))
        ASSERT_EQ (value, 0.0f);

    // Still latched: a side chain that has not passed through zero cannot fire it again.
    *env.power = true;
    EXPECT_EQ (runEnvelope (100, steady).back(), 0.0f);

    // A single sample of exact zero clears the latch, so the steady signal that did nothing above
    // now fires.
    runEnvelope (1, silence);
    EXPECT_FLOAT_EQ (runEnvelope (100, steady).back(), 1.0f);
}

struct LevelModulationCase
{
    float amount;
    float expected;
};

class EnvelopeLevelFromTheLFO : public EnvelopeSection, public ::testing::WithParamInterface<LevelModulationCase>
{
};

// A square at zero width is -1 but for the very start of its cycle.
TEST_P (EnvelopeLevelFromTheLFO, LowersTheLevel)
{
    setShape (0.0f, 0.0f, 1.0f, 0.0f);
    *env.level = 0.5f;

    auto& lfo = fixture.processor.lfoParameters;
    *lfo.power = true;
    *lfo.waveform = (int) LFOWaveform::square;
    *lfo.pulsewidth = 0.0f;
    *lfo.level = 1.0f;
    *lfo.envelopeLevelAmount = GetParam().amount;

    // With the LFO at -1, an amount of 25 takes 0.25 off the level of 0.5. An amount of 100 would
    // take off 1, and the result stops at 0 instead of going to -0.5.
    EXPECT_NEAR (runEnvelope (100, steady).back(), GetParam().expected, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Amounts,
                          EnvelopeLevelFromTheLFO,
                          ::testing::Values (LevelModulationCase { 0.0f, 0.5f },
                                             LevelModulationCase { 25.0f, 0.25f },
                                             LevelModulationCase { 100.0f, 0.0f }));

TEST_F (EnvelopeSection, TheThresholdDecidesWhichSamplesFire)
{
    setShape (0.0f, 0.0f, 1.0f, 0.0f);
    *fixture.processor.detectorParameters.threshold = -20.0f;

    // -20 dB is an amplitude of 0.1, which lies between the two side chains. The quiet run comes
    // first, as it leaves the envelope at rest for the second.
    EXPECT_EQ (runEnvelope (50, [] (juce::int64) { return 0.09f; }).back(), 0.0f);
    EXPECT_FLOAT_EQ (runEnvelope (50, [] (juce::int64) { return 0.11f; }).back(), 1.0f);
}
} // namespace
