#pragma once

#include "core/PluginProcessor.h"
#include "support/Signals.h"

#include <optional>

// The processor as a host drives it: a layout, a transport, prepare-to-play, then blocks.
class ProcessorHarness
{
public:
    struct Transport final : juce::AudioPlayHead
    {
        std::optional<double> bpm = 120.0;
        bool hasPosition = true;

        juce::Optional<PositionInfo> getPosition() const override
        {
            if (! hasPosition)
                return {};

            PositionInfo info;
            info.setIsPlaying (true);
            if (bpm)
                info.setBpm (*bpm);
            return info;
        }
    };

    explicit ProcessorHarness (double rate = 48000.0, int mainChannels = 2, int sideChainChannels = 2, int maxBlock = 512)
        : sampleRate (rate), maximumBlockSize (maxBlock)
    {
        juce::AudioProcessor::BusesLayout layout;
        const auto main = juce::AudioChannelSet::canonicalChannelSet (mainChannels);
        layout.inputBuses.add (main);
        layout.inputBuses.add (sideChainChannels > 0 ? juce::AudioChannelSet::discreteChannels (sideChainChannels)
                                                     : juce::AudioChannelSet::disabled());
        layout.outputBuses.add (main);
        [[maybe_unused]] const auto applied = processor.setBusesLayout (layout);
        jassert (applied);

        processor.setPlayHead (&transport);
    }

    ~ProcessorHarness() { processor.setPlayHead (nullptr); }

    void prepare()
    {
        processor.setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
        processor.prepareToPlay (sampleRate, maximumBlockSize);
    }

    // Runs `main` (and the side chain, if any) through the processor in blocks of `blockSize`
    // and returns the main output.
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& main,
                                      const juce::AudioBuffer<float>* sideChain = nullptr,
                                      int blockSize = -1)
    {
        blockSize = blockSize > 0 ? blockSize : maximumBlockSize;
        const auto mainChannels = processor.getMainBusNumInputChannels();
        const auto sideChannels = processor.getChannelCountOfBus (true, 1);
        const auto length = main.getNumSamples();

        juce::AudioBuffer<float> output (mainChannels, length);
        juce::AudioBuffer<float> block (mainChannels + sideChannels, juce::jmax (1, blockSize));
        juce::MidiBuffer midi;

        for (int start = 0; start < length || (length == 0 && start == 0); start += blockSize)
        {
            const auto n = juce::jmin (blockSize, length - start);
            block.setSize (block.getNumChannels(), n, false, false, true);
            block.clear();

            for (int c = 0; c < mainChannels; ++c)
                block.copyFrom (c, 0, main, juce::jmin (c, main.getNumChannels() - 1), start, n);

            if (sideChain != nullptr)
                for (int c = 0; c < sideChannels; ++c)
                    block.copyFrom (mainChannels + c, 0, *sideChain, juce::jmin (c, sideChain->getNumChannels() - 1), start, n);

            processor.processBlock (block, midi);

            for (int c = 0; c < mainChannels; ++c)
                output.copyFrom (c, start, block, c, 0, n);

            if (length == 0)
                break;
        }

        return output;
    }

    template <typename Parameter, typename Value>
    static void set (Parameter* parameter, Value value)
    {
        *parameter = value;
    }

    double sampleRate;
    int maximumBlockSize;
    Transport transport;
    QuillandromeAudioProcessor processor;
};
