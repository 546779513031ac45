// Automation as hosts send it: every parameter moving at once, every 32 samples, and every
// parameter held at the ends of its range, with a gated side chain that keeps firing the
// detector so that every modulation source runs.

#include "support/HostSettings.h"
#include "support/HostedSession.h"
#include "support/ParameterSweeps.h"

namespace
{
using namespace host_settings;
using namespace parameter_sweeps;
using namespace signals;

// This is also the block length: the session is prepared for it and every block asks for it, so
// one callback per block moves the parameters every 32 samples.
constexpr int automationInterval = 32;

struct AutomationCase
{
    double sampleRate;
    int main, sideChain;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the case.
void PrintTo (const AutomationCase& c, std::ostream* os)
{
    *os << c.sampleRate << " Hz, " << c.main << " main, " << c.sideChain << " side-chain channels";
}

class HostAutomation : public ::testing::TestWithParam<AutomationCase> {};

TEST_P (HostAutomation, EveryParameterAtRandomEvery32SamplesStaysFiniteAndBounded)
{
    const auto& c = GetParam();
    HostedSession session (c.sampleRate, automationInterval);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (c.main, c.sideChain, automationInterval));

    // One second of audio at any rate; at 48000 Hz that is 1500 blocks, each with its own set of
    // random values.
    const auto length = (int) c.sampleRate;
    const auto main = noise (length, 2, 1.0f, 31);
    // The gate length follows the sample rate, so it lasts 20 ms everywhere: 441 samples at 22050
    // Hz, 960 at 48000 Hz. Four channels are enough for the widest side chain among the cases.
    const auto sideChain = gatedNoise (length, (int) c.sampleRate / 50, 4, 1.5f, 32);
    // One generator serves all callbacks by reference, so each block draws new values, while the
    // fixed seed makes a failing run repeatable.
    juce::Random random (33);

    const auto output = session.process (main, &sideChain, [] (int) { return automationInterval; },
                                         [&] (int, int) { setEveryParameter (*session.plugin, Setting::random, random); });

    const auto fault = firstFault (output, c.main, 0, length);
    // The message is evaluated only when the expectation fails, which is just when fault holds a
    // value, so dereferencing it here is sound.
    EXPECT_FALSE (fault.has_value()) << *fault;
}

// The cases mix mono and stereo mains with side chains of one, two and four channels across the
// rates, without trying every combination.
INSTANTIATE_TEST_SUITE_P (Hosted,
                          HostAutomation,
                          ::testing::Values (AutomationCase { 22050.0, 2, 2 },
                                             AutomationCase { 44100.0, 1, 1 },
                                             AutomationCase { 48000.0, 2, 4 },
                                             AutomationCase { 96000.0, 2, 2 },
                                             AutomationCase { 192000.0, 1, 2 }));

struct BoundsCase
{
    Setting setting;
    double sampleRate;
};

void PrintTo (const BoundsCase& c, std::ostream* os)
{
    *os << describe (c.setting) << ", " << c.sampleRate << " Hz";
}

class HostBounds : public ::testing::TestWithParam<BoundsCase> {};

// Hundreds of blocks with every parameter at an end of its range; the random ends are drawn
// afresh for every block.
TEST_P (HostBounds, EveryParameterAtTheEndsOfItsRangeStaysFiniteAndBounded)
{
    const auto& c = GetParam();
    SCOPED_TRACE (describe (c.setting));
    HostedSession session (c.sampleRate, automationInterval);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, automationInterval));

    // The number of blocks is fixed, not the time: 12800 samples last about 267 ms at 48000 Hz but
    // only 67 ms at 192000 Hz.
    const auto length = 400 * automationInterval;
    const auto main = noise (length, 2, 1.0f, 41);
    // The gate length is 10 ms here, half that of the automation test, so that it still fits
    // several times into the shorter run.
    const auto sideChain = gatedNoise (length, (int) c.sampleRate / 100, 2, 1.5f, 42);
    juce::Random random (43);

    // Set before processing starts, so the first block already runs at the ends of the ranges. For
    // minimum and maximum this one call holds for the whole run.
    setEveryParameter (*session.plugin, c.setting, random);
    const auto output = session.process (main, &sideChain, [] (int) { return automationInterval; },
                                         [&] (int, int)
                                         {
                                             // Only the random ends change from block to block;
                                             // setting a fixed end again would give the same
                                             // values.
                                             if (c.setting == Setting::randomExtreme)
                                                 setEveryParameter (*session.plugin, c.setting, random);
                                         });

    const auto fault = firstFault (output, 2, 0, length);
    EXPECT_FALSE (fault.has_value()) << *fault;
}

// Crosses three settings with every entry of sampleRates. Setting::random is left out, as the
// automation test above covers it.
std::vector<BoundsCase> boundsCases()
{
    std::vector<BoundsCase> cases;

    for (const auto setting : { Setting::minimum, Setting::maximum, Setting::randomExtreme })
        for (const auto sampleRate : sampleRates)
            cases.push_back ({ setting, sampleRate });

    return cases;
}

// The names are picked by the numeric value of the setting, so their order must follow the enum's
// declaration. "Random" holds its place although boundsCases produces no such case. Setting and
// rate together must give a unique name, which GoogleTest requires within a suite.
std::string boundsCaseName (const ::testing::TestParamInfo<BoundsCase>& test)
{
    const char* names[] { "Minimum", "Maximum", "Random", "RandomExtremes" };
    return std::string (names[(int) test.param.setting]) + "_" + rateName (test.param.sampleRate);
}

INSTANTIATE_TEST_SUITE_P (Hosted, HostBounds, ::testing::ValuesIn (boundsCases()), boundsCaseName);
} // namespace
