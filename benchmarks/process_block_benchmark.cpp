// Process-block at 48 kHz, stereo, 512-sample blocks, with a side chain that fires.
//   build/benchmarks/process_block_benchmark --benchmark_repetitions=3
// The input is drawn before timing; the timed loop copies a block of it in and processes it.
// BM_FilterKernelsHeaviest runs only the two filters' per-sample quantities and kernels of the
// heaviest setting on the same audio, as the sample loop runs them, so the chain's cost over its filter section reads off one run.
// runProcessBlock/HeaviestWithout... run the heaviest setting with one part switched off.

#include "core/ChoiceLists.h"
#include "core/PluginProcessor.h"
#include "support/EveryRoute.h"

#include <benchmark/benchmark.h>

#include "engine/FilterKernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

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

    routeEverything (p, 40.0f);
}

// A whole number of blocks and of side-chain periods: the loop replays the same audio.
constexpr int inputLength = 192000;
constexpr int sideChainPeriod = 12000;

struct Input
{
    std::vector<float> left, right, sideChain;
};

const Input& preparedInput()
{
    static const Input input = []
    {
        Input in;
        juce::Random random (3);

        for (int i = 0; i < inputLength; ++i)
        {
            in.left.push_back (random.nextFloat() - 0.5f);
            in.right.push_back (random.nextFloat() - 0.5f);
            // Side chain: a burst every quarter second, then exact silence.
            in.sideChain.push_back ((i % sideChainPeriod) < 2000 ? random.nextFloat() - 0.5f : 0.0f);
        }

        return in;
    }();

    return input;
}

void setCounters (benchmark::State& state)
{
    const auto samples = (double) state.iterations() * blockSize;
    state.counters["ns_per_sample"] = benchmark::Counter (samples, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["realtime_factor"] = benchmark::Counter (samples / sampleRate, benchmark::Counter::kIsRate);
    state.SetItemsProcessed ((int64_t) samples);
}

// The heaviest setting with one part taken out, so that each part's share of its time reads off
// one run as a difference.
void withoutFilters (QuillandromeAudioProcessor& p)
{
    heaviest (p);
    *p.filter1Parameters.power = false;
    *p.filter2Parameters.power = false;
}

void withoutClipperKnee (QuillandromeAudioProcessor& p)
{
    heaviest (p);
    *p.inputParameters.drive = 0.0f; // the input stays below the knee
}

void withoutEnvelope (QuillandromeAudioProcessor& p)
{
    heaviest (p);
    *p.envelopeParameters.power = false;
}

void withoutSources (QuillandromeAudioProcessor& p)
{
    heaviest (p);
    *p.envelopeParameters.power = false;
    *p.lfoParameters.power = false;
    *p.stepperParameters.power = false;
}

void withoutAnyOfThem (QuillandromeAudioProcessor& p)
{
    withoutSources (p);
    *p.filter1Parameters.power = false;
    *p.filter2Parameters.power = false;
    *p.inputParameters.drive = 0.0f;
}

void factoryDefaults (QuillandromeAudioProcessor&) {}

void runProcessBlock (benchmark::State& state, void (*setUp) (QuillandromeAudioProcessor&))
{
    juce::ScopedJuceInitialiser_GUI juce;
    Transport transport;
    QuillandromeAudioProcessor processor;
    setUp (processor);

    processor.setPlayHead (&transport);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto& input = preparedInput();
    juce::AudioBuffer<float> buffer (4, blockSize);
    juce::MidiBuffer midi;
    int offset = 0;

    for (auto _ : state)
    {
        buffer.copyFrom (0, 0, input.left.data() + offset, blockSize);
        buffer.copyFrom (1, 0, input.right.data() + offset, blockSize);
        buffer.copyFrom (2, 0, input.sideChain.data() + offset, blockSize);
        buffer.copyFrom (3, 0, input.sideChain.data() + offset, blockSize);
        offset = (offset + blockSize) % inputLength;

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    processor.setPlayHead (nullptr);
    setCounters (state);
}

// The heaviest setting's two filters alone, the way the sample loop runs them: per sample each
// filter's own quantities, then both channels through filter 1 and, in series, filter 2, at the
// parameters' own cutoff and resonance.
void BM_FilterKernelsHeaviest (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    QuillandromeAudioProcessor processor;
    heaviest (processor);

    const auto plan1 = planFilter (true, processor.filter1Parameters.type->getIndex());
    const auto plan2 = planFilter (true, processor.filter2Parameters.type->getIndex());
    const auto cutoff1 = processor.filter1Parameters.cutoff->get();
    const auto cutoff2 = processor.filter2Parameters.cutoff->get();
    const auto q1 = (float) std::exp (processor.filter1Parameters.resonance->get() * std::log (100.0));
    const auto q2 = (float) std::exp (processor.filter2Parameters.resonance->get() * std::log (100.0));

    const auto& input = preparedInput();
    std::array<FilterStageState, 8> stages {};
    std::array<CombDelayLine, 4> combLines;

    for (auto& line : combLines)
        line.prepare (sampleRate, 2);

    const auto records1 = pairRecordsOf (stages, combLines, 1);
    const auto records2 = pairRecordsOf (stages, combLines, 2);

    std::array<float, blockSize> left {}, right {};
    int offset = 0;
    float drift = 0.0f;

    for (auto _ : state)
    {
        std::copy_n (input.left.data() + offset, blockSize, left.data());
        std::copy_n (input.right.data() + offset, blockSize, right.data());
        offset = (offset + blockSize) % inputLength;

        for (size_t n = 0; n < (size_t) blockSize; ++n)
        {
            // A cutoff that moves as modulation moves it, so nothing can be hoisted out of the loop.
            drift = drift > 100.0f ? 0.0f : drift + 0.01f;
            const auto quantities1 = computeFilterQuantities (plan1, filter1Constants, cutoff1 + drift, q1, 0.0f, 0.5f, sampleRate);
            const auto quantities2 = computeFilterQuantities (plan2, filter2Constants, cutoff2 + drift, q2, 0.0f, 0.5f, sampleRate);

            processFilterPair (plan1, left[n], right[n], quantities1, records1);
            processFilterPair (plan2, left[n], right[n], quantities2, records2);
        }

        benchmark::DoNotOptimize (left.data());
        benchmark::DoNotOptimize (right.data());
    }

    setCounters (state);
}

void BM_ProcessBlockDefaults (benchmark::State& state) { runProcessBlock (state, factoryDefaults); }
void BM_ProcessBlockHeaviest (benchmark::State& state) { runProcessBlock (state, heaviest); }

BENCHMARK (BM_ProcessBlockDefaults)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ProcessBlockHeaviest)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_FilterKernelsHeaviest)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (runProcessBlock, HeaviestWithoutFilters, withoutFilters)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (runProcessBlock, HeaviestWithoutClipperKnee, withoutClipperKnee)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (runProcessBlock, HeaviestWithoutEnvelope, withoutEnvelope)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (runProcessBlock, HeaviestWithoutSources, withoutSources)->Unit (benchmark::kMicrosecond);
BENCHMARK_CAPTURE (runProcessBlock, HeaviestWithoutAnyOfThem, withoutAnyOfThem)->Unit (benchmark::kMicrosecond);
} // namespace
