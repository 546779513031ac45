#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <string>

// Test inputs and their measures, shared by the in-process and the hosted tests.
namespace signals
{
inline juce::AudioBuffer<float> sine (double frequency, double sampleRate, int length, float amplitude = 0.5f, int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, length);

    for (int i = 0; i < length; ++i)
        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));

    return buffer;
}

inline juce::AudioBuffer<float> constant (float value, int length, int channels = 2)
{
    juce::AudioBuffer<float> buffer (channels, length);

    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, length);

    return buffer;
}

inline juce::AudioBuffer<float> noise (int length, int channels = 2, float amplitude = 0.5f, juce::int64 seed = 1)
{
    juce::Random random (seed);
    juce::AudioBuffer<float> buffer (channels, length);

    for (int i = 0; i < length; ++i)
        for (int c = 0; c < channels; ++c)
            buffer.setSample (c, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));

    return buffer;
}

// RMS of one channel over [start, start + length).
inline double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    double sum = 0.0;

    for (int i = start; i < start + length; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return std::sqrt (sum / length);
}

inline bool identical (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;

    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp (a.getReadPointer (c), b.getReadPointer (c), sizeof (float) * (size_t) a.getNumSamples()) != 0)
            return false;

    return true;
}
// Noise bursts between stretches of exact zeros: every burst fires the transient detector
// (its peaks pass even a 0 dB threshold) and every gap re-arms it.
inline juce::AudioBuffer<float> gatedNoise (int length, int burstLength, int channels = 2, float amplitude = 1.5f, juce::int64 seed = 2)
{
    auto buffer = noise (length, channels, amplitude, seed);

    for (int i = 0; i < length; ++i)
        if ((i / burstLength) % 2 == 1)
            for (int c = 0; c < channels; ++c)
                buffer.setSample (c, i, 0.0f);

    return buffer;
}

// A loud setting (two resonant combs in series at +12 dB) stays within about 4e4 for a
// full-scale input; anything past this is a blow-up.
inline constexpr float outputBound = 1.0e6f;

// The first sample that is not finite, is subnormal or exceeds the bound, described.
inline std::optional<std::string> firstFault (const juce::AudioBuffer<float>& buffer,
                                              int numChannels,
                                              int start,
                                              int numSamples,
                                              float bound = outputBound)
{
    for (int c = 0; c < numChannels; ++c)
    {
        for (int i = start; i < start + numSamples; ++i)
        {
            const auto x = buffer.getSample (c, i);
            const char* fault = ! std::isfinite (x)                  ? "not finite"
                              : std::fpclassify (x) == FP_SUBNORMAL ? "subnormal"
                              : std::abs (x) > bound                 ? "beyond the bound"
                                                                     : nullptr;

            if (fault != nullptr)
                return std::string (fault) + ": " + std::to_string (x) + " on channel " + std::to_string (c) + " at sample "
                     + std::to_string (i);
        }
    }

    return std::nullopt;
}
} // namespace signals
