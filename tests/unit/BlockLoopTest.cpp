// The block loop that every host here runs: each sample of the input reaches process-block
// exactly once, in order, on the channel of its bus, and its output lands where it came from.

#include "host/BlockLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Writes the running sample count to output channel 0 and main input 1 plus side chain 0 to
// output channel 1; remembers each block's length.
class CountingProcessor final : public juce::AudioProcessor
{
public:
    // These buses give process-block a buffer of four channels: 0 and 1 carry the main input and
    // take the output, 2 and 3 carry the side chain.
    CountingProcessor()
        : AudioProcessor (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo())
                              .withOutput ("Output", juce::AudioChannelSet::stereo())
                              .withInput ("Side Chain", juce::AudioChannelSet::stereo()))
    {
        blockLengths.reserve (4096);
    }

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        // Recorded before the loop, so an empty block leaves a 0 in the list.
        blockLengths.push_back (buffer.getNumSamples());

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            // Input and output share channel 1, so it must be read before the sum replaces it.
            const auto sum = buffer.getSample (1, i) + buffer.getSample (2, i);
            // The count runs on from block to block, so a skipped or repeated stretch of input
            // shifts every later value.
            buffer.setSample (0, i, (float) samplesSeen++);
            buffer.setSample (1, i, sum);
        }
    }

    using juce::AudioProcessor::processBlock;

    // The overrides from here to setStateInformation do nothing or return neutral values. They are
    // pure virtual in AudioProcessor, so the class needs them to be instantiated.
    void prepareToPlay (double, int) override {}
    void releaseResources() override {}
    const juce::String getName() const override { return "Counting"; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    bool hasEditor() const override { return false; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}

    int samplesSeen = 0;
    std::vector<int> blockLengths;
};

// Sample i of channel c holds 1000 c + i: every sample tells where it came from.
juce::AudioBuffer<float> ramp (int channels, int length, float offset = 0.0f)
{
    // The offset marks a second signal: with 0.5, sample 7 of channel 1 holds 1007.5, which no
    // sample of a plain ramp equals. Float holds such values exactly, so the tests can compare
    // without a tolerance.
    juce::AudioBuffer<float> buffer (channels, length);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < length; ++i)
            buffer.setSample (c, i, offset + (float) (1000 * c + i));

    return buffer;
}

// blockLengths lists the calls expected, in order.
struct FixedBlocksCase
{
    int length, blockSize;
    std::vector<int> blockLengths;
};

void PrintTo (const FixedBlocksCase& c, std::ostream* os)
{
    *os << c.length << " samples in blocks of " << c.blockSize;
}

class BlockLoopFixedBlocks : public ::testing::TestWithParam<FixedBlocksCase> {};

TEST_P (BlockLoopFixedBlocks, EverySampleOnceInOrderWithTheLastBlockShort)
{
    const auto& c = GetParam();
    CountingProcessor processor;
    const auto main = ramp (2, c.length);
    const auto sideChain = ramp (2, c.length, 0.5f);
    juce::AudioBuffer<float> output (2, c.length);
    // A sample the loop failed to write then reads as 0 instead of whatever the memory held.
    output.clear();

    quillandrome::host::processInBlocks (processor, main, &sideChain, &output, c.blockSize);

    EXPECT_EQ (processor.blockLengths, c.blockLengths);
    EXPECT_EQ (processor.samplesSeen, c.length);

    for (int i = 0; i < c.length; ++i)
    {
        ASSERT_EQ (output.getSample (0, i), (float) i) << "sample " << i;
        // Main channel 1 plus side chain channel 0: at i = 3 that is 1003 + 3.5 = 1006.5.
        ASSERT_EQ (output.getSample (1, i), (float) (1000 + i) + (float) i + 0.5f) << "sample " << i;
    }
}

// 200 samples in blocks of 64 make three full blocks, 192 samples, and a last one of 8. A length
// of 0 makes no call at all.
INSTANTIATE_TEST_SUITE_P (Unit,
                          BlockLoopFixedBlocks,
                          ::testing::Values (FixedBlocksCase { 0, 64, {} },
                                             FixedBlocksCase { 1, 64, { 1 } },
                                             FixedBlocksCase { 64, 64, { 64 } },
                                             FixedBlocksCase { 65, 64, { 64, 1 } },
                                             FixedBlocksCase { 200, 64, { 64, 64, 64, 8 } },
                                             FixedBlocksCase { 5, 1, { 1, 1, 1, 1, 1 } },
                                             FixedBlocksCase { 30, 512, { 30 } }));

// Sizes as a host sends them: empty blocks, ragged ones, and one asking for more than is left.
TEST (BlockLoop, TakesEachBlockSizeAsPickedUpToWhatIsLeft)
{
    CountingProcessor processor;
    const auto main = ramp (2, 100);
    const std::vector<int> sizes { 10, 0, 33, 1, 0, 200 };
    size_t next = 0;
    std::vector<int> starts;

    // The first callback picks each size and the second stands in for the process-block call. The
    // sizes must add up to at least the 100 samples, or next would run past the end of the list.
    quillandrome::host::processInBlocks (processor, main, nullptr, nullptr, 256,
                                         [&] (int) { return sizes[next++]; },
                                         [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, int start)
                                         {
                                             starts.push_back (start);
                                             processor.processBlock (block, midi);
                                         });

    // After 10 + 33 + 1 = 44 samples, the request for 200 is cut to the 56 left. It is below the
    // limit of 256, so the cut comes from the input's end.
    EXPECT_EQ (processor.blockLengths, (std::vector<int> { 10, 0, 33, 1, 0, 56 }));
    // An empty block does not advance the position, so 10 and 44 each appear twice.
    EXPECT_EQ (starts, (std::vector<int> { 0, 10, 10, 43, 44, 44 }));
    EXPECT_EQ (processor.samplesSeen, 100);
}

// A mono source feeds every channel of its bus; a short side chain ends in silence.
TEST (BlockLoop, RepeatsTheLastChannelAndPadsAShortSideChainWithSilence)
{
    CountingProcessor processor;
    const auto main = ramp (1, 100);
    const auto sideChain = ramp (1, 70, 0.5f);
    // Two channels although the source is mono: channel 1 is the one that shows the repeated
    // input.
    juce::AudioBuffer<float> output (2, 100);

    quillandrome::host::processInBlocks (processor, main, &sideChain, &output, 32);

    // The side chain ends inside the third block, which starts at 64. Sample 69 gives 69 + 69.5 =
    // 138.5, sample 70 just 70.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ (output.getSample (1, i), (float) i + (i < 70 ? (float) i + 0.5f : 0.0f)) << "sample " << i;
}
} // namespace
