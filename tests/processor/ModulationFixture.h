#pragma once

#include "core/ChoiceLists.h"
#include "core/PluginProcessor.h"
#include "host/BlockLoop.h"

#include <functional>
#include <optional>
#include <vector>

namespace modulation_test
{
// A transport at a fixed tempo, or one that reports no tempo at all.
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    std::optional<double> bpm;

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;

        if (bpm.has_value())
            position.setBpm (*bpm);

        return position;
    }
};

// What the editor would see after a block.
struct DisplayValues
{
    float envelope;
    float stepper;
    int step;
    float lfo;
};

using SideChain = std::function<float (juce::int64 sample)>;

inline float silence (juce::int64) { return 0.0f; }

// A steady side chain that never passes through an exact zero.
inline float steady (juce::int64) { return 0.5f; }

// The processor with a play head, a side chain of a chosen width and blocks of a chosen size.
// The same side-chain signal feeds every side-chain channel.
class ModulationFixture
{
public:
    explicit ModulationFixture (double rate = 48000.0, std::optional<double> bpm = 120.0, int sideChainChannels = 2)
        : sampleRate (rate)
    {
        playHead.bpm = bpm;
        processor.setPlayHead (&playHead);
        setSideChainChannels (sideChainChannels);
    }

    ~ModulationFixture() { processor.setPlayHead (nullptr); }

    // 0 disables the side-chain bus, as a host does.
    void setSideChainChannels (int channels)
    {
        auto layout = processor.getBusesLayout();
        layout.inputBuses.getReference (1) = channels == 0 ? juce::AudioChannelSet::disabled()
                                                           : juce::AudioChannelSet::discreteChannels (channels);
        const auto applied = processor.setBusesLayout (layout);
        jassert (applied);
        juce::ignoreUnused (applied);

        processor.setRateAndBufferSizeDetails (sampleRate, maxBlockSize);
        processor.prepareToPlay (sampleRate, maxBlockSize);
    }

    // Runs `numSamples` samples in blocks of `blockSize`; the display values after each block.
    std::vector<DisplayValues> run (int numSamples, const SideChain& sideChain, int blockSize = 1)
    {
        jassert (blockSize <= maxBlockSize);
        std::vector<DisplayValues> values;
        values.reserve ((size_t) (numSamples / blockSize + 1));

        // Silence on the main input; the side chain, one channel that feeds them all.
        juce::AudioBuffer<float> main (1, numSamples), side (1, numSamples);
        main.clear();

        for (int i = 0; i < numSamples; ++i)
            side.setSample (0, i, sideChain (samplesRun + i));

        quillandrome::host::processInBlocks (processor, main, &side, nullptr, blockSize,
                                             [this, &values] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, int)
                                             {
                                                 processor.processBlock (block, midi);
                                                 samplesRun += block.getNumSamples();
                                                 values.push_back (displayValues());
                                             });
        return values;
    }

    DisplayValues displayValues() const
    {
        constexpr auto relaxed = std::memory_order_relaxed;
        return { processor.envelopeOutput.load (relaxed),
                 processor.stepperOutput.load (relaxed),
                 processor.currentStep.load (relaxed),
                 processor.lfoOutput.load (relaxed) };
    }

    static constexpr int maxBlockSize = 4096;

    double sampleRate;
    TestPlayHead playHead;
    QuillandromeAudioProcessor processor;
    juce::int64 samplesRun = 0;
};

// Gated bursts: `on` samples of a tone that never touches zero, then `off` samples of exact silence.
inline SideChain gatedBursts (int on, int off, float amplitude = 0.5f)
{
    return [=] (juce::int64 sample)
    {
        const auto position = (int) (sample % (on + off));
        return position < on ? amplitude * (position % 2 == 0 ? 1.0f : -1.0f) : 0.0f;
    };
}
} // namespace modulation_test
