// Prepare-to-play as hosts call it on the processor itself: again without a release in
// between, at another rate and another block size each time, and after a release.

#include "host/BlockLoop.h"
#include "support/HostSettings.h"
#include "support/ParameterSweeps.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
using namespace host_settings;
using namespace signals;

// Runs a twentieth of a second in blocks of the prepared maximum and checks the output.
void processAndCheck (QuillandromeAudioProcessor& processor, double sampleRate, int blockSize, const char* stage)
{
    const auto length = juce::jmax ((int) sampleRate / 20, 2 * blockSize);
    const auto input = noise (length, 4, 1.0f, 111);
    auto gate = gatedNoise (length, (int) sampleRate / 100, 4, 1.5f, 112);
    const juce::AudioBuffer<float> sideChain (gate.getArrayOfWritePointers() + 2, 2, length); // the gate's last two channels
    juce::AudioBuffer<float> output (2, length);
    quillandrome::host::processInBlocks (processor, input, &sideChain, &output, blockSize);

    const auto fault = firstFault (output, 2, 0, length);
    EXPECT_FALSE (fault.has_value()) << stage << " at " << sampleRate << " Hz, blocks of " << blockSize << ": " << *fault;
}

TEST (Lifecycle, PrepareAgainWithoutReleaseAtEveryRateAndBlockSize)
{
    ProcessorHarness harness (48000.0, 2, 2, 512);
    auto& processor = harness.processor;
    juce::Random random (113);
    parameter_sweeps::setEveryParameter (processor, parameter_sweeps::Setting::random, random);

    // Each rate after each other, up and down, with the block sizes in turn.
    size_t block = 0;

    for (const auto from : sampleRates)
    {
        for (const auto to : sampleRates)
        {
            for (const auto rate : { from, to })
            {
                const auto blockSize = blockSizes[block++ % std::size (blockSizes)];
                processor.setRateAndBufferSizeDetails (rate, blockSize);
                processor.prepareToPlay (rate, blockSize);
                processAndCheck (processor, rate, blockSize, "prepared again without release");
            }
        }
    }

    processor.releaseResources();
    processor.setRateAndBufferSizeDetails (44100.0, 256);
    processor.prepareToPlay (44100.0, 256);
    processAndCheck (processor, 44100.0, 256, "released, then prepared");
}
} // namespace
