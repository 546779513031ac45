// Buses that a host switches off. JUCE's VST 3 client lets a host switch off any bus, the
// main input included, even where the processor refuses the layout.

#include "support/HostedSession.h"
#include "support/HostedSettings.h"

namespace
{
using namespace hosted_settings;
using namespace signals;

constexpr double sampleRate = 48000.0;

struct BusCase
{
    int main, sideChain;
};

void PrintTo (const BusCase& c, std::ostream* os)
{
    *os << c.main << " main, " << c.sideChain << " side-chain channels";
}

class HostBuses : public ::testing::TestWithParam<BusCase> {};

// Nothing of the side chain, nor of the main input the host no longer sends, reaches the output.
TEST_P (HostBuses, MainInputSwitchedOffGivesSilenceUntilSwitchedOnAgain)
{
    const auto& c = GetParam();
    HostedSession session (sampleRate);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (c.main, c.sideChain, 512));
    apply (session, everythingMoving);

    const auto length = 9600;
    const auto main = noise (length, 2, 1.0f, 21);
    const auto sideChain = gatedNoise (length, 480, 4, 1.5f, 22);

    session.release();
    auto layout = session.plugin->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE (session.plugin->setBusesLayout (layout));
    session.prepare (512);

    const auto switchedOff = session.process (main, &sideChain, 512);
    ASSERT_EQ (switchedOff.getNumChannels(), c.main);

    for (int channel = 0; channel < c.main; ++channel)
        EXPECT_EQ (switchedOff.getMagnitude (channel, 0, length), 0.0f) << "channel " << channel;

    ASSERT_TRUE (session.reconfigure (c.main, c.sideChain, 512));
    const auto switchedOn = session.process (main, &sideChain, 512);
    const auto fault = firstFault (switchedOn, c.main, 0, length);
    EXPECT_FALSE (fault.has_value()) << *fault;
    EXPECT_GT (rms (switchedOn, 0, 0, length), 0.01);
}

INSTANTIATE_TEST_SUITE_P (Hosted,
                          HostBuses,
                          ::testing::Values (BusCase { 1, 0 }, BusCase { 1, 1 }, BusCase { 1, 2 }, BusCase { 1, 4 },
                                             BusCase { 2, 0 }, BusCase { 2, 1 }, BusCase { 2, 2 }, BusCase { 2, 4 }));
} // namespace
