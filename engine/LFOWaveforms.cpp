#include "engine/LFOWaveforms.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
constexpr float twoOverPi = 0.63661975f;
constexpr float oneOverPi = 0.31830987f;
constexpr float halfPi = 1.5707964f;
constexpr float threeHalvesPi = 4.712389f;
constexpr float pi = 3.1415927f;

// The generator's values 0 to 32767 map onto -1 to 1.
constexpr int randomRange = 32768;
} // namespace

float LFOWaveforms::sine (float phase) noexcept
{
    return std::sin (phase);
}

float LFOWaveforms::triangle (float phase) noexcept
{
    if (phase <= halfPi)
        return phase * twoOverPi;

    if (phase <= threeHalvesPi)
        return (float) (2.0 + phase * -0.6366197546520227);

    return phase * twoOverPi - 4.0f;
}

float LFOWaveforms::rampUp (float phase) noexcept
{
    return phase * oneOverPi - 1.0f;
}

float LFOWaveforms::rampDown (float phase) noexcept
{
    return phase * -oneOverPi + 1.0f;
}

float LFOWaveforms::square (float phase) noexcept
{
    return phase <= pi ? 1.0f : -1.0f;
}

float LFOWaveforms::sampleAndHold (float phase, juce::Random& random) noexcept
{
    if (phase > fullCycle)
    {
        const auto drawn = (double) random.nextInt (randomRange);
        heldValue = (float) (drawn * 2.0 / 32767.0 - 1.0);
    }

    return heldValue;
}

float warpPhase (float t, float pw) noexcept
{
    if (pw > t)
        return 0.5f * t / pw;

    // At full width the second half has no room: the step that has passed the cycle's end
    // reads the waveform's end.
    if (pw >= 1.0f)
        return 1.0f;

    return (float) (0.5 + 0.5 * ((double) t - pw) / (1.0 - pw));
}

GlideStep GlideStep::over (float timeMs, float sampleRate) noexcept
{
    // A step that covers twice the distance or more would swing past the target by as much or
    // further each time and never settle; a glide that short is shorter than a step and arrives at once.
    const auto span = timeMs * 0.001f * sampleRate;

    if (timeMs > 0.0f && span > 0.5f * fullCycle)
        return { Kind::glide, span };

    return {};
}

void glideStep (float& value, float target, float timeMs, float sampleRate) noexcept
{
    GlideStep::over (timeMs, sampleRate).apply (value, target);
}
