#pragma once

// The order matters: release acts on the stages up to Sustain, and the envelope is active below Release.
enum class EnvelopeState : int
{
    Attack = 0,
    Decay = 1,
    Sustain = 2,
    Release = 3,
    Idle = 4
};

// An attack-decay-sustain-release envelope advanced one sample per process call: a linear
// attack, then decay and release along a ramp raised to the power 2.378.
class EnvelopeGenerator
{
public:
    EnvelopeGenerator (float attackSeconds, float decaySeconds, float sustainLevel, float releaseSeconds) noexcept;

    // A stage in progress carries on with the new values from the next process call.
    void setParameters (float attackSeconds, float decaySeconds, float sustainLevel, float releaseSeconds) noexcept;

    // From Release the attack carries on from where the release left the ramp.
    void trigger() noexcept;
    void release() noexcept;

    // Output keeps its value until the next process call.
    void stop() noexcept;

    bool isRelease() const noexcept;
    bool isActive() const noexcept;
    float getOutput() const noexcept;

    void process (float sampleRate) noexcept;

private:
    EnvelopeState state = EnvelopeState::Idle;
    float output = 0.0f;
    float ramp = 0.0f;
    float releaseStartLevel = 0.0f;
    float attackSeconds;
    float decaySeconds;
    float sustainLevel;
    float releaseSeconds;
    float sampleRate = 0.0f;
};
