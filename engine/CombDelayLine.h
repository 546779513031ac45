#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The circular, fractionally interpolated delay line behind "Comb +" and "Comb -". The delay
// is one period of the cutoff frequency, so the cutoff sets the comb's fundamental and the
// feedback its resonance: the line holds s[n] = x[n] +/- feedback * s[n - D] and the filter
// outputs y[n] = x[n] +/- s[n - D].
struct CombDelayLine
{
    // Sizes the line for the sample rate and clears it; the only call that allocates.
    void prepare (double sampleRate, int numChannels);

    // 0 for "Comb +", 1 for "Comb -"; any other value mutes the line.
    void setPolarity (int newPolarity) noexcept;

    // Runs one sample through the channel that data points at, advancing writeIndex.
    float process (float input, int& writeIndexToAdvance, float frequency, float feedback, double sampleRate) noexcept;

    // The number of samples prepare gives the circle: far more than the 20 Hz delay needs.
    static int lengthForSampleRate (double sampleRate) noexcept;

    // The Catmull-Rom interpolation of data at a position on the circle, 0 <= position < length.
    float readAt (float position) const noexcept;

    juce::AudioBuffer<float> buffer;
    float* data = nullptr; // the buffer channel of the audio channel the line serves, pointed before every use
    int length = 0;
    int writeIndex = 0;
    int polarity = 0;
};
