#include "core/PluginProcessor.h"

#include "core/ChoiceLists.h"
#include "engine/NoteValues.h"
#include "engine/TransientDetector.h"

#include <cmath>

namespace
{
// 2 pi as the phase advance widens it; the wrap itself subtracts the float fullCycle.
constexpr double phaseAdvanceCycle = 6.2831854820251465;

// glide x this x the cycle length in seconds is a glide time in ms whose time constant is glide cycles.
constexpr float glideTimeScale = 6283.1855f;

// 1 / (2 pi) as a float: turns a phase into a fraction of the cycle.
constexpr float cyclesPerRadian = 0.15915494f;

constexpr auto relaxed = std::memory_order_relaxed;

// Limits in double and hands back a float, as every limit in the modulation sources does.
float limit (float value, double lowest, double highest) noexcept
{
    return (float) juce::jlimit (lowest, highest, (double) value);
}

float advancePhase (float phase, float rateHz, double sampleRate) noexcept
{
    return (float) (phase + rateHz * phaseAdvanceCycle / sampleRate);
}

// One glide step with a time constant of `glide` cycles. Synchronised without a tempo there is
// no cycle length: any glide stands still, and a glide of 0 still jumps to the target.
void glideOverCycle (float& value,
                     float target,
                     float glide,
                     bool synchronised,
                     float divisor,
                     float bpm,
                     float frequency,
                     float sampleRate) noexcept
{
    if (synchronised && juce::exactlyEqual (bpm, 0.0f))
    {
        if (glide <= 0.0f)
            value = target;

        return;
    }

    const auto timeMs = synchronised ? glide * glideTimeScale * divisor / bpm : glide * glideTimeScale / frequency;
    glideStep (value, target, timeMs, sampleRate);
}

// The waveforms that read a pulse-width-warped phase, by LFOWaveform index.
constexpr std::array<float (*) (float) noexcept, 5> warpedWaveforms {
    LFOWaveforms::sine, LFOWaveforms::triangle, LFOWaveforms::rampUp, LFOWaveforms::rampDown, LFOWaveforms::square
};
} // namespace

void QuillandromeAudioProcessor::prepareModulationBlock()
{
    // Taken once per block: a step value edited mid-block plays from the next block.
    for (size_t i = 0; i < stepValues.size(); ++i)
        stepValues[i] = stepperParameters.steps[i]->get();
}

void QuillandromeAudioProcessor::runModulationStep (float sideChainSample)
{
    // A sample that is not a number carries no level: taken as silence, it cannot poison the
    // sources' state, which nothing else would ever reset.
    if (! std::isfinite (sideChainSample))
        sideChainSample = 0.0f;

    // Each switch is read once per step. The three detectors share one threshold; it costs an
    // exponential, so it is worked out only when a source that is on will compare with it.
    const auto envelopeOn = envelopeParameters.power->get();
    const auto lfoOn = lfoParameters.power->get();
    const auto stepperOn = stepperParameters.power->get();
    const auto threshold = envelopeOn || lfoOn || stepperOn ? detectorThreshold (detectorParameters.threshold->get()) : 0.0;

    runEnvelopeSection (sideChainSample, envelopeOn, threshold);
    runLFOSection (sideChainSample, lfoOn, threshold);
    runStepperSection (sideChainSample, stepperOn, threshold);
    advanceStep();

    // The envelope moves last, so the sections above read the value of the previous step.
    const auto& env = envelopeParameters;
    envelope.setParameters ((float) (env.attack->get() * 0.001),
                            (float) (env.decay->get() * 0.001),
                            env.sustain->get(),
                            (float) (env.release->get() * 0.001));
    envelope.process ((float) getSampleRate());

    if (lfoPhase > fullCycle)
        lfoPhase -= fullCycle;
}

