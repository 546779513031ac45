// Tempos as hosts report them, block by block: the ordinary ones, none, and what only a
// misbehaving host sends, at every sample rate, with the LFO and the stepper synchronised.

#include "support/HostSettings.h"
#include "support/HostedSession.h"
#include "support/HostedSettings.h"

#include <limits>

namespace
{
using namespace host_settings;
using namespace hosted_settings;
using namespace signals;

// A transport whose tempo the test changes between blocks; empty means no tempo at all.
class ChangingTempoPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);

        if (bpm.has_value())
            info.setBpm (*bpm);

        return info;
    }

    std::optional<double> bpm;
};

const std::optional<double> tempos[] {
    120.0, 0.0, std::nullopt, 20.0, 300.0, 999.0, 5000.0, -120.0, std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(), 1.0e-3, 120.0,
};

// The synchronised glides at their shortest, the stepper at its fastest note value.
const Setting shortGlides[] {
    { "32", "100" }, { "33", "0.01" }, { "63", "Sine" }, { "64", "0.01" }, { "65", "100" }, { "68", "1" },
};

class HostedTempo : public ::testing::TestWithParam<double> {};

TEST_P (HostedTempo, EveryTempoAHostMaySendStaysFiniteAndBounded)
{
    const auto sampleRate = GetParam();
    HostedSession session (sampleRate);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, 512));
    apply (session, everythingMoving);
    apply (session, shortGlides);

    ChangingTempoPlayHead playHead;
    session.plugin->setPlayHead (&playHead);

    const auto segment = (int) sampleRate / 20;
    const auto length = segment * (int) std::size (tempos);
    const auto main = noise (length, 2, 1.0f, 101);
    const auto sideChain = gatedNoise (length, (int) sampleRate / 100, 2, 1.5f, 102);

    const auto output = session.process (main, &sideChain, [] (int) { return 512; },
                                         [&] (int start, int) { playHead.bpm = tempos[(size_t) (start / segment)]; });

    session.plugin->setPlayHead (&session.playHead);

    for (size_t i = 0; i < std::size (tempos); ++i)
    {
        const auto fault = firstFault (output, 2, (int) i * segment, segment);
        EXPECT_FALSE (fault.has_value()) << "at " << (tempos[i] ? juce::String (*tempos[i]) : "no tempo") << ": " << *fault;
    }
}

std::string caseName (const ::testing::TestParamInfo<double>& test)
{
    return rateName (test.param);
}

INSTANTIATE_TEST_SUITE_P (Hosted, HostedTempo, ::testing::ValuesIn (sampleRates), caseName);
} // namespace
