#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The loop every host here runs: a long recording through process-block, one block after
// another. Header only, so that the in-process tests, which see JUCE through the plug-in's
// own target, share it with the VST 3 host.
namespace quillandrome::host
{
// How long the block that starts at `start` is; the last block is cut to what is left.
using BlockSizes = std::function<int (int start)>;

// Makes the call for one block, so that a caller can count, check or change settings around it.
using BlockCall = std::function<void (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, int start)>;

// The side chain's channels as the processor lays them out now; 0 while it is disabled.
inline int channelsOfSideChain (const juce::AudioProcessor& processor)
{
    return processor.getBusCount (true) > 1 ? processor.getChannelCountOfBus (true, 1) : 0;
}

// Runs `processor` over `main` and the optional `sideChain` in blocks of the sizes `blockSizes`
// picks, none longer than `largestBlock`. Each block is laid out as the processor's buses are:
// main input, side chain, then any further channels, silent. A source with fewer channels than
// its bus repeats its last channel; past the end of the side chain comes silence. The main
// output goes to `output`, if given, as far as it has channels. The block is sized once before
// the loop: the loop itself allocates nothing.
inline void processInBlocks (juce::AudioProcessor& processor,
                             const juce::AudioBuffer<float>& main,
                             const juce::AudioBuffer<float>* sideChain,
                             juce::AudioBuffer<float>* output,
                             int largestBlock,
                             const BlockSizes& blockSizes,
                             const BlockCall& call = {})
{
    const auto mainChannels = processor.getMainBusNumInputChannels();
    const auto sideChainChannels = channelsOfSideChain (processor);
    const auto totalChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels(), 1);
    const auto outputChannels = output != nullptr ? juce::jmin (output->getNumChannels(), processor.getMainBusNumOutputChannels()) : 0;
    const auto length = main.getNumSamples();

    const auto capacity = juce::jmax (1, largestBlock);
    juce::AudioBuffer<float> block (totalChannels, capacity);
    juce::MidiBuffer midi;

    const auto copyIn = [&block] (const juce::AudioBuffer<float>& source, int firstChannel, int numChannels, int start, int numSamples)
    {
        const auto available = juce::jlimit (0, numSamples, source.getNumSamples() - start);

        if (source.getNumChannels() > 0 && available > 0)
            for (int c = 0; c < numChannels; ++c)
                block.copyFrom (firstChannel + c, 0, source, juce::jmin (c, source.getNumChannels() - 1), start, available);
    };

    for (int start = 0; start < length;)
    {
        const auto numSamples = juce::jlimit (0, juce::jmin (capacity, length - start), blockSizes (start));
        block.setSize (totalChannels, numSamples, false, false, true);
        block.clear();

        copyIn (main, 0, mainChannels, start, numSamples);

        if (sideChain != nullptr)
            copyIn (*sideChain, mainChannels, sideChainChannels, start, numSamples);

        if (call)
            call (block, midi, start);
        else
            processor.processBlock (block, midi);

        for (int c = 0; c < outputChannels; ++c)
            output->copyFrom (c, start, block, c, 0, numSamples);

        start += numSamples;
    }
}

// Blocks of one size; the last may be shorter.
inline void processInBlocks (juce::AudioProcessor& processor,
                             const juce::AudioBuffer<float>& main,
                             const juce::AudioBuffer<float>* sideChain,
                             juce::AudioBuffer<float>* output,
                             int blockSize,
                             const BlockCall& call = {})
{
    processInBlocks (processor, main, sideChain, output, blockSize, [blockSize] (int) { return blockSize; }, call);
}
} // namespace quillandrome::host
