/*
 * Checks a feedback delay line on its own: how its circle is sized, how it reads between samples,
 * where its gain settles, and how it meets input or frequencies it cannot use. With polarity 0 or
 * 1 a call reads a delayed value, returns it added to or subtracted from the input, stores the
 * input plus the fed-back part at writeIndex and moves that index on. The fixture keeps the line
 * open to the tests, which set or read the index and cells between calls.
 */
#include "engine/CombDelayLine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// A prepared one-channel line, run the way the filter runs it.
struct CombUnderTest
{
    explicit CombUnderTest (double rate, int polarity = 0) : sampleRate (rate)
    {
        line.prepare (sampleRate, 1);
        line.setPolarity (polarity);
        // Must follow prepare, which sizes the buffer this pointer looks into. A test that
        // prepares the line again does not process it afterwards, as the pointer would first have
        // to be fetched anew.
        line.data = line.buffer.getWritePointer (0);
    }

    float process (float input, float frequency, float feedback)
    {
        return line.process (input, line.writeIndex, frequency, feedback, sampleRate);
    }

    double sampleRate;
    CombDelayLine line;
};

struct LengthCase
{
    double sampleRate;
    int length;
};

class CombLength : public ::testing::TestWithParam<LengthCase>
{
};
} // namespace

TEST_P (CombLength, PrepareSizesClearsAndRewinds)
{
    const auto [sampleRate, length] = GetParam();
    EXPECT_EQ (CombDelayLine::lengthForSampleRate (sampleRate), length);

    CombDelayLine line;
    line.prepare (sampleRate, 3);
    EXPECT_EQ (line.length, length);
    EXPECT_EQ (line.buffer.getNumChannels(), 3);
    EXPECT_EQ (line.buffer.getNumSamples(), length);
    EXPECT_EQ (line.writeIndex, 0);
}

// The lengths grow with the square of the rate, not with the rate: going from 48000 to 96000 Hz
// takes 115200 + 1 cells to 460800 + 1.
INSTANTIATE_TEST_SUITE_P (CommonRates,
                          CombLength,
                          ::testing::Values (LengthCase { 44100.0, 97241 },
                                             LengthCase { 48000.0, 115201 },
                                             LengthCase { 96000.0, 460801 },
                                             LengthCase { 192000.0, 1843201 }),
                          [] (const auto& testInfo) { return std::to_string (static_cast<int> (testInfo.param.sampleRate)) + "Hz"; });

TEST (CombDelayLine, APreparedLineIsSilentUntilTheDelayHasPassed)
{
    // 48 kHz at 480 Hz: a whole delay of 100 samples, so the read needs no interpolation.
    CombUnderTest comb (48000.0);
    // Whole eighths between -0.75 and 0.75, so a sum of two is exact in float and the test can ask
    // for equality. For n = 2 the value is (14 % 13 - 6) / 8 = -0.625.
    const auto input = [] (int n) { return static_cast<float> ((n * 7) % 13 - 6) / 8.0f; };

    for (int n = 0; n < 300; ++n)
    {
        // Feedback 0 still leaves one full-strength echo, because feedback scales only what is
        // written back. The line then holds plain input, so no input (n - 200) term appears later.
        const auto expected = n < 100 ? input (n) : input (n) + input (n - 100);
        ASSERT_EQ (comb.process (input (n), 480.0f, 0.0f), expected) << n;
    }
}

TEST (CombDelayLine, TwentyKilohertzAt44100HzDelaysBy2Point205Samples)
{
    CombUnderTest comb (44100.0);
    std::vector<float> echo;

    for (int n = 0; n < 12; ++n)
        echo.push_back (comb.process (n == 0 ? 1.0f : 0.0f, 20000.0f, 0.0f) - (n == 0 ? 1.0f : 0.0f));

    // The cubic reads the four cells around 2.205 samples back, so the echo spans samples 1 to 4.
    for (const auto n : { 0, 5, 6, 7, 8, 9, 10, 11 })
        EXPECT_EQ (echo[(size_t) n], 0.0f) << n;

    // Near 97 241 the float read position resolves 1/128 of a sample: t = 0.795 lands on 102/128.
    constexpr auto t = 102.0 / 128.0;
    // The weights stand in the order the impulse meets them: it is first the newest of the four
    // cells, then moves back one cell per sample. They are about -0.0645, 0.9094, 0.1715 and
    // -0.0164.
    const std::array<double, 4> catmullRom { 0.5 * (t * t * t - t * t),
                                             -1.5 * t * t * t + 2.0 * t * t + 0.5 * t,
                                             1.5 * t * t * t - 2.5 * t * t + 1.0,
                                             -0.5 * t * t * t + t * t - 0.5 * t };

    for (size_t tap = 0; tap < 4; ++tap)
        EXPECT_NEAR (echo[tap + 1], catmullRom[tap], 1e-6) << tap;

    // The cubic reproduces straight lines, so the echo's centre of gravity is the delay itself.
    auto moment = 0.0;
    auto sum = 0.0;

    for (size_t n = 0; n < echo.size(); ++n)
    {
        moment += static_cast<double> (n) * static_cast<double> (echo[n]);
        sum += static_cast<double> (echo[n]);
    }

    EXPECT_NEAR (sum, 1.0, 1e-6);
    // The float grid moves the delay from 2.205 to 3 - 0.796875 = 2.203125. That is 0.001875 off,
    // within the 1/256 that rounding to steps of 1/128 can cost.
    EXPECT_NEAR (moment / sum, 2.205, 1.0 / 256.0);
    EXPECT_NEAR (moment / sum, 3.0 - t, 1e-6);
}

