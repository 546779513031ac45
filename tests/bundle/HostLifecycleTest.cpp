// Deactivation and activation as hosts do them, at every sample rate: release then prepare
// again, and a second activation that no deactivation precedes.

#include "support/HostSettings.h"
#include "support/HostedSession.h"
#include "support/HostedSettings.h"
#include "support/PluginInterfaces.h"

namespace
{
using namespace host_settings;
using namespace hosted_settings;
using namespace signals;

// Only the combs, which re-activation empties; no state-variable filter keeps ringing.
const hosted_settings::Setting combSettings[] {
    { "4", "Comb +" }, { "5", "700" }, { "6", "0.97" }, { "8", "1" }, { "9", "Comb -" }, { "10", "2500" }, { "11", "0.9" },
};

void expectSoundAndBounded (const juce::AudioBuffer<float>& output, const char* stage)
{
    const auto fault = firstFault (output, output.getNumChannels(), 0, output.getNumSamples());
    EXPECT_FALSE (fault.has_value()) << stage << ": " << *fault;
    EXPECT_GT (rms (output, 0, 0, output.getNumSamples()), 1.0e-3) << stage;
}

class HostLifecycle : public ::testing::TestWithParam<double> {};

TEST_P (HostLifecycle, ReleaseThenPrepareAgainKeepsProcessing)
{
    const auto sampleRate = GetParam();
    HostedSession session (sampleRate);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, 512));
    apply (session, everythingMoving);

    const auto length = (int) sampleRate / 20;
    const auto main = noise (length, 2, 1.0f);
    const auto sideChain = gatedNoise (length, (int) sampleRate / 100);

    expectSoundAndBounded (session.process (main, &sideChain, 512), "first activation");

    session.release();
    session.prepare (512);
    expectSoundAndBounded (session.process (main, &sideChain, 512), "same block size again");

    session.release();
    session.prepare (4096);
    expectSoundAndBounded (session.process (main, &sideChain, 4096), "larger blocks");

    session.release();
    session.prepare (64);
    expectSoundAndBounded (session.process (main, &sideChain, 64), "smaller blocks");
}

// A host that activates twice makes JUCE's VST 3 client prepare the processor again without
// releasing it first. The combs start empty again, as after a first activation.
TEST_P (HostLifecycle, SecondActivationWithoutDeactivationEmptiesTheCombs)
{
    const auto sampleRate = GetParam();
    const auto length = (int) sampleRate / 20;
    const auto main = noise (length, 2, 1.0f, 3);

    const auto renderAfterSecondActivation = [&] (const juce::AudioBuffer<float>& before)
    {
        HostedSession session (sampleRate);
        EXPECT_TRUE (session.isLoaded());
        EXPECT_TRUE (session.reconfigure (2, 0, 512));
        apply (session, combSettings);
        session.process (before, nullptr, 512);

        PluginInterfaces interfaces (*session.plugin);
        EXPECT_TRUE (interfaces.isComplete());
        EXPECT_EQ (interfaces.component->setActive (true), Steinberg::kResultOk);

        return session.process (main, nullptr, 512);
    };

    const auto afterSound = renderAfterSecondActivation (noise (length, 2, 1.0f, 4));
    const auto afterSilence = renderAfterSecondActivation (constant (0.0f, length));

    expectSoundAndBounded (afterSound, "after the second activation");
    EXPECT_TRUE (identical (afterSound, afterSilence));
}

std::string caseName (const ::testing::TestParamInfo<double>& test)
{
    return rateName (test.param);
}

INSTANTIATE_TEST_SUITE_P (Hosted, HostLifecycle, ::testing::ValuesIn (sampleRates), caseName);
} // namespace
