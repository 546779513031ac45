// Process-block at 48 kHz, stereo, 512-sample blocks, with a side chain that fires.
//   build/benchmarks/process_block_benchmark

#include "core/ChoiceLists.h"
#include "core/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Transport final : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setIsPlaying (true);
        return info;
    }
};

void setAllAmounts (QuillandromeAudioProcessor& p, float amount)
{
    for (auto* parameter : { p.envelopeParameters.inputBalanceAmount, p.envelopeParameters.inputDriveAmount,
                             p.envelopeParameters.filter1CutoffAmount, p.envelopeParameters.filter1ResonanceAmount,
                             p.envelopeParameters.filter2CutoffAmount, p.envelopeParameters.filter2ResonanceAmount,
                             p.envelopeParameters.lfoFrequencyAmount, p.stepperParameters.inputBalanceAmount,
                             p.stepperParameters.filter1CutoffAmount, p.stepperParameters.filter1ResonanceAmount,
                             p.stepperParameters.filter1GainAmount, p.stepperParameters.filter2CutoffAmount,
                             p.stepperParameters.filter2ResonanceAmount, p.stepperParameters.filter2GainAmount,
                             p.lfoParameters.inputBalanceAmount, p.lfoParameters.inputDriveAmount,
                             p.lfoParameters.filter1CutoffAmount, p.lfoParameters.filter1ResonanceAmount,
                             p.lfoParameters.filter2CutoffAmount, p.lfoParameters.filter2ResonanceAmount,
                             p.lfoParameters.envelopeLevelAmount })
        *parameter = amount;

    for (int i = 0; i < 16; ++i)
        *p.stepperParameters.steps[(size_t) i] = (i % 2 == 0) ? 0.8f : -0.6f;
}

// Everything on: both filters in 24 dB types, all three sources with every amount non-zero.
void heaviest (QuillandromeAudioProcessor& p)
{
    *p.filter1Parameters.type = (int) FilterType::lowPass24;
    *p.filter1Parameters.resonance = 0.7f;
    *p.filter2Parameters.power = true;
    *p.filter2Parameters.type = (int) FilterType::bandPass24;
    *p.filter2Parameters.resonance = 0.5f;
    *p.inputParameters.drive = 6.0f;
    *p.inputParameters.balance = 0.3f;
    *p.outputParameters.pan = 0.2f;
    *p.outputParameters.mix = 0.8f;

    *p.envelopeParameters.power = true;
    *p.envelopeParameters.attack = 5.0f;
    *p.envelopeParameters.decay = 200.0f;
    *p.envelopeParameters.sustain = 0.5f;
    *p.envelopeParameters.release = 300.0f;
    *p.stepperParameters.power = true;
    *p.stepperParameters.glide = 0.5f;
    *p.lfoParameters.power = true;
    *p.lfoParameters.waveform = (int) LFOWaveform::random;
    *p.lfoParameters.fadeIn = 500.0f;

    setAllAmounts (p, 40.0f);
}

void runProcessBlock (benchmark::State& state, bool heavy)
{
    juce::ScopedJuceInitialiser_GUI juce;
    Transport transport;
    QuillandromeAudioProcessor processor;

    if (heavy)
        heaviest (processor);

    processor.setPlayHead (&transport);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> buffer (4, blockSize);
    juce::Random random (3);
    juce::MidiBuffer midi;
    juce::int64 sampleIndex = 0;

    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < blockSize; ++i, ++sampleIndex)
        {
            buffer.setSample (0, i, random.nextFloat() - 0.5f);
            buffer.setSample (1, i, random.nextFloat() - 0.5f);
            // Side chain: a burst every quarter second, then exact silence.
            const auto burst = (sampleIndex % 12000) < 2000 ? random.nextFloat() - 0.5f : 0.0f;
            buffer.setSample (2, i, burst);
            buffer.setSample (3, i, burst);
        }
        state.ResumeTiming();

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    processor.setPlayHead (nullptr);

    const auto samples = (double) state.iterations() * blockSize;
    state.counters["ns_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    state.SetItemsProcessed ((int64_t) samples);
}

void BM_ProcessBlockDefaults (benchmark::State& state) { runProcessBlock (state, false); }
void BM_ProcessBlockHeaviest (benchmark::State& state) { runProcessBlock (state, true); }

BENCHMARK (BM_ProcessBlockDefaults)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeaviest)->Unit (benchmark::kMicrosecond);
} // namespace
