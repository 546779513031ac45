/*
 * Puts the processor on a fixed bus layout with a controllable transport, then runs whole buffers
 * through it and hands back the main output. The constructor sets only the layout and the play
 * head, so a test calls prepare() before its first process(). The processor holds a pointer to the
 * harness's own transport, so a tempo or position changed between calls is what the next query
 * sees.
 */
#pragma once

#include "core/PluginProcessor.h"
#include "host/BlockLoop.h"
#include "support/Signals.h"

#include <optional>

// The processor as a host drives it: a layout, a transport, prepare-to-play, then blocks.
class ProcessorHarness
{
public:
    struct Transport final : juce::AudioPlayHead
    {
        // An empty value gives a position without a tempo; hasPosition = false gives no position
        // at all.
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
        // Without side-chain channels the bus is added as disabled, so the layout has two input
        // buses either way.
        layout.inputBuses.add (sideChainChannels > 0 ? juce::AudioChannelSet::discreteChannels (sideChainChannels)
                                                     : juce::AudioChannelSet::disabled());
        layout.outputBuses.add (main);
        // Only jassert reads the result, and it compiles to nothing in release builds; the
        // attribute keeps those free of an unused-variable warning.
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
        juce::AudioBuffer<float> output (processor.getMainBusNumInputChannels(), main.getNumSamples());

        // An empty buffer is still one call, as a host may make it.
        if (main.getNumSamples() == 0)
        {
            // Zero samples long, but with the channels of all input buses.
            juce::AudioBuffer<float> empty (processor.getTotalNumInputChannels(), 0);
            juce::MidiBuffer midi;
            processor.processBlock (empty, midi);
            return output;
        }

        // The default of -1, like 0, selects maximumBlockSize.
        quillandrome::host::processInBlocks (processor, main, sideChain, &output, blockSize > 0 ? blockSize : maximumBlockSize);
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
