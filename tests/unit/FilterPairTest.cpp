/*
 * Runs a stereo filter call beside two one-channel calls on the same random input and settings,
 * and compares results bit for bit. The one-channel calls get the full set of quantities and the
 * pair call gets the plan's own set, so one comparison covers both. Three separate sets of filter
 * state start out equal and must stay equal after every sample; the comb buffers are compared once
 * at the end. A second test checks directly what planFilter makes of the switch and the type.
 */
#include "engine/FilterKernel.h"

#include "core/ChoiceLists.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// The stereo path must give each channel exactly what the one-channel kernel gives it, and a
// filter's own set of quantities must sound exactly as the full set does.

namespace
{
// Compares bits because == would call two equal NaNs different and would let +0 and -0 pass as the
// same.
bool sameBits (float a, float b) { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); }
bool sameBits (double a, double b) { return std::bit_cast<std::uint64_t> (a) == std::bit_cast<std::uint64_t> (b); }

constexpr double sampleRate = 48000.0;

// Records and comb lines for both channels, laid out as the processor keeps them.
struct StereoFilter
{
    StereoFilter()
    {
        for (auto& line : combs)
            line.prepare (sampleRate, 2);
    }

    // The empty braces start the records from the same values in every instance; without that the
    // bit comparison would mean nothing.
    std::array<FilterStageState, 2> first {}, second {};
    std::array<CombDelayLine, 2> combs;
};

// Moving settings, so that every sample has quantities of its own.
struct Settings
{
    float cutoff, q, gainDb, feedback;
};

// A braced list is evaluated from left to right, so the draws come in a fixed order. The feedback
// climbs from 0 to 0.9801 over 100 samples and then drops back to 0: sample 50 gets 0.495.
Settings settingsAt (int n, juce::Random& random)
{
    return { 30.0f + 19000.0f * random.nextFloat(),
             1.0f + 99.0f * random.nextFloat(),
             -24.0f + 48.0f * random.nextFloat(),
             (n % 100) * 0.0099f };
}

struct PairCase
{
    bool power;
    // A plain int, so that it can also hold -1 and 14, which planFilter resolves to passThrough.
    int type;
};

std::vector<PairCase> everyType()
{
    // These three must leave the filter out: a valid type with the switch off, and one type on
    // either side of the range 0 to 13. With the loop below that makes 17 cases.
    std::vector<PairCase> cases { { false, (int) FilterType::lowPass24 }, { true, -1 }, { true, 14 } };

    for (int type = 0; type < 14; ++type)
        cases.push_back ({ true, type });

    return cases;
}

class FilterPair : public ::testing::TestWithParam<PairCase>
{
};
} // namespace

