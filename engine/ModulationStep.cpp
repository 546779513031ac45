#include "core/PluginProcessor.h"

#include "core/ChoiceLists.h"
#include "core/ParameterTable.h"
#include "engine/NoteValues.h"
#include "engine/TransientDetector.h"

#include <cmath>

namespace
{
constexpr auto relaxed = std::memory_order_relaxed;

// Limits in double and hands back a float, as every limit in the modulation sources does.
float limit (float value, double lowest, double highest) noexcept
{
    return (float) juce::jlimit (lowest, highest, (double) value);
}

// How far the phase moves in one step at `rateHz`.
double phaseStep (float rateHz, double sampleRate) noexcept
{
    return rateHz * fullCycleWide / sampleRate;
}

float advancePhase (float phase, double step) noexcept
{
    return (float) (phase + step);
}

// The glide step for a time constant of `glide` cycles. Synchronised without a tempo there is
// no cycle length: any glide stands still, and a glide of 0 still jumps to the target.
GlideStep glideOverCycle (float glide, bool synchronised, float divisor, float bpm, float frequency, float sampleRate) noexcept
{
    if (synchronised && juce::exactlyEqual (bpm, 0.0f))
        return { glide <= 0.0f ? GlideStep::Kind::jump : GlideStep::Kind::standStill };

    const auto timeMs = synchronised ? glide * glideTimeScale * divisor / bpm : glide * glideTimeScale / frequency;
    return GlideStep::over (timeMs, sampleRate);
}

// The waveforms that read a pulse-width-warped phase, by LFOWaveform index.
constexpr std::array<float (*) (float) noexcept, 5> warpedWaveforms {
    LFOWaveforms::sine, LFOWaveforms::triangle, LFOWaveforms::rampUp, LFOWaveforms::rampDown, LFOWaveforms::square
};
} // namespace

// Each source's routes. Every sum takes at most one share from each source, and the sources add
// theirs in the order envelope, LFO, stepper, so the order within a table does not matter.
using Processor = QuillandromeAudioProcessor;

constexpr std::array<Processor::Route<EnvelopeParameters>, Processor::routesPerSource> Processor::envelopeRoutes { {
    { ModulationSum::balance,          &EnvelopeParameters::inputBalanceAmount },
    { ModulationSum::drive,            &EnvelopeParameters::inputDriveAmount },
    { ModulationSum::filter1Cutoff,    &EnvelopeParameters::filter1CutoffAmount },
    { ModulationSum::filter1Resonance, &EnvelopeParameters::filter1ResonanceAmount },
    { ModulationSum::filter2Cutoff,    &EnvelopeParameters::filter2CutoffAmount },
    { ModulationSum::filter2Resonance, &EnvelopeParameters::filter2ResonanceAmount },
    { ModulationSum::lfoFrequency,     &EnvelopeParameters::lfoFrequencyAmount },
} };

constexpr std::array<Processor::Route<LFOParameters>, Processor::routesPerSource> Processor::lfoRoutes { {
    { ModulationSum::balance,          &LFOParameters::inputBalanceAmount },
    { ModulationSum::drive,            &LFOParameters::inputDriveAmount },
    { ModulationSum::filter1Cutoff,    &LFOParameters::filter1CutoffAmount },
    { ModulationSum::filter1Resonance, &LFOParameters::filter1ResonanceAmount },
    { ModulationSum::filter2Cutoff,    &LFOParameters::filter2CutoffAmount },
    { ModulationSum::filter2Resonance, &LFOParameters::filter2ResonanceAmount },
    { ModulationSum::envelopeLevel,    &LFOParameters::envelopeLevelAmount },
} };

constexpr std::array<Processor::Route<StepperParameters>, Processor::routesPerSource> Processor::stepperRoutes { {
    { ModulationSum::balance,          &StepperParameters::inputBalanceAmount },
    { ModulationSum::filter1Cutoff,    &StepperParameters::filter1CutoffAmount },
    { ModulationSum::filter1Resonance, &StepperParameters::filter1ResonanceAmount },
    { ModulationSum::filter1Gain,      &StepperParameters::filter1GainAmount },
    { ModulationSum::filter2Cutoff,    &StepperParameters::filter2CutoffAmount },
    { ModulationSum::filter2Resonance, &StepperParameters::filter2ResonanceAmount },
    { ModulationSum::filter2Gain,      &StepperParameters::filter2GainAmount },
} };

namespace
{
template <typename Group, typename Routes, typename Amounts>
void takeAmounts (const Group& group, const Routes& routes, Amounts& amounts)
{
    for (size_t i = 0; i < routes.size(); ++i)
        amounts[i] = (group.*routes[i].amount)->get();
}
} // namespace

