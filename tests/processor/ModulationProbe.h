#pragma once

#include "core/PluginProcessor.h"
#include "support/ModulationRoutes.h"

#include <array>

// The one place where the tests reach into the engine: one modulation step, and the ten sums
// it leaves, as amount x output in each destination's own units before any scaling.
class ModulationProbe
{
public:
    using Sums = std::array<float, modulation_routes::numDestinations>;

    // Runs one modulation step on side-chain sample `x` and reads the sums where the engine
    // leaves them. The LFO must run free and not restart in the step: the envelope's share of
    // the LFO frequency is taken up within the step, so it is read off the LFO's phase advance.
    static Sums step (QuillandromeAudioProcessor& processor, float x)
    {
        using modulation_routes::Destination;
        auto& p = processor;

        jassert (p.lfoParameters.power->get() && ! p.lfoParameters.synchronize->get() && ! p.lfoParameters.reset->get());
        const auto phaseBefore = p.lfoPhase;

        // The sources read their parameters once per block, as processBlock has them do.
        p.prepareModulationBlock();
        p.runModulationStep (x);

        Sums sums {};
        const auto set = [&sums] (Destination d, float value) { sums[(size_t) d] = value; };

        using Sum = QuillandromeAudioProcessor::ModulationSum;
        set (Destination::inputBalance, p.modulationSum (Sum::balance));
        set (Destination::inputDrive, p.modulationSum (Sum::drive));
        set (Destination::filter1Cutoff, p.modulationSum (Sum::filter1Cutoff));
        set (Destination::filter1Resonance, p.modulationSum (Sum::filter1Resonance));
        set (Destination::filter1Gain, p.modulationSum (Sum::filter1Gain));
        set (Destination::filter2Cutoff, p.modulationSum (Sum::filter2Cutoff));
        set (Destination::filter2Resonance, p.modulationSum (Sum::filter2Resonance));
        set (Destination::filter2Gain, p.modulationSum (Sum::filter2Gain));

        // Filled by the LFO after the envelope has read it, so it holds this step's share.
        set (Destination::envelopeLevel, p.modulationSum (Sum::envelopeLevel));

        // Hertz actually run minus the frequency parameter; the phase must not have wrapped.
        jassert (p.lfoPhase > phaseBefore);
        const auto hertz = ((double) p.lfoPhase - phaseBefore) * p.getSampleRate() / juce::MathConstants<double>::twoPi;
        set (Destination::lfoFrequency, (float) (hertz - p.lfoParameters.frequency->get()));

        // What the sample loop does after the step: the eight signal sums are applied and cleared.
        for (std::size_t i = 0; i < QuillandromeAudioProcessor::numSignalSums; ++i)
            p.modulationSums[i] = 0.0f;

        return sums;
    }

    // The random waveform's draws from a fixed seed, so that a render can be compared bit for bit.
    static void seedRandom (QuillandromeAudioProcessor& processor, juce::int64 seed) { processor.random.setSeed (seed); }
};
