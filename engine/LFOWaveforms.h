#pragma once

#include "engine/EngineConstants.h"

namespace juce
{
class Random;
}

// The LFO's six waveforms, each read at a phase in radians. The random one holds its value
// between draws; every processor has its own, so instances never share a held value.
class LFOWaveforms
{
public:
    static float sine (float phase) noexcept;
    static float triangle (float phase) noexcept;
    static float rampUp (float phase) noexcept;
    static float rampDown (float phase) noexcept;
    static float square (float phase) noexcept;

    // Draws a new value from the generator once the phase has passed a full cycle, and holds it.
    float sampleAndHold (float phase, juce::Random& random) noexcept;

    float heldValue = 0.0f;
};

// Spreads the waveform's first half over the fraction `pulseWidth` of the cycle and its second
// half over the rest. Takes and returns a fraction of the cycle; 0.5 leaves it unchanged.
float warpPhase (float cycleFraction, float pulseWidth) noexcept;

// One step of a one-pole glide, worked out once for as long as its time and rate hold.
struct GlideStep
{
    enum class Kind
    {
        jump,       // arrives at the target at once
        glide,      // moves a share of the way, set by `span`
        standStill  // keeps its value
    };

    Kind kind = Kind::jump;
    float span = 0.0f; // the time constant in samples, times 2 pi

    // A time of 0, or one too short for a step to follow, jumps.
    static GlideStep over (float timeMs, float sampleRate) noexcept;

    void apply (float& value, float target) const noexcept
    {
        if (kind == Kind::glide)
            value = value + (target - value) * fullCycle / span;
        else if (kind == Kind::jump)
            value = target;
    }
};

// A one-pole glide of `value` toward `target`; a time of 0, or one too short for a step to
// follow, jumps there.
void glideStep (float& value, float target, float timeMs, float sampleRate) noexcept;