template <typename Group>
void QuillandromeAudioProcessor::addRouted (const std::array<Route<Group>, routesPerSource>& routes,
                                            const RouteAmounts& amounts,
                                            float output) noexcept
{
    for (size_t i = 0; i < routes.size(); ++i)
        modulationSum (routes[i].sum) += amounts[i] * output;
}

void QuillandromeAudioProcessor::prepareModulationBlock()
{
    auto& b = modulationBlock;
    const auto sampleRate = getSampleRate();
    const auto bpm = blockBpm;
    b.sampleRate = sampleRate;

    b.envelopeOn = envelopeParameters.power->get();
    b.lfoOn = lfoParameters.power->get();
    b.stepperOn = stepperParameters.power->get();

    // The three detectors share one threshold; it costs an exponential.
    b.threshold = b.envelopeOn || b.lfoOn || b.stepperOn ? detectorThreshold (detectorParameters.threshold->get()) : 0.0;

    const auto& env = envelopeParameters;
    b.envelopeLevel = env.level->get();
    b.envelopeSensitivity = env.sensitivity->get();
    envelope.setParameters ((float) (env.attack->get() * 0.001),
                            (float) (env.decay->get() * 0.001),
                            env.sustain->get(),
                            (float) (env.release->get() * 0.001));
    takeAmounts (env, envelopeRoutes, b.envelopeAmounts);

    const auto& lfo = lfoParameters;
    b.lfoFrequency = lfo.frequency->get();
    b.lfoPulseWidth = limit (lfo.pulsewidth->get(), 0.0, 1.0);
    b.lfoLevel = limit (lfo.level->get(), 0.0, 1.0);
    b.lfoResetPoint = lfo.resetPoint->get();
    b.lfoReset = lfo.reset->get();
    b.lfoSynchronised = lfo.synchronize->get();
    b.lfoWaveform = lfo.waveform->getIndex();
    b.lfoUnipolar = lfo.amplitudeType->getIndex() == (int) AmplitudeType::unipolar;
    b.lfoFadeIn = lfo.fadeIn->get();

    if (b.lfoSynchronised)
    {
        const auto fadeDivisor = timeToDivisor (b.lfoFadeIn);
        b.lfoFadeInstant = juce::exactlyEqual (fadeDivisor, 0.0f);
        b.lfoFadeStep = (double) (bpm / fadeDivisor) / sampleRate;
    }
    else
    {
        b.lfoFadeInstant = juce::exactlyEqual (b.lfoFadeIn, 0.0f);
        b.lfoFadeStep = 1000.0 / (b.lfoFadeIn * sampleRate);
    }

    takeAmounts (lfo, lfoRoutes, b.lfoAmounts);

    const auto& st = stepperParameters;
    b.stepperGlide = limit (st.glide->get(), 0.0, 1.0);
    b.stepperFrequency = limit (st.frequency->get(), lowestRate, highestRate);
    b.stepperLevel = limit (st.level->get(), 0.0, 1.0);
    b.stepperReset = st.reset->get();
    b.stepperSynchronised = st.synchronize->get();
    b.stepperDivisor = b.stepperSynchronised ? rateToDivisor (b.stepperFrequency) : 0.0f;
    b.stepperPhaseStep = phaseStep (b.stepperSynchronised ? bpm / b.stepperDivisor : b.stepperFrequency, sampleRate);
    b.stepperGlideStep = glideOverCycle (b.stepperGlide, b.stepperSynchronised, b.stepperDivisor, bpm, b.stepperFrequency, (float) sampleRate);
    b.numberOfSteps = st.numberOfSteps->get();

    for (size_t i = 0; i < b.stepValues.size(); ++i)
        b.stepValues[i] = st.steps[i]->get();

    takeAmounts (st, stepperRoutes, b.stepperAmounts);
}

void QuillandromeAudioProcessor::runModulationStep (float sideChainSample)
{
    // A sample that is not a number carries no level: taken as silence, it cannot poison the
    // sources' state, which nothing else would ever reset.
    if (! std::isfinite (sideChainSample))
        sideChainSample = 0.0f;

    runEnvelopeSection (sideChainSample);
    runLFOSection (sideChainSample);
    runStepperSection (sideChainSample);
    advanceStep();

    // The envelope moves last, so the sections above read the value of the previous step.
    envelope.process ((float) modulationBlock.sampleRate);

    if (lfoPhase > fullCycle)
        lfoPhase -= fullCycle;
}

