// The bypass that JUCE's VST 3 client adds: the main input passes untouched while it is on,
// and it travels with the state the host saves.

#include "support/HostedSession.h"
#include "support/HostedSettings.h"
#include "support/PluginInterfaces.h"

namespace
{
using namespace hosted_settings;
using namespace signals;

constexpr double sampleRate = 48000.0;
constexpr int length = 9600;

const auto mainInput = noise (length, 2, 1.0f, 51);
const auto sideChainInput = gatedNoise (length, 480, 4, 1.5f, 52);

void setBypass (HostedSession& session, bool on)
{
    session.plugin->getBypassParameter()->setValueNotifyingHost (on ? 1.0f : 0.0f);
}

// The main output equals the main input, channel for channel and bit for bit.
bool passesTheInput (const juce::AudioBuffer<float>& output)
{
    for (int c = 0; c < output.getNumChannels(); ++c)
        if (std::memcmp (output.getReadPointer (c), mainInput.getReadPointer (c), sizeof (float) * (size_t) length) != 0)
            return false;

    return true;
}

struct BypassCase
{
    int main, sideChain;
};

void PrintTo (const BypassCase& c, std::ostream* os)
{
    *os << c.main << " main, " << c.sideChain << " side-chain channels";
}

class HostBypass : public ::testing::TestWithParam<BypassCase> {};

TEST_P (HostBypass, PassesTheMainInputUntouchedUntilSwitchedOff)
{
    const auto& c = GetParam();
    HostedSession session (sampleRate);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (c.main, c.sideChain, 512));
    apply (session, everythingMoving);

    EXPECT_FALSE (passesTheInput (session.process (mainInput, &sideChainInput, 512)));

    setBypass (session, true);
    EXPECT_TRUE (passesTheInput (session.process (mainInput, &sideChainInput, 512)));

    setBypass (session, false);
    const auto processed = session.process (mainInput, &sideChainInput, 512);
    EXPECT_FALSE (passesTheInput (processed));
    const auto fault = firstFault (processed, c.main, 0, length);
    EXPECT_FALSE (fault.has_value()) << *fault;
}

INSTANTIATE_TEST_SUITE_P (Hosted,
                          HostBypass,
                          ::testing::Values (BypassCase { 1, 0 }, BypassCase { 1, 2 }, BypassCase { 2, 0 }, BypassCase { 2, 1 },
                                             BypassCase { 2, 4 }));

// The bypass travels in the component's state, which a host saves with its project.
TEST (HostBypassState, RestoredInstanceIsBypassedAndSavesTheSameState)
{
    for (const auto bypassed : { true, false })
    {
        SCOPED_TRACE (bypassed ? "bypassed" : "processing");
        HostedSession source (sampleRate), target (sampleRate);
        ASSERT_TRUE (source.isLoaded() && target.isLoaded());
        ASSERT_TRUE (source.reconfigure (2, 2, 512));
        ASSERT_TRUE (target.reconfigure (2, 2, 512));

        apply (source, everythingMoving);
        setBypass (source, bypassed);
        source.process (mainInput, &sideChainInput, 512); // the host's edits reach the processor with a block

        const PluginInterfaces from (*source.plugin), to (*target.plugin);
        ASSERT_TRUE (from.isComplete() && to.isComplete());

        const auto saved = from.getState();
        ASSERT_GT (saved.getSize(), 0u);
        ASSERT_TRUE (to.setState (saved));

        EXPECT_EQ (passesTheInput (target.process (mainInput, &sideChainInput, 512)), bypassed);
        EXPECT_EQ (to.getState(), saved);
    }
}
} // namespace
