// One filter step per type, for one channel: the cost that the signal chain pays per sample and
// channel for each filter. The shared per-sample quantities are measured on their own.

#include "engine/FilterKernel.h"

#include "core/ChoiceLists.h"

#include <benchmark/benchmark.h>

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

std::vector<float> noiseBlock()
{
    juce::Random random (1);
    std::vector<float> samples (blockSize);

    for (auto& sample : samples)
        sample = random.nextFloat() * 2.0f - 1.0f;

    return samples;
}

void perSample (benchmark::State& state)
{
    state.counters["per_sample"] = benchmark::Counter (static_cast<double> (state.iterations()) * blockSize,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void filterStep (benchmark::State& state)
{
    const auto type = static_cast<int> (state.range (0));
    const auto input = noiseBlock();

    FilterStageState firstStage, secondStage;
    CombDelayLine combLine;
    combLine.prepare (sampleRate, 2);

    // A cutoff that moves as modulation moves it, so nothing can be hoisted out of the loop.
    std::vector<FilterQuantities> quantities;

    for (int n = 0; n < blockSize; ++n)
        quantities.push_back (computeFilterQuantities (filter1Constants, 500.0f + 10.0f * static_cast<float> (n), 4.0f, 6.0f, 0.7f, sampleRate));

    for (auto _ : state)
    {
        for (size_t n = 0; n < blockSize; ++n)
        {
            auto output = processFilterSample (input[n], true, type, quantities[n], firstStage, secondStage, combLine, 0);
            benchmark::DoNotOptimize (output);
        }
    }

    state.SetLabel (std::string (filterTypeTexts[static_cast<size_t> (type)]));
    perSample (state);
}

void filterQuantities (benchmark::State& state)
{
    for (auto _ : state)
    {
        for (int n = 0; n < blockSize; ++n)
        {
            auto quantities = computeFilterQuantities (filter1Constants, 500.0f + 10.0f * static_cast<float> (n), 4.0f, 6.0f, 0.7f, sampleRate);
            benchmark::DoNotOptimize (quantities);
        }
    }

    perSample (state);
}
} // namespace

BENCHMARK (filterStep)->DenseRange (0, 13)->ArgName ("type");
BENCHMARK (filterQuantities);