void QuillandromeAudioProcessor::runEnvelopeSection (float x)
{
    const auto& b = modulationBlock;
    auto value = 0.0f;

    if (b.envelopeOn)
    {
        auto& levelSum = modulationSum (ModulationSum::envelopeLevel);
        const auto levelModulation = (float) (levelSum * 0.01);
        const auto level = limit (b.envelopeLevel + levelModulation, 0.0, 1.0);
        levelSum = 0.0f;

        const auto event = applyTriggerRule (x, b.threshold, envelopeTriggered, ! envelope.isActive());

        if (event == DetectorEvent::zero)
            envelope.release();
        else if (event == DetectorEvent::fired)
            envelope.trigger();

        // Ends most releases well before their curve reaches 0.
        if (envelope.isRelease() && (double) envelope.getOutput() <= 0.005)
            envelope.stop();

        // 1 at sensitivity 0; at sensitivity 1 the side chain's instantaneous magnitude.
        const auto sensitivity = b.envelopeSensitivity;
        const auto follower = (std::abs (x) * sensitivity + 1.0f) - sensitivity;
        value = limit (follower * (envelope.getOutput() * level), 0.0, 1.0);

        addRouted (envelopeRoutes, b.envelopeAmounts, value);
    }
    else
    {
        envelope.stop();
        modulationSum (ModulationSum::envelopeLevel) = 0.0f;
    }

    lastEnvelopeOutput = value;
}

void QuillandromeAudioProcessor::runLFOSection (float x)
{
    const auto& b = modulationBlock;
    auto out = 0.0f;

    if (b.lfoOn)
    {
        const auto sampleRate = b.sampleRate;
        const auto bpm = blockBpm;

        const auto pulseWidth = b.lfoPulseWidth;
        // The envelope's share is in the parameter's own units: hertz free, the rate scale synchronised.
        auto& frequencySum = modulationSum (ModulationSum::lfoFrequency);
        const auto frequency = limit (b.lfoFrequency + frequencySum, lowestRate, highestRate);
        frequencySum = 0.0f;

        if (applyTriggerRule (x, b.threshold, lfoTriggered, b.lfoReset) == DetectorEvent::fired)
        {
            lfoPhase = b.lfoResetPoint * fullCycle;
            lfoFadeIn = 0.0f;
        }

        const auto synchronised = b.lfoSynchronised;
        auto divisor = 0.0f;

        if (synchronised)
        {
            divisor = lfoRateBins.divisorOf (frequency);
            lfoPhase = advancePhase (lfoPhase, phaseStep (bpm / divisor, sampleRate));
        }
        else
        {
            lfoPhase = advancePhase (lfoPhase, phaseStep (frequency, sampleRate));
        }

        lfoFadeIn = b.lfoFadeInstant ? 1.0f : (float) (lfoFadeIn + b.lfoFadeStep);

        float value;

        if (b.lfoWaveform == (int) LFOWaveform::random)
        {
            // The pulse width is the random waveform's glide, aimed at the previous step's held
            // value: a new draw shows one step later.
            value = waveforms.sampleAndHold (lfoPhase, random);
            glideOverCycle (pulseWidth, synchronised, divisor, bpm, frequency, (float) sampleRate)
                .apply (lfoRandomSmoothed, lfoRandomPrevious);
            lfoRandomPrevious = value;
            value = lfoRandomSmoothed;
        }
        else
        {
            const auto warped = warpPhase (lfoPhase * cyclesPerRadian, pulseWidth) * fullCycle;
            value = warpedWaveforms[(size_t) b.lfoWaveform](warped);
        }

        if (b.lfoUnipolar)
            value = value * 0.5f + 0.5f;

        auto level = b.lfoLevel;

        if (b.lfoFadeIn > 0.0f)
        {
            if (lfoFadeIn >= 1.0f)
                lfoFadeIn = 1.0f;

            level = level * lfoFadeIn;
        }

        out = limit (level * value, -1.0, 1.0);

        addRouted (lfoRoutes, b.lfoAmounts, out);
    }
    else
    {
        modulationSum (ModulationSum::lfoFrequency) = 0.0f;
    }

    lastLFOOutput = out;
}

void QuillandromeAudioProcessor::runStepperSection (float x)
{
    const auto& b = modulationBlock;
    auto out = 0.0f;

    if (b.stepperOn)
    {
        if (applyTriggerRule (x, b.threshold, stepperTriggered, b.stepperReset) == DetectorEvent::fired)
        {
            setStep (0);
            stepperPhase = 0.0f;
        }

        stepperPhase = advancePhase (stepperPhase, b.stepperPhaseStep);

        // Aims at the step that was playing before this one's target is taken: a new step's
        // value shows one modulation step after the step begins.
        b.stepperGlideStep.apply (stepperValue, stepperTarget);
        stepperTarget = b.stepValues[(size_t) step];

        out = limit (b.stepperLevel * stepperValue, -1.0, 1.0);

        addRouted (stepperRoutes, b.stepperAmounts, out);
    }

    lastStepperOutput = out;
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
    const auto numberOfSteps = modulationBlock.numberOfSteps;
    setStep (step >= numberOfSteps - 1 ? 0 : step + 1);
}
