// The bundle's whole audio path, JUCE's hosting and VST 3 client included: no heap operation
// in any block, automation arriving with the blocks or not. Locks are not counted here: JUCE's
// client holds its callback lock around every block and its parameter classes take a listener
// lock for each change that arrives; process-block itself takes none (the in-process test).

#include "RealtimeGuard.h"

#include "support/HostedSession.h"
#include "support/HostedSettings.h"
#include "support/ParameterSweeps.h"

#include <optional>

namespace
{
using namespace parameter_sweeps;
using namespace realtime_guard;
using namespace signals;

struct HostedRealtimeCase
{
    const char* description;
    double sampleRate;
    int mainChannels, sideChainChannels;
    int maximumBlock;
    std::optional<Setting> automation; // drawn before every block; none: everything moving, unautomated
    int timesTheMaximum = 0;           // every block this many times the announced maximum; 0: up to the maximum
};

void PrintTo (const HostedRealtimeCase& c, std::ostream* os)
{
    *os << c.description;
}

class HostedProcessBlockRealtime : public ::testing::TestWithParam<HostedRealtimeCase> {};

TEST_P (HostedProcessBlockRealtime, NeverTouchesTheHeap)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.description);

    HostedSession session (c.sampleRate, c.maximumBlock);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (c.mainChannels, c.sideChainChannels, c.maximumBlock));
    hosted_settings::apply (session, hosted_settings::everythingMoving);

    const auto length = (int) c.sampleRate / 4;
    const auto main = noise (length, 2, 1.0f, 91);
    const auto sideChain = gatedNoise (length, (int) c.sampleRate / 100, 4, 1.5f, 92);
    juce::Random random (93);
    int blocks = 0;

    session.processBlock = [&] (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        Counts counts;
        {
            ScopedRealtimeCheck check;
            session.plugin->processBlock (buffer, midi);
            counts = check.counts();
        }

        EXPECT_EQ (counts.heapOperations, 0) << "block " << blocks << " of " << buffer.getNumSamples() << " samples";
        ++blocks;
    };

    session.process (main, &sideChain,
                     [&] (int) { return c.timesTheMaximum > 0 ? c.timesTheMaximum * c.maximumBlock : 1 + random.nextInt (c.maximumBlock); },
                     [&] (int, int)
                     {
                         if (c.automation.has_value())
                             setEveryParameter (*session.plugin, *c.automation, random);
                     });

    EXPECT_GT (blocks, 10);
}

INSTANTIATE_TEST_SUITE_P (
    Hosted,
    HostedProcessBlockRealtime,
    ::testing::Values (HostedRealtimeCase { "everything moving", 48000.0, 2, 2, 512, std::nullopt },
                       HostedRealtimeCase { "every parameter automated at random", 44100.0, 2, 4, 256, Setting::random },
                       HostedRealtimeCase { "random ends of every range, mono", 96000.0, 1, 1, 1024, Setting::randomExtreme },
                       HostedRealtimeCase { "no side chain", 22050.0, 2, 0, 64, Setting::random },
                       // Hosts that send more than they announced: JUCE's client takes such calls in slices.
                       HostedRealtimeCase { "blocks twice the announced maximum", 48000.0, 2, 2, 64, Setting::random, 2 },
                       HostedRealtimeCase { "blocks ten times the announced maximum", 44100.0, 2, 2, 64, std::nullopt, 10 }),
    [] (const ::testing::TestParamInfo<HostedRealtimeCase>& test) { return "Case" + std::to_string (test.index); });
} // namespace
