// Blocks of the sizes hosts really send: empty ones, ragged ones below the announced maximum,
// and ones longer than the processor was prepared for. None of them changes what is heard.

#include "support/HostedSession.h"
#include "support/HostedSettings.h"
#include "support/PluginInterfaces.h"

namespace
{
using namespace hosted_settings;
using namespace signals;

constexpr double sampleRate = 48000.0;
constexpr int maximumBlock = 512;
constexpr int length = 24000;

class HostBlockSizes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        reference = render ([] (int) { return maximumBlock; });
    }

    // The output for the given block sizes, with every source moving and the side chain gated.
    juce::AudioBuffer<float> render (const HostedSession::BlockSizes& blockSizes,
                                     const std::function<void (HostedSession&)>& afterPrepare = {})
    {
        HostedSession session (sampleRate, maximumBlock);
        EXPECT_TRUE (session.isLoaded());

        if (! session.isLoaded() || ! session.reconfigure (2, 2, maximumBlock))
            return {};

        apply (session, everythingMoving);

        if (afterPrepare)
            afterPrepare (session);

        return session.process (main, &sideChain, blockSizes);
    }

    const juce::AudioBuffer<float> main = noise (length, 2, 0.8f, 11);
    const juce::AudioBuffer<float> sideChain = gatedNoise (length, 480, 2, 1.5f, 12);
    juce::AudioBuffer<float> reference;
};

TEST_F (HostBlockSizes, EmptyBlocksBetweenBlocksChangeNothing)
{
    HostedSession session (sampleRate, maximumBlock);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, maximumBlock));
    apply (session, everythingMoving);

    juce::AudioBuffer<float> empty (4, 0);
    juce::MidiBuffer midi;
    const auto output = session.process (main, &sideChain, [] (int) { return maximumBlock; },
                                         [&] (int, int) { session.plugin->processBlock (empty, midi); });

    const auto fault = firstFault (reference, 2, 0, length);
    ASSERT_FALSE (fault.has_value()) << *fault;
    EXPECT_TRUE (identical (output, reference));
}

TEST_F (HostBlockSizes, RaggedBlocksUpToTheMaximumSoundLikeFullOnes)
{
    juce::Random random (5);
    const auto output = render ([&random] (int) { return 1 + random.nextInt (maximumBlock); });
    EXPECT_TRUE (identical (output, reference));
}

// A host that announces a larger block in a new processing setup but never re-activates:
// JUCE's client takes the new size, while the processor stays prepared for the old one.
TEST_F (HostBlockSizes, BlocksTwiceThePreparedMaximumSoundLikeFullOnes)
{
    const auto output = render ([] (int) { return 2 * maximumBlock; },
                               [] (HostedSession& session)
                               {
                                   PluginInterfaces interfaces (*session.plugin);
                                   ASSERT_TRUE (interfaces.isComplete());

                                   Steinberg::Vst::ProcessSetup setup { Steinberg::Vst::kRealtime, Steinberg::Vst::kSample32,
                                                                        2 * maximumBlock, sampleRate };
                                   ASSERT_EQ (interfaces.processor->setupProcessing (setup), Steinberg::kResultTrue);
                                   session.maximumBlock = 2 * maximumBlock;
                               });

    EXPECT_TRUE (identical (output, reference));
}
} // namespace

namespace
{
// A host that sends more samples in one call than it announced, with no new processing setup:
// the call sounds as the same audio in calls of the announced size.
class HostBlocksBeyondTheMaximum : public HostBlockSizes,
                                   public ::testing::WithParamInterface<int>
{
};

TEST_P (HostBlocksBeyondTheMaximum, SoundLikeAnnouncedSizeBlocks)
{
    const auto blockSize = GetParam() * maximumBlock;
    const auto output = render ([blockSize] (int) { return blockSize; });

    const auto fault = firstFault (output, 2, 0, length);
    ASSERT_FALSE (fault.has_value()) << *fault;
    EXPECT_TRUE (identical (output, reference));
}

INSTANTIATE_TEST_SUITE_P (Hosted, HostBlocksBeyondTheMaximum, ::testing::Values (2, 10),
                          [] (const ::testing::TestParamInfo<int>& test) { return std::to_string (test.param) + "TimesTheMaximum"; });
} // namespace
