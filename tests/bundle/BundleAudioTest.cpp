// What a host hears: audio rendered through the built bundle.

#include "support/HostedPlugin.h"

#include <cmath>

namespace
{
using namespace quillandrome::host;

constexpr double sampleRate = 48000.0;

// Both channels carry the same sine. Its peak of 0.25 lies well inside the soft clipper's straight
// part, which ends at 2/3, so without drive the tone is not distorted.
juce::AudioBuffer<float> tone (double frequency, int length)
{
    juce::AudioBuffer<float> buffer (2, length);

    for (int i = 0; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, 0.25f * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));

    return buffer;
}

// Skipping the first half leaves out the filters' settling and the parameter glides. For the
// one-second tone the measurement starts at sample 24000.
double rmsOfSecondHalf (const juce::AudioBuffer<float>& buffer, int channel)
{
    const auto start = buffer.getNumSamples() / 2;
    double sum = 0.0;

    for (int i = start; i < buffer.getNumSamples(); ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return std::sqrt (sum / (buffer.getNumSamples() - start));
}

// Steady-state gain in dB of each channel for a tone, with the given parameter texts.
std::array<double, 2> gainOf (double frequency, std::initializer_list<std::pair<const char*, const char*>> settings)
{
    // A fresh instance per measurement, so no setting or filter state carries over from the one
    // before.
    auto plugin = loadBuiltPlugin (sampleRate, 512);

    if (plugin == nullptr)
        return { 0.0, 0.0 };

    EXPECT_TRUE (setLayout (*plugin, 2, 2));

    for (const auto& [id, text] : settings)
        EXPECT_TRUE (setParameterFromText (*plugin, id, text)) << id;

    const auto input = tone (frequency, (int) sampleRate);
    const auto output = render (*plugin, input, nullptr, sampleRate, { 120.0, 512 });

    std::array<double, 2> gains {};

    // The floor of -400 dB keeps a silent channel finite, so it can still be compared.
    for (int c = 0; c < 2; ++c)
        gains[(size_t) c] = juce::Decibels::gainToDecibels (rmsOfSecondHalf (output, c) / rmsOfSecondHalf (input, c), -400.0);

    return gains;
}

// A second-order Butterworth low-pass after the bilinear transform with prewarping.
double lowPassGainDb (double frequency, double cutoff)
{
    // The ratio of the warped frequencies: 1 at the cutoff, which gives -3.01 dB. For 10 kHz
    // against 1 kHz it is about 11.7, giving about -42.7 dB.
    const auto omega = std::tan (juce::MathConstants<double>::pi * frequency / sampleRate)
                     / std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    return -10.0 * std::log10 (1.0 + std::pow (omega, 4.0));
}

TEST (BundleAudio, DefaultsPassAToneUnchanged)
{
    const auto gains = gainOf (1000.0, {});
    EXPECT_NEAR (gains[0], 0.0, 0.01);
    EXPECT_NEAR (gains[1], 0.0, 0.01);
}

TEST (BundleAudio, LowPassAtOneKilohertzAttenuatesTenKilohertz)
{
    const auto expected = lowPassGainDb (10000.0, 1000.0);
    // Checks the reference formula itself before the plugin is held to it.
    EXPECT_LT (expected, -40.0);

    const auto gains = gainOf (10000.0, { { "5", "1000" } });
    EXPECT_NEAR (gains[0], expected, 0.1);
    EXPECT_NEAR (gains[1], expected, 0.1);
}

TEST (BundleAudio, SerialRunsTheFiltersInTurnAndParallelSideBySide)
{
    const auto once = lowPassGainDb (10000.0, 1000.0);
    const auto serial = gainOf (10000.0, { { "0", "Serial" }, { "5", "1000" }, { "8", "1" }, { "10", "1000" } });
    const auto parallel = gainOf (10000.0, { { "0", "Parallel" }, { "5", "1000" }, { "8", "1" }, { "10", "1000" } });

    // Two equal low-passes in a row add their decibels, about -85.5 dB here, and the tolerance
    // doubles with them.
    EXPECT_NEAR (serial[0], 2.0 * once, 0.2);
    EXPECT_NEAR (parallel[0], once, 0.1); // with balance 0 filter 2 hears silence
}

TEST (BundleAudio, PanAndMix)
{
    const auto right = gainOf (1000.0, { { "13", "1" } });
    // Fully right, the linear pan rule silences the left channel and doubles the right, which is
    // 6.02 dB.
    EXPECT_LT (right[0], -100.0);
    EXPECT_NEAR (right[1], 6.0206, 0.01);

    const auto halfWet = gainOf (10000.0, { { "5", "1000" }, { "14", "0.5" } });
    // The wet half is some 43 dB down, so the dry half sets the level: 0.5 is -6.02 dB. What is
    // left of the wet tone shifts that by at most about 0.06 dB, within the tolerance.
    EXPECT_NEAR (halfWet[0], -6.0206, 0.1);
}
} // namespace
