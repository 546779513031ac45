/*
 * Steps an envelope generator sample by sample and checks its output against ramps worked out by
 * hand. A stage moves a ramp by 1 / (time * sampleRate) per sample; the attack puts the ramp out
 * as it is, while decay and release bend it with a power curve. The fixture's one envelope keeps
 * its state between calls to run, so each test reads as a sequence in time.
 */
#include "engine/EnvelopeGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// A slow sample rate keeps the stage lengths short and countable.
constexpr float sampleRate = 1000.0f;

// Bends a falling ramp into a level: 0.5 becomes about 0.192. Ramps at or below 0 give 0, since
// std::pow of a negative base with this exponent is NaN.
double curve (double ramp)
{
    return ramp <= 0.0 ? 0.0 : std::pow (ramp, 2.3784142402328);
}

struct EnvelopeFixture : public ::testing::Test
{
    EnvelopeGenerator envelope { 0.0f, 0.0f, 0.0f, 0.0f };

    std::vector<float> run (int samples)
    {
        std::vector<float> outputs;

        for (int i = 0; i < samples; ++i)
        {
            // getOutput only reports the level last computed, so process comes first and entry 0
            // is the level after one step.
            envelope.process (sampleRate);
            outputs.push_back (envelope.getOutput());
        }

        return outputs;
    }
};

TEST_F (EnvelopeFixture, StartsIdleAtZero)
{
    EXPECT_FALSE (envelope.isActive());
    EXPECT_FALSE (envelope.isRelease());
    EXPECT_EQ (run (3), (std::vector<float> { 0.0f, 0.0f, 0.0f }));
}

TEST_F (EnvelopeFixture, AttackRampsLinearlyOverAttackTimesSampleRateSamples)
{
    envelope.setParameters (0.048f, 0.0f, 1.0f, 0.0f);
    envelope.trigger();
    const auto outputs = run (60);

    for (int i = 0; i < 47; ++i)
        EXPECT_NEAR (outputs[(size_t) i], (i + 1) / 48.0, 1.0e-5) << "sample " << i;

    // The 48th sample reaches the top (float rounding may leave it a hair short of 1 for one more sample).
    EXPECT_NEAR (outputs[47], 1.0, 1.0e-5);
    EXPECT_EQ (outputs.back(), 1.0f);
    EXPECT_TRUE (envelope.isActive());
}

TEST_F (EnvelopeFixture, DecayFollowsTheCurveDownToTheSustainLevel)
{
    envelope.setParameters (0.0f, 0.010f, 0.25f, 0.0f);
    envelope.trigger();
    const auto outputs = run (14);

    EXPECT_EQ (outputs[0], 0.0f); // the skipped attack leaves the output as it was

    for (int i = 1; i < 10; ++i)
    {
        // The skipped attack used index 0, so index 1 is the first decay sample. At i = 5 the ramp
        // is 0.5 and the level 0.75 * 0.192 + 0.25, about 0.394.
        const auto ramp = 1.0 - i * 0.1;
        EXPECT_NEAR (outputs[(size_t) i], 0.75 * curve (ramp) + 0.25, 1.0e-5) << "sample " << i;
    }

    // Index 10 is left out: float steps of 0.1 may end a hair above 0 there, so the exact level is
    // asked for one sample later.
    for (int i = 11; i < 14; ++i)
        EXPECT_EQ (outputs[(size_t) i], 0.25f);
}

TEST_F (EnvelopeFixture, ReleaseFollowsTheCurveFromItsStartLevel)
{
    envelope.setParameters (0.0f, 0.0f, 0.8f, 0.010f);
    envelope.trigger();
    run (3);
    ASSERT_EQ (envelope.getOutput(), 0.8f);

    envelope.release();
    EXPECT_TRUE (envelope.isRelease());
    const auto outputs = run (12);

    for (int i = 0; i < 9; ++i)
    {
        const auto ramp = 1.0 - (i + 1) * 0.1;
        EXPECT_NEAR (outputs[(size_t) i], 0.8 * curve (ramp), 1.0e-5) << "sample " << i;
    }

    EXPECT_FALSE (envelope.isRelease());
    EXPECT_FALSE (envelope.isActive());
    EXPECT_EQ (outputs.back(), 0.0f);
}

TEST_F (EnvelopeFixture, SustainOneEndsTheDecayAtItsFirstSampleAndHoldsOne)
{
    // The decay has 1 - sustain = 0 to fall through, so its 0.5 s must not show in the output.
    envelope.setParameters (0.002f, 0.5f, 1.0f, 0.0f);
    envelope.trigger();
    const auto outputs = run (10);

    EXPECT_FLOAT_EQ (outputs[0], 0.5f);
    EXPECT_FLOAT_EQ (outputs[1], 1.0f);

    for (size_t i = 2; i < outputs.size(); ++i)
        EXPECT_EQ (outputs[i], 1.0f) << "sample " << i;
}

