// Every sample rate and block size a host may pick, each with both main layouts and every
// side-chain width, the one instance deactivated, re-laid-out and activated between them
// as a host does when the user changes the project's settings.

#include "support/HostSettings.h"
#include "support/HostedSession.h"
#include "support/ParameterSweeps.h"

namespace
{
using namespace host_settings;
using namespace signals;

struct Layout
{
    int main, sideChain; // 0 side-chain channels: the host has switched the bus off
};

const Layout layouts[] { { 1, 0 }, { 1, 1 }, { 1, 2 }, { 1, 4 }, { 2, 0 }, { 2, 1 }, { 2, 2 }, { 2, 4 } };

// A tenth of a second, and at least three blocks.
int lengthFor (double sampleRate, int blockSize)
{
    return juce::jmax ((int) (sampleRate / 10.0), 3 * blockSize);
}

class HostSampleRates : public ::testing::TestWithParam<std::tuple<double, int>> {};

TEST_P (HostSampleRates, EveryLayoutStaysFiniteAndBoundedUnderRandomSettings)
{
    const auto [sampleRate, blockSize] = GetParam();
    HostedSession session (sampleRate, blockSize);
    ASSERT_TRUE (session.isLoaded());

    juce::Random random ((juce::int64) sampleRate * 7919 + blockSize);
    const auto length = lengthFor (sampleRate, blockSize);
    const auto main = noise (length, 2, 1.0f, random.nextInt64());
    const auto sideChain = gatedNoise (length, (int) (sampleRate / 100.0), 4, 1.5f, random.nextInt64());

    for (const auto& layout : layouts)
    {
        SCOPED_TRACE (testing::Message() << layout.main << " main channels, " << layout.sideChain << " side-chain channels");
        ASSERT_TRUE (session.reconfigure (layout.main, layout.sideChain, blockSize));
        ASSERT_EQ (session.mainChannels(), layout.main);
        ASSERT_EQ (session.sideChainChannels(), layout.sideChain);

        parameter_sweeps::setEveryParameter (*session.plugin, parameter_sweeps::Setting::random, random);
        const auto output = session.process (main, &sideChain, blockSize);

        const auto fault = firstFault (output, layout.main, 0, length);
        EXPECT_FALSE (fault.has_value()) << *fault;
    }
}

std::string caseName (const ::testing::TestParamInfo<std::tuple<double, int>>& test)
{
    return rateName (std::get<0> (test.param)) + "_" + std::to_string (std::get<1> (test.param)) + "Samples";
}

INSTANTIATE_TEST_SUITE_P (Hosted,
                          HostSampleRates,
                          ::testing::Combine (::testing::ValuesIn (sampleRates), ::testing::ValuesIn (blockSizes)),
                          caseName);
} // namespace