void QuillandromeAudioProcessor::runEnvelopeSection (float x, bool on, double threshold)
{
    const auto& p = envelopeParameters;
    auto value = 0.0f;

    if (on)
    {
        const auto levelModulation = (float) (envelopeLevelModulation * 0.01);
        const auto level = limit (p.level->get() + levelModulation, 0.0, 1.0);
        envelopeLevelModulation = 0.0f;

        const auto event = applyTriggerRule (x, threshold, envelopeTriggered, ! envelope.isActive());

        if (event == DetectorEvent::zero)
            envelope.release();
        else if (event == DetectorEvent::fired)
            envelope.trigger();

        // Ends most releases well before their curve reaches 0.
        if (envelope.isRelease() && (double) envelope.getOutput() <= 0.005)
            envelope.stop();

        // 1 at sensitivity 0; at sensitivity 1 the side chain's instantaneous magnitude.
        const auto sensitivity = p.sensitivity->get();
        const auto follower = (std::abs (x) * sensitivity + 1.0f) - sensitivity;
        value = limit (follower * (envelope.getOutput() * level), 0.0, 1.0);

        balanceModulation += p.inputBalanceAmount->get() * value;
        driveModulation += p.inputDriveAmount->get() * value;
        filter1CutoffModulation += p.filter1CutoffAmount->get() * value;
        filter1ResonanceModulation += p.filter1ResonanceAmount->get() * value;
        filter2CutoffModulation += p.filter2CutoffAmount->get() * value;
        filter2ResonanceModulation += p.filter2ResonanceAmount->get() * value;
        lfoFrequencyModulation += p.lfoFrequencyAmount->get() * value;
    }
    else
    {
        envelope.stop();
        envelopeLevelModulation = 0.0f;
    }

    envelopeOutput.store (value, relaxed);
}

void QuillandromeAudioProcessor::runLFOSection (float x, bool on, double threshold)
{
    const auto& p = lfoParameters;
    auto out = 0.0f;

    if (on)
    {
        const auto sampleRate = getSampleRate();
        const auto bpm = blockBpm;

        const auto pulseWidth = limit (p.pulsewidth->get(), 0.0, 1.0);
        // The envelope's share is in the parameter's own units: hertz free, the rate scale synchronised.
        const auto frequency = limit (p.frequency->get() + lfoFrequencyModulation, 0.01, 100.0);
        lfoFrequencyModulation = 0.0f;

        if (applyTriggerRule (x, threshold, lfoTriggered, p.reset->get()) == DetectorEvent::fired)
        {
            lfoPhase = p.resetPoint->get() * fullCycle;
            lfoFadeIn = 0.0f;
        }

        const auto synchronised = p.synchronize->get();
        const auto fadeIn = p.fadeIn->get();
        auto divisor = 0.0f;

        if (synchronised)
        {
            divisor = rateToDivisor (frequency);
            const auto fadeDivisor = timeToDivisor (fadeIn);
            lfoPhase = advancePhase (lfoPhase, bpm / divisor, sampleRate);
            lfoFadeIn = juce::exactlyEqual (fadeDivisor, 0.0f) ? 1.0f : (float) (lfoFadeIn + (double) (bpm / fadeDivisor) / sampleRate);
        }
        else
        {
            lfoPhase = advancePhase (lfoPhase, frequency, sampleRate);
            lfoFadeIn = juce::exactlyEqual (fadeIn, 0.0f) ? 1.0f : (float) (lfoFadeIn + 1000.0 / (fadeIn * sampleRate));
        }

        const auto waveform = p.waveform->getIndex();
        float value;

        if (waveform == (int) LFOWaveform::random)
        {
            // The pulse width is the random waveform's glide, aimed at the previous step's held
            // value: a new draw shows one step later.
            value = waveforms.sampleAndHold (lfoPhase, random);
            glideOverCycle (lfoRandomSmoothed,
                            lfoRandomPrevious,
                            pulseWidth,
                            synchronised,
                            divisor,
                            bpm,
                            frequency,
                            (float) sampleRate);
            lfoRandomPrevious = value;
            value = lfoRandomSmoothed;
        }
        else
        {
            const auto warped = warpPhase (lfoPhase * cyclesPerRadian, pulseWidth) * fullCycle;
            value = warpedWaveforms[(size_t) waveform](warped);
        }

        if (p.amplitudeType->getIndex() == (int) AmplitudeType::unipolar)
            value = value * 0.5f + 0.5f;

        auto level = limit (p.level->get(), 0.0, 1.0);

        if (fadeIn > 0.0f)
        {
            if (lfoFadeIn >= 1.0f)
                lfoFadeIn = 1.0f;

            level = level * lfoFadeIn;
        }

        out = limit (level * value, -1.0, 1.0);

        balanceModulation += p.inputBalanceAmount->get() * out;
        driveModulation += p.inputDriveAmount->get() * out;
        filter1CutoffModulation += p.filter1CutoffAmount->get() * out;
        filter1ResonanceModulation += p.filter1ResonanceAmount->get() * out;
        filter2CutoffModulation += p.filter2CutoffAmount->get() * out;
        filter2ResonanceModulation += p.filter2ResonanceAmount->get() * out;
        envelopeLevelModulation += p.envelopeLevelAmount->get() * out;
    }
    else
    {
        lfoFrequencyModulation = 0.0f;
    }

    lfoOutput.store (out, relaxed);
}