// Each zero-length stage costs one sample with the output unchanged.
TEST_F (EnvelopeFixture, ZeroTimesSkipStagesWithTheOutputUnchanged)
{
    envelope.setParameters (0.0f, 0.0f, 0.6f, 0.0f);
    envelope.trigger();
    EXPECT_EQ (run (3), (std::vector<float> { 0.0f, 0.0f, 0.6f }));

    envelope.release();
    EXPECT_EQ (run (3), (std::vector<float> { 0.6f, 0.0f, 0.0f }));
    EXPECT_FALSE (envelope.isActive());
}

TEST_F (EnvelopeFixture, RetriggerDuringReleaseCarriesOnFromTheRamp)
{
    envelope.setParameters (0.010f, 0.0f, 1.0f, 0.010f);
    envelope.trigger();
    run (15);
    envelope.release();
    const auto released = run (3);
    ASSERT_NEAR (released.back(), curve (0.7), 1.0e-5);

    envelope.trigger();
    EXPECT_TRUE (envelope.isActive());
    EXPECT_EQ (envelope.getOutput(), released.back()); // nothing jumps until the next sample

    const auto attack = run (3);
    // The release had brought the ramp to 0.7 and the output to about 0.428. The attack goes on
    // from the ramp, not from the output, so the next level is 0.7 + 0.1 = 0.8.
    EXPECT_NEAR (attack[0], 0.8, 1.0e-5);
    EXPECT_NEAR (attack[1], 0.9, 1.0e-5);
    EXPECT_NEAR (attack[2], 1.0, 1.0e-5);
}

TEST_F (EnvelopeFixture, TriggerOutsideReleaseStartsFromZero)
{
    envelope.setParameters (0.010f, 0.0f, 0.5f, 0.0f);
    envelope.trigger();
    run (20);
    ASSERT_EQ (envelope.getOutput(), 0.5f);

    envelope.trigger();
    EXPECT_EQ (envelope.getOutput(), 0.0f);
    EXPECT_NEAR (run (1).front(), 0.1, 1.0e-6);
}

TEST_F (EnvelopeFixture, AReleaseStepBelowZeroEndsIdleAtZero)
{
    envelope.setParameters (0.0f, 0.0f, 1.0f, 0.0025f); // steps of 0.4: 0.6, 0.2, then below 0
    envelope.trigger();
    run (3);
    envelope.release();
    const auto outputs = run (3);

    EXPECT_NEAR (outputs[0], curve (0.6), 1.0e-5);
    EXPECT_NEAR (outputs[1], curve (0.2), 1.0e-5);
    // The third step would put the ramp at -0.2; the stage ends instead, with exactly 0 and no NaN
    // from the curve.
    EXPECT_EQ (outputs[2], 0.0f);
    EXPECT_FALSE (envelope.isRelease());
    EXPECT_FALSE (envelope.isActive());
}

TEST_F (EnvelopeFixture, StopKeepsTheOutputUntilTheNextSample)
{
    envelope.setParameters (0.0f, 0.0f, 0.7f, 1.0f);
    envelope.trigger();
    run (3);
    // Unlike release, stop goes straight to idle in spite of the 1 s release time.
    envelope.stop();

    EXPECT_FALSE (envelope.isActive());
    EXPECT_EQ (envelope.getOutput(), 0.7f);
    EXPECT_EQ (run (1).front(), 0.0f);
}

TEST_F (EnvelopeFixture, ReleaseDoesNothingWhenIdle)
{
    envelope.setParameters (0.0f, 0.0f, 0.7f, 1.0f);
    envelope.release();
    EXPECT_FALSE (envelope.isRelease());
    EXPECT_EQ (run (2), (std::vector<float> { 0.0f, 0.0f }));
}

TEST_F (EnvelopeFixture, NewTimesApplyToTheStageInProgress)
{
    envelope.setParameters (0.010f, 0.0f, 1.0f, 0.0f);
    envelope.trigger();
    run (5);
    ASSERT_NEAR (envelope.getOutput(), 0.5, 1.0e-6);

    // Only the step changes, from 0.1 to 1 / (0.005 * 1000) = 0.2. The ramp keeps its 0.5, so the
    // next level is 0.7.
    envelope.setParameters (0.005f, 0.0f, 1.0f, 0.0f);
    EXPECT_NEAR (run (1).front(), 0.7, 1.0e-6);
}
} // namespace
