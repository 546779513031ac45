#include "engine/CombDelayLine.h"

#include <algorithm>
#include <cmath>

int CombDelayLine::lengthForSampleRate (double sampleRate) noexcept
{
    const auto samples = static_cast<float> (sampleRate * 5e-5) * static_cast<float> (sampleRate);
    return std::max (0, static_cast<int> (samples)) + 1;
}

void CombDelayLine::prepare (double sampleRate, int numChannels)
{
    length = lengthForSampleRate (sampleRate);
    buffer.setSize (numChannels, length);

    // Zeroed by hand: the buffer's own clear() trusts a flag that writes through data never touch.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        juce::FloatVectorOperations::clear (buffer.getWritePointer (channel), length);

    writeIndex = 0;
}

void CombDelayLine::setPolarity (int newPolarity) noexcept
{
    polarity = newPolarity;
}

float CombDelayLine::process (float input, int& writeIndexToAdvance, float frequency, float feedback, double sampleRate) noexcept
{
    if (polarity != 0 && polarity != 1)
        return 0.0f;

    const auto w = writeIndexToAdvance;
    const auto delay = static_cast<float> (sampleRate / static_cast<double> (frequency));
    const auto circle = static_cast<float> (length);
    const auto readPosition = std::fmod ((static_cast<float> (w) - delay) + circle, circle);

    // A delay that is not a number, or longer than the circle, has no place on it: reading
    // there would leave the buffer, so nothing comes back.
    auto delayed = readPosition >= 0.0f && readPosition < circle ? readAt (readPosition) : 0.0f;

    if (polarity == 1)
        delayed = -delayed;

    const auto written = delayed * feedback + input;

    // A non-finite sample would circle for ever; the line drops it instead.
    data[w] = std::isfinite (written) ? written : 0.0f;

    writeIndexToAdvance = w + 1 < length ? w + 1 : 0;

    return delayed + input;
}

float CombDelayLine::readAt (float readPosition) const noexcept
{
    const auto i = static_cast<int> (std::floor (readPosition));
    const auto t = readPosition - static_cast<float> (i);

    const auto before = static_cast<double> (data[(length + i - 1) % length]);
    const auto at = static_cast<double> (data[i]);
    const auto after = static_cast<double> (data[(i + 1) % length]);
    const auto afterNext = static_cast<double> (data[(i + 2) % length]);

    // Catmull-Rom: each coefficient in double from the stored floats, then back to float.
    const auto c1 = static_cast<float> (0.5 * after - 0.5 * before);
    const auto c2 = static_cast<float> (2.0 * after + before - 2.5 * at - 0.5 * afterNext);
    const auto c3 = static_cast<float> (0.5 * afterNext - 0.5 * before + 1.5 * (at - after));

    const auto t2 = t * t;
    const auto t3 = t2 * t;
    return ((t * c1 + static_cast<float> (at)) + t2 * c2) + t3 * c3;
}
