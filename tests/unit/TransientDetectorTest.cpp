/*
 * Tests the two halves of transient detection: detectorThreshold turns a decibel setting into a
 * linear threshold, and applyTriggerRule holds a sample against it. The rule's memory between
 * calls is a latch that the caller owns and passes by reference. Firing sets the latch and an
 * exact zero clears it, so results depend on the order of the samples.
 */
#include "engine/TransientDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
double toDecibels (double magnitude)
{
    return 20.0 * std::log10 (magnitude);
}

struct ThresholdCase
{
    float settingDb;
    // Level of the resulting threshold, which parts from the setting at the low end: -96 dB gives
    // about -30 dB, a higher threshold than -40 dB gives.
    double expectedDb;
    double toleranceDb;
};

class DetectorThresholdCurve : public ::testing::TestWithParam<ThresholdCase>
{
};

// The fast exponential follows 10^(dB/20) down to about -30 dB, bottoms out near -53 dB and rises again.
TEST_P (DetectorThresholdCurve, FollowsTheFastExponential)
{
    const auto& c = GetParam();
    EXPECT_NEAR (toDecibels (detectorThreshold (c.settingDb)), c.expectedDb, c.toleranceDb) << c.settingDb << " dB";
}

INSTANTIATE_TEST_SUITE_P (Settings,
                          DetectorThresholdCurve,
                          ::testing::Values (ThresholdCase { 0.0f, 0.0, 1.0e-9 },
                                             ThresholdCase { -20.0f, -20.0, 0.03 },
                                             ThresholdCase { -40.0f, -39.44, 0.05 },
                                             ThresholdCase { -53.0f, -45.88, 0.05 },
                                             ThresholdCase { -60.0f, -44.35, 0.05 },
                                             ThresholdCase { -80.0f, -35.66, 0.05 },
                                             ThresholdCase { -96.0f, -30.24, 0.05 }));

TEST (DetectorThreshold, RisesAgainBelowAboutMinus53Decibels)
{
    const auto lowest = detectorThreshold (-53.0f);
    EXPECT_LT (lowest, detectorThreshold (-50.0f));
    EXPECT_LT (lowest, detectorThreshold (-56.0f));

    // Each setting must give a higher threshold than the one 1 dB above it, starting with -54
    // against -53.
    for (auto db = -54.0f; db >= -96.0f; db -= 1.0f)
        EXPECT_GT (detectorThreshold (db), detectorThreshold (db + 1.0f)) << db << " dB";
}

TEST (TriggerRule, ASampleEqualToTheThresholdDoesNotFire)
{
    const auto threshold = detectorThreshold (0.0f);
    // Stops the test if the threshold is not exactly 1.0, since the samples below would then no
    // longer sit on it and one float past it.
    ASSERT_EQ (threshold, 1.0);

    for (auto sample : { 1.0f, -1.0f })
    {
        // A fresh latch for each sign, so that a result for one sample cannot hide the other's.
        auto latch = false;
        EXPECT_EQ (applyTriggerRule (sample, threshold, latch, true), DetectorEvent::none);
        EXPECT_FALSE (latch);
    }

    // One float further from zero than the threshold, the smallest step that has to fire.
    for (auto sample : { std::nextafter (1.0f, 2.0f), std::nextafter (-1.0f, -2.0f) })
    {
        auto latch = false;
        EXPECT_EQ (applyTriggerRule (sample, threshold, latch, true), DetectorEvent::fired);
        EXPECT_TRUE (latch);
    }
}

struct LatchStep
{
    float sample;
    DetectorEvent expected;
};

// Only an exact zero (either sign) re-arms: quiet, tiny and denormal samples do not.
TEST (TriggerRule, ALatchReArmsOnlyOnAnExactZero)
{
    // About 0.1, so 0.05 stays under it while 0.3 and the louder samples exceed it.
    const auto threshold = detectorThreshold (-20.0f);
    const std::vector<LatchStep> sequence {
        { 0.5f, DetectorEvent::fired },
        { 0.5f, DetectorEvent::none },
        { 0.001f, DetectorEvent::none },
        { 1.0e-30f, DetectorEvent::none },
        { std::numeric_limits<float>::denorm_min(), DetectorEvent::none },
        { -0.9f, DetectorEvent::none },
        { 0.0f, DetectorEvent::zero },
        { -0.9f, DetectorEvent::fired },
        { 0.7f, DetectorEvent::none },
        { -0.0f, DetectorEvent::zero },
        { 0.05f, DetectorEvent::none }, // below the threshold: armed but not fired
        { 0.3f, DetectorEvent::fired },
    };

    // Shared by the whole sequence, so each step depends on those before it: -0.9 gives none while
    // the latch is set, then fires once the zero has cleared it.
    auto latch = false;

    for (size_t i = 0; i < sequence.size(); ++i)
        EXPECT_EQ (applyTriggerRule (sequence[i].sample, threshold, latch, true), sequence[i].expected) << "sample " << i;
}

TEST (TriggerRule, ASourceThatMayNotFireLeavesItsLatchClear)
{
    auto latch = false;
    // 0.9 is far above the threshold, so the last argument alone holds it back.
    EXPECT_EQ (applyTriggerRule (0.9f, detectorThreshold (-20.0f), latch, false), DetectorEvent::none);
    EXPECT_FALSE (latch);

    // Same latch as before: had the blocked call set it, this one would return none.
    EXPECT_EQ (applyTriggerRule (0.9f, detectorThreshold (-20.0f), latch, true), DetectorEvent::fired);
}

TEST (TriggerRule, NaNNeitherFiresNorReArms)
{
    // Starts set, so that a re-arm would show up as a cleared latch.
    auto latch = true;
    EXPECT_EQ (applyTriggerRule (std::numeric_limits<float>::quiet_NaN(), 0.1, latch, true), DetectorEvent::none);
    EXPECT_TRUE (latch);
}
} // namespace