TEST (CombDelayLine, SettlingValuesOfAConstantInputAtFeedback0Point99)
{
    for (const auto input : { 0.25f, -0.5f })
    {
        CombUnderTest combPlus (44100.0, 0);
        CombUnderTest combMinus (44100.0, 1);
        auto plus = 0.0f;
        auto minus = 0.0f;

        // At 4410 Hz the delay is 10 samples: 3000 round trips settle to well within float precision.
        for (int n = 0; n < 30000; ++n)
        {
            plus = combPlus.process (input, 4410.0f, 0.99f);
            minus = combMinus.process (input, 4410.0f, 0.99f);
        }

        // Once settled, the stored value w obeys w = x + 0.99 w, so w = 100 x and the output x + w
        // is 101 x: 25.25 for an input of 0.25.
        EXPECT_NEAR (plus, 101.0f * input, 1e-4f * 101.0f * std::abs (input));
        // Here w = x - 0.99 w gives w = x / 1.99, and the output x - w is about 0.4975 x.
        EXPECT_NEAR (minus, input * (1.0f - 1.0f / 1.99f), 1e-5f);
    }
}

TEST (CombDelayLine, AnotherPolarityMutesWithoutWritingOrAdvancing)
{
    CombUnderTest comb (44100.0, 2);

    for (int n = 0; n < 10; ++n)
        EXPECT_EQ (comb.process (0.5f, 1000.0f, 0.5f), 0.0f);

    EXPECT_EQ (comb.line.writeIndex, 0);
    EXPECT_EQ (comb.line.buffer.getMagnitude (0, 0, comb.line.length), 0.0f);
}

TEST (CombDelayLine, TheWriteIndexWrapsAtTheEndOfTheCircle)
{
    CombUnderTest comb (44100.0);
    comb.line.writeIndex = comb.line.length - 1;

    comb.process (0.75f, 1000.0f, 0.0f);
    EXPECT_EQ (comb.line.writeIndex, 0);
    EXPECT_EQ (comb.line.buffer.getSample (0, comb.line.length - 1), 0.75f);
}

TEST (CombDelayLine, PrepareAgainClearsTheContentsAndRewinds)
{
    CombUnderTest comb (44100.0);

    for (int n = 0; n < 500; ++n)
        comb.process (0.5f, 1000.0f, 0.9f);

    comb.line.prepare (44100.0, 1);
    EXPECT_EQ (comb.line.writeIndex, 0);
    EXPECT_EQ (comb.line.buffer.getMagnitude (0, 0, comb.line.length), 0.0f);

    comb.line.prepare (48000.0, 2);
    EXPECT_EQ (comb.line.length, 115201);
    EXPECT_EQ (comb.line.buffer.getMagnitude (0, 0, comb.line.length), 0.0f);
    EXPECT_EQ (comb.line.buffer.getMagnitude (1, 0, comb.line.length), 0.0f);
}

TEST (CombDelayLine, ANonFiniteInputIsNotWrittenIntoTheLine)
{
    for (const auto polarity : { 0, 1 })
    {
        for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
        {
            CombUnderTest comb (44100.0, polarity);

            for (int n = 0; n < 100; ++n)
                comb.process (0.25f, 2000.0f, 0.99f);

            EXPECT_FALSE (std::isfinite (comb.process (bad, 2000.0f, 0.99f)));
            // The output carries the bad value, but its cell gets 0. At 2000 Hz the delay is 22.05
            // samples, so a NaN stored here would soon be read back and stay in the loop through
            // the feedback.
            EXPECT_EQ (comb.line.buffer.getSample (0, comb.line.writeIndex - 1), 0.0f);

            for (int n = 0; n < 2000; ++n)
                ASSERT_TRUE (std::isfinite (comb.process (0.25f, 2000.0f, 0.99f))) << n;
        }
    }
}

// A frequency that is not a number, or one so low that its delay is longer than the circle,
// has no place to read: nothing comes back, the input passes and is written, and the line
// carries on from there.
TEST (CombDelayLine, ADelayWithNoPlaceOnTheCircleReadsNothing)
{
    for (const auto polarity : { 0, 1 })
    {
        // Infinity times 0 is a second NaN. At 0.1 Hz the delay is 441000 samples against a circle
        // of 97241; at 1.0e-30 Hz it is about 4.4e34, and converting that to an int index
        // unchecked would be undefined.
        for (const auto frequency : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() * 0.0f, 0.1f, 1.0e-30f })
        {
            CombUnderTest comb (44100.0, polarity);

            for (int n = 0; n < 100; ++n)
                comb.process (0.25f, 2000.0f, 0.99f);

            const auto written = comb.line.writeIndex;
            EXPECT_EQ (comb.process (0.5f, frequency, 0.99f), 0.5f) << frequency;
            // With nothing read there is nothing to feed back, so the cell holds exactly the input
            // despite the feedback of 0.99.
            EXPECT_EQ (comb.line.buffer.getSample (0, written), 0.5f) << frequency;
            EXPECT_EQ (comb.line.writeIndex, written + 1) << frequency;

            for (int n = 0; n < 2000; ++n)
                ASSERT_TRUE (std::isfinite (comb.process (0.25f, 2000.0f, 0.99f))) << n;
        }
    }
}
