/*
 * Runs the envelope as a state machine: trigger, release and stop switch the state, and process
 * advances ramp by one sample and derives output from it. The attack uses the ramp directly, while
 * decay and release bend it through curve. Changes made between calls reach output at the next
 * process call.
 */
#include "engine/EnvelopeGenerator.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace
{
// Not 2^1.25 but this rounding of it, which the golden test pins.
constexpr double curveExponent = 2.3784142402328;

double curve (float ramp) noexcept
{
    // A step can carry the ramp below 0, where a fractional power would be NaN.
    if (ramp <= 0.0f)
        return 0.0;

    return juce::jlimit (0.0, 1.0, std::pow ((double) ramp, curveExponent));
}

// One sample's step of a stage lasting `seconds`: the product in float, the rest in double.
float stepRamp (float ramp, float direction, float seconds, float sampleRate) noexcept
{
    // A stage of 0.01 s at 48000 Hz spans 480 samples, so the ramp moves by 1/480 per call.
    return (float) ((double) ramp + direction / (double) (seconds * sampleRate));
}
} // namespace

EnvelopeGenerator::EnvelopeGenerator (float attack, float decay, float sustain, float release) noexcept
    : attackSeconds (attack), decaySeconds (decay), sustainLevel (sustain), releaseSeconds (release)
{
}

void EnvelopeGenerator::setParameters (float attack, float decay, float sustain, float release) noexcept
{
    attackSeconds = attack;
    decaySeconds = decay;
    sustainLevel = sustain;
    releaseSeconds = release;
}

void EnvelopeGenerator::trigger() noexcept
{
    if (state != EnvelopeState::Release)
    {
        output = 0.0f;
        ramp = 0.0f;
    }

    state = EnvelopeState::Attack;
}

void EnvelopeGenerator::release() noexcept
{
    // A second release is ignored, as it would put the ramp back to 1 and start the fall again.
    if (state > EnvelopeState::Sustain)
        return;

    ramp = 1.0f;
    // Release scales its curve by this level, so it falls from wherever the envelope stood, even
    // in mid-attack.
    releaseStartLevel = output;
    state = EnvelopeState::Release;
}

void EnvelopeGenerator::stop() noexcept
{
    ramp = 0.0f;
    state = EnvelopeState::Idle;
}

bool EnvelopeGenerator::isRelease() const noexcept { return state == EnvelopeState::Release; }
bool EnvelopeGenerator::isActive() const noexcept { return state < EnvelopeState::Release; }
float EnvelopeGenerator::getOutput() const noexcept { return output; }

// A stage of zero length is skipped: the call that finds it moves on and leaves the output as it was.
void EnvelopeGenerator::process (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;

    switch (state)
    {
        case EnvelopeState::Attack:
            if (attackSeconds > 0.0f)
            {
                ramp = stepRamp (ramp, 1.0f, attackSeconds, sampleRate);
                output = ramp;

                if (ramp >= 1.0f)
                {
                    // Removes the overshoot of the last step, so decay counts down from exactly 1.
                    ramp = 1.0f;
                    state = EnvelopeState::Decay;
                }
            }
            else
            {
                ramp = 1.0f;
                state = EnvelopeState::Decay;
            }
            break;

        case EnvelopeState::Decay:
            if (decaySeconds > 0.0f)
            {
                ramp = stepRamp (ramp, -1.0f, decaySeconds, sampleRate);
                const auto shape = (float) curve (ramp);
                // Maps the curve from 1 ... 0 onto 1 ... sustain: with sustain 0.5 and ramp 0.5
                // the shape is about 0.192 and the output about 0.596.
                output = (1.0f - sustainLevel) * shape + sustainLevel;

                // Also ends the decay at once when sustain is 1, where the output has no distance
                // to fall.
                if (sustainLevel >= output)
                {
                    ramp = sustainLevel;
                    state = EnvelopeState::Sustain;
                }
            }
            else
            {
                ramp = sustainLevel;
                state = EnvelopeState::Sustain;
            }
            break;

        case EnvelopeState::Sustain:
            // Copied at each call, so a changed sustain level is heard while the note is held.
            ramp = sustainLevel;
            output = sustainLevel;
            break;

        case EnvelopeState::Release:
            if (releaseSeconds > 0.0f)
            {
                ramp = stepRamp (ramp, -1.0f, releaseSeconds, sampleRate);
                output = (float) ((double) releaseStartLevel * curve (ramp));

                if (output <= 0.0f)
                {
                    ramp = 0.0f;
                    state = EnvelopeState::Idle;
                }
            }
            else
            {
                ramp = 0.0f;
                state = EnvelopeState::Idle;
            }
            break;

        case EnvelopeState::Idle:
            // The ramp is 0 on each way into Idle, so this brings a level kept by stop or by a
            // zero-length release down to silence.
            output = ramp;
            break;
    }
}
