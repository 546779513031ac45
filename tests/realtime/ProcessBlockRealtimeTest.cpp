// Process-block on the audio thread: no heap operation and no lock in any call, whatever the
// layout, the rate, the block sizes and the settings.

#include "RealtimeGuard.h"

#include "host/BlockLoop.h"
#include "support/ParameterSweeps.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <mutex>
#include <optional>
#include <vector>

namespace
{
using namespace parameter_sweeps;
using namespace realtime_guard;
using namespace signals;

// Without a working guard every test below would pass; it must see what it is there to see.
TEST (RealtimeGuard, SeesHeapOperationsAndLocks)
{
    std::mutex mutex;
    juce::CriticalSection criticalSection;
    // The check lives in the outer scope and the inner one closes first, so the vector's release
    // has been counted by the time the counts are read.
    ScopedRealtimeCheck check;

    {
        std::vector<int> numbers (100);
        const std::lock_guard<std::mutex> lock (mutex);
        const juce::ScopedLock scopedLock (criticalSection);
        numbers[0] = 1;
    }

    // A lower bound, because a standard library may allocate more for its own bookkeeping; the
    // locks below are exactly one mutex and one critical section.
    EXPECT_GE (check.counts().heapOperations, 2); // new and delete
    EXPECT_EQ (check.counts().locks, 2);
}

// One layout, rate and way of drawing settings. A case that redraws every block must also name a
// setting, since the block callback dereferences it without checking.
struct RealtimeCase
{
    const char* description;
    double sampleRate;
    int mainChannels, sideChainChannels;
    int maximumBlock;
    int largestBlock;   // blocks are drawn at random from 0 up to this, which may pass the maximum
    std::optional<Setting> setting; // none: the factory defaults
    bool redrawEveryBlock;
};

// GoogleTest finds this by argument-dependent lookup and prints the description in place of the
// raw bytes of the case.
void PrintTo (const RealtimeCase& c, std::ostream* os)
{
    *os << c.description;
}

class ProcessBlockRealtime : public ::testing::TestWithParam<RealtimeCase> {};

TEST_P (ProcessBlockRealtime, NeitherAllocatesNorLocks)
{
    const auto& c = GetParam();
    SCOPED_TRACE (c.description);

    ProcessorHarness harness (c.sampleRate, c.mainChannels, c.sideChainChannels, c.maximumBlock);
    auto& processor = harness.processor;
    // The fixed seed makes a run repeatable. Settings and block sizes draw from this one
    // generator, so an extra draw anywhere shifts all that follow.
    juce::Random random (81);
    if (c.setting.has_value())
        setEveryParameter (processor, *c.setting, random);

    harness.prepare();

    const auto length = (int) c.sampleRate / 4;
    const auto main = noise (length, c.mainChannels, 1.0f, 82);
    // At least one channel is generated even for the case without a side chain.
    const auto sideChain = gatedNoise (length, (int) c.sampleRate / 100, juce::jmax (1, c.sideChainChannels), 1.5f, 83);

    int blocks = 0;

    quillandrome::host::processInBlocks (processor, main, &sideChain, nullptr, c.largestBlock,
                                         [&] (int) { return random.nextInt (c.largestBlock + 1); },
                                         [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, int)
                                         {
                                             // Redrawn before the check begins, so whatever
                                             // setting the parameters costs is not charged to the
                                             // block.
                                             if (c.redrawEveryBlock)
                                                 setEveryParameter (processor, *c.setting, random);

                                             // Copied out while the check is alive but compared
                                             // after it ends, because the expectations and their
                                             // messages may allocate.
                                             Counts counts;
                                             {
                                                 ScopedRealtimeCheck check;
                                                 processor.processBlock (block, midi);
                                                 counts = check.counts();
                                             }

                                             const auto numSamples = block.getNumSamples();
                                             EXPECT_EQ (counts.heapOperations, 0) << "block " << blocks << " of " << numSamples << " samples";
                                             EXPECT_EQ (counts.locks, 0) << "block " << blocks << " of " << numSamples << " samples";
                                             ++blocks;
                                         });

    // Guards against passing with hardly any blocks run. The tightest case is 192 kHz: a quarter
    // second is 48000 samples, which takes at least 12 blocks of up to 4096.
    EXPECT_GT (blocks, 10);
}

// Tests are named by index because the descriptions hold spaces and commas, which GoogleTest does
// not accept in names.
INSTANTIATE_TEST_SUITE_P (
    Processor,
    ProcessBlockRealtime,
    ::testing::Values (
        RealtimeCase { "factory defaults", 48000.0, 2, 2, 512, 512, std::nullopt, false },
        RealtimeCase { "random settings, drawn anew every block", 48000.0, 2, 2, 512, 512, Setting::random, true },
        RealtimeCase { "random ends of every range, four side-chain channels", 44100.0, 2, 4, 256, 256, Setting::randomExtreme, true },
        RealtimeCase { "every maximum, mono, one side-chain channel", 96000.0, 1, 1, 1024, 1024, Setting::maximum, false },
        RealtimeCase { "no side chain", 22050.0, 2, 0, 64, 64, Setting::random, true },
        RealtimeCase { "blocks up to twice the prepared maximum", 48000.0, 2, 2, 128, 256, Setting::random, true },
        RealtimeCase { "192 kHz, mono with a stereo side chain", 192000.0, 1, 2, 4096, 4096, Setting::random, true }),
    [] (const ::testing::TestParamInfo<RealtimeCase>& test) { return "Case" + std::to_string (test.index); });
} // namespace