TEST_P (FilterPair, EachChannelGetsTheBitsOfTheOneChannelKernel)
{
    const auto [power, type] = GetParam();
    const auto plan = planFilter (power, type);
    juce::Random random (7);

    // Channel 0 of left and channel 1 of right are the references; their other halves stay unused.
    StereoFilter pair, left, right;
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();

    for (int n = 0; n < 3000; ++n)
    {
        const auto settings = settingsAt (n, random);
        const auto full = computeFilterQuantities (filter1Constants, settings.cutoff, settings.q, settings.gainDb, settings.feedback, sampleRate);
        const auto own = computeFilterQuantities (plan, filter1Constants, settings.cutoff, settings.q, settings.gainDb, settings.feedback, sampleRate);

        // Loud enough to clip the comb's feedback, and now and then a sample that is not finite
        // on one channel only: its recovery must not touch the other.
        auto inLeft = 4.0f * (random.nextFloat() - 0.5f);
        auto inRight = 4.0f * (random.nextFloat() - 0.5f);

        // The values are replaced after the draws, so the random sequence of the later samples
        // does not shift.
        if (n == 1000)
            inLeft = nan;

        if (n == 2000)
            inRight = inf;

        const auto expectedLeft = processFilterSample (inLeft, power, type, full, left.first[0], left.second[0], left.combs[0], 0);
        const auto expectedRight = processFilterSample (inRight, power, type, full, right.first[1], right.second[1], right.combs[1], 1);

        auto outLeft = inLeft;
        auto outRight = inRight;
        // The pair call works in place: outLeft and outRight go in as input and come back as
        // output.
        processFilterPair (plan, outLeft, outRight, own, { pair.first, pair.second, pair.combs });

        ASSERT_TRUE (sameBits (outLeft, expectedLeft)) << "sample " << n << ": " << outLeft << " instead of " << expectedLeft;
        ASSERT_TRUE (sameBits (outRight, expectedRight)) << "sample " << n << ": " << outRight << " instead of " << expectedRight;

        // State is compared as well as output, since a wrong record might only be heard samples
        // later.
        for (size_t channel = 0; channel < 2; ++channel)
        {
            const auto& one = channel == 0 ? left : right;
            ASSERT_TRUE (sameBits (pair.first[channel].ic1eq, one.first[channel].ic1eq)) << "sample " << n;
            ASSERT_TRUE (sameBits (pair.first[channel].ic2eq, one.first[channel].ic2eq)) << "sample " << n;
            ASSERT_TRUE (sameBits (pair.second[channel].ic1eq, one.second[channel].ic1eq)) << "sample " << n;
            ASSERT_TRUE (sameBits (pair.second[channel].ic2eq, one.second[channel].ic2eq)) << "sample " << n;
            ASSERT_TRUE (sameBits (pair.first[channel].A, one.first[channel].A)) << "sample " << n;
            ASSERT_TRUE (sameBits (pair.first[channel].sqrtA, one.first[channel].sqrtA)) << "sample " << n;
        }
    }

    for (size_t channel = 0; channel < 2; ++channel)
    {
        const auto& one = channel == 0 ? left : right;

        for (int i = 0; i < pair.combs[channel].length; ++i)
            ASSERT_TRUE (sameBits (pair.combs[channel].buffer.getSample ((int) channel, i), one.combs[channel].buffer.getSample ((int) channel, i)));

        // Equal contents are not enough: with another write index the next sample would land in a
        // different place.
        EXPECT_EQ (pair.combs[channel].writeIndex, one.combs[channel].writeIndex);
    }
}

// GoogleTest allows only letters, digits and underscores here, so -1 is spelled out as
// "on_typeMinus1". The on/off prefix keeps lowPass24, which occurs with both switch settings, from
// giving the same name twice.
INSTANTIATE_TEST_SUITE_P (EveryType, FilterPair, ::testing::ValuesIn (everyType()), [] (const auto& testCase)
{
    const auto& c = testCase.param;
    return std::string (c.power ? "on" : "off") + "_type" + (c.type < 0 ? "Minus1" : std::to_string (c.type));
});

TEST (FilterPlan, ResolvesSwitchAndType)
{
    // The switch wins over the type: a valid type still gives passThrough when the power is off.
    EXPECT_EQ (planFilter (false, (int) FilterType::lowPass12).kind, FilterPlan::Kind::passThrough);
    EXPECT_EQ (planFilter (true, -1).kind, FilterPlan::Kind::passThrough);
    EXPECT_EQ (planFilter (true, 14).kind, FilterPlan::Kind::passThrough);
    EXPECT_EQ (planFilter (true, (int) FilterType::combMinus).kind, FilterPlan::Kind::comb);
    EXPECT_FALSE (planFilter (true, (int) FilterType::combPlus).readsQ());

    const auto lowPass24 = planFilter (true, (int) FilterType::lowPass24);
    EXPECT_EQ (lowPass24.kind, FilterPlan::Kind::stateVariable);
    EXPECT_TRUE (lowPass24.secondStage);
    EXPECT_FALSE (lowPass24.reads.gain);

    // The shelf needs the gain but only one stage, the reverse of lowPass24 above.
    const auto lowShelf = planFilter (true, (int) FilterType::lowShelf12);
    EXPECT_TRUE (lowShelf.storesGain);
    EXPECT_TRUE (lowShelf.reads.gain);
    EXPECT_FALSE (lowShelf.secondStage);
}
