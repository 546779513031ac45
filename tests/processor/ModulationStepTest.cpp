#include "ModulationFixture.h"

#include <gtest/gtest.h>

using namespace modulation_test;

namespace
{
// All three sources running free: a 200 ms envelope attack, a 1 Hz ramp and a 10 Hz stepper.
void switchOnAllSources (QuillandromeAudioProcessor& processor)
{
    auto& env = processor.envelopeParameters;
    *env.power = true;
    *env.level = 1.0f;
    *env.attack = 200.0f;

    auto& lfo = processor.lfoParameters;
    *lfo.power = true;
    *lfo.level = 1.0f;
    *lfo.synchronize = false;
    *lfo.waveform = (int) LFOWaveform::rampUp;
    *lfo.frequency = 1.0f;

    auto& stepper = processor.stepperParameters;
    *stepper.power = true;
    *stepper.level = 1.0f;
    *stepper.synchronize = false;
    *stepper.frequency = 10.0f;

    for (size_t i = 0; i < stepper.steps.size(); ++i)
        *stepper.steps[i] = (float) i / 16.0f;
}

struct Progress
{
    int envelopeAtHalf = -1; // the first sample at which each source passes a landmark
    int lfoAtZero = -1;
    int stepperAtStep2 = -1;
};

Progress measureProgress (ModulationFixture& fixture, int samples)
{
    Progress progress;
    const auto values = fixture.run (samples, steady);

    for (int i = 0; i < (int) values.size(); ++i)
    {
        if (progress.envelopeAtHalf < 0 && values[(size_t) i].envelope >= 0.5f)
            progress.envelopeAtHalf = i;
        if (progress.lfoAtZero < 0 && values[(size_t) i].lfo >= 0.0f)
            progress.lfoAtZero = i;
        if (progress.stepperAtStep2 < 0 && values[(size_t) i].step == 2)
            progress.stepperAtStep2 = i;
    }

    return progress;
}

// Channels 0 and 2 of a four-channel side chain each drive a modulation step.
TEST (ModulationStep, FourSideChainChannelsRunEverySourceTwiceAsFast)
{
    ModulationFixture stereo (48000.0, 120.0, 2), fourChannels (48000.0, 120.0, 4);
    switchOnAllSources (stereo.processor);
    switchOnAllSources (fourChannels.processor);

    const auto normal = measureProgress (stereo, 30000);
    const auto doubled = measureProgress (fourChannels, 30000);

    EXPECT_NEAR (normal.envelopeAtHalf, 4800, 2);
    EXPECT_NEAR (doubled.envelopeAtHalf, 2400, 2);
    EXPECT_NEAR (normal.lfoAtZero, 24000, 2);
    EXPECT_NEAR (doubled.lfoAtZero, 12000, 2);
    EXPECT_NEAR (normal.stepperAtStep2, 9600, 2);
    EXPECT_NEAR (doubled.stepperAtStep2, 4800, 2);
}

TEST (ModulationStep, ThreeSideChainChannelsAlsoGiveTwoSteps)
{
    ModulationFixture threeChannels (48000.0, 120.0, 3);
    switchOnAllSources (threeChannels.processor);
    EXPECT_NEAR (measureProgress (threeChannels, 30000).stepperAtStep2, 4800, 2);
}

// Without side-chain channels no modulation step runs: every source stands still and carries on
// from there once the side chain returns.
TEST (ModulationStep, NoSideChainFreezesEverySource)
{
    ModulationFixture fixture;
    switchOnAllSources (fixture.processor);

    fixture.run (6000, steady, 100);
    const auto before = fixture.displayValues();
    ASSERT_GT (before.envelope, 0.0f);
    ASSERT_LT (before.envelope, 1.0f);
    ASSERT_EQ (before.step, 1);

    fixture.setSideChainChannels (0);
    for (const auto& values : fixture.run (48000, silence, 100))
    {
        ASSERT_EQ (values.envelope, before.envelope);
        ASSERT_EQ (values.lfo, before.lfo);
        ASSERT_EQ (values.stepper, before.stepper);
        ASSERT_EQ (values.step, before.step);
    }

    fixture.setSideChainChannels (2);
    fixture.run (1, steady);
    const auto after = fixture.displayValues();
    EXPECT_NEAR (after.envelope - before.envelope, 1.0f / 9600.0f, 1.0e-5f);
    EXPECT_NEAR (after.lfo - before.lfo, 2.0f / 48000.0f, 1.0e-5f);
    EXPECT_EQ (after.step, 1);
}
} // namespace

namespace
{
// A side chain that glitches to NaN or infinity now and then must not stop the sources for good.
TEST (ModulationStep, NonFiniteSideChainSamplesCountAsSilence)
{
    for (const auto glitch : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        ModulationFixture fixture;
        switchOnAllSources (fixture.processor);
        *fixture.processor.envelopeParameters.sensitivity = 1.0f;
        *fixture.processor.envelopeParameters.filter1CutoffAmount = 100.0f;
        *fixture.processor.lfoParameters.filter1ResonanceAmount = 100.0f;

        const auto bursts = gatedBursts (400, 400);
        const auto values = fixture.run (48000, [&] (juce::int64 s) { return s % 1000 == 17 ? glitch : bursts (s); }, 64);

        for (const auto& v : values)
        {
            ASSERT_TRUE (std::isfinite (v.envelope) && std::isfinite (v.lfo) && std::isfinite (v.stepper));
        }

        // Still moving in the second half of the run.
        const auto moving = std::any_of (values.begin() + (long) values.size() / 2, values.end(), [] (const auto& v) { return v.envelope > 0.0f; });
        EXPECT_TRUE (moving);
    }
}
} // namespace