void QuillandromeAudioProcessor::runStepperSection (float x, bool on, double threshold)
{
    const auto& p = stepperParameters;
    auto out = 0.0f;

    if (on)
    {
        const auto sampleRate = getSampleRate();
        const auto bpm = blockBpm;

        const auto glide = limit (p.glide->get(), 0.0, 1.0);
        const auto frequency = limit (p.frequency->get(), 0.01, 100.0);

        if (applyTriggerRule (x, threshold, stepperTriggered, p.reset->get()) == DetectorEvent::fired)
        {
            setStep (0);
            stepperPhase = 0.0f;
        }

        const auto synchronised = p.synchronize->get();
        const auto divisor = synchronised ? rateToDivisor (frequency) : 0.0f;
        stepperPhase = advancePhase (stepperPhase, synchronised ? bpm / divisor : frequency, sampleRate);

        // Aims at the step that was playing before this one's target is taken: a new step's
        // value shows one modulation step after the step begins.
        glideOverCycle (stepperValue, stepperTarget, glide, synchronised, divisor, bpm, frequency, (float) sampleRate);
        stepperTarget = stepValues[(size_t) step];

        const auto level = limit (p.level->get(), 0.0, 1.0);
        out = limit (level * stepperValue, -1.0, 1.0);

        balanceModulation += p.inputBalanceAmount->get() * out;
        filter1CutoffModulation += p.filter1CutoffAmount->get() * out;
        filter1ResonanceModulation += p.filter1ResonanceAmount->get() * out;
        filter1GainModulation += p.filter1GainAmount->get() * out;
        filter2CutoffModulation += p.filter2CutoffAmount->get() * out;
        filter2ResonanceModulation += p.filter2ResonanceAmount->get() * out;
        filter2GainModulation += p.filter2GainAmount->get() * out;
    }

    stepperOutput.store (out, relaxed);
}

// The engine keeps the step as its own; the display sees it as soon as it changes, which is
// rarely, so the store costs nothing per sample.
void QuillandromeAudioProcessor::setStep (int newStep)
{
    step = newStep;
    currentStep.store (newStep, relaxed);
}

// Runs whatever the power: the phase stands still while the stepper is off, and so does the step.
void QuillandromeAudioProcessor::advanceStep()
{
    if (stepperPhase <= fullCycle)
        return;

    stepperPhase -= fullCycle;

    // A step left beyond a lowered number of steps plays to its end, then the sequence starts over.
    const auto numberOfSteps = stepperParameters.numberOfSteps->get();
    setStep (step >= numberOfSteps - 1 ? 0 : step + 1);
}
