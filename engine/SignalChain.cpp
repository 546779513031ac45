/*
 * Turns a host block into output: parameters become glide targets, the block is cut into slices no
 * longer than the prepared maximum, and a slice runs drive, soft clip and two filters between the
 * oversampler's two conversions, then pan, dry/wet mix and level. Within a sample modulation comes
 * first: the side chain steps the sources, and their sums are scaled, added to the gliding
 * parameters and cleared as they are used. The exponentials behind the drive and the filters are
 * kept in memos that outlive a slice and are emptied by prepareToPlay.
 */
#include "core/PluginProcessor.h"

#include "core/ChoiceLists.h"
#include "core/ParameterTable.h"
#include "engine/EngineConstants.h"
#include "engine/FastMath.h"
#include "engine/SoftClip.h"

#include <array>
#include <bit>
#include <cstdint>

namespace
{
// Each glide lasts this long; prepareToPlay makes it floor(0.02205 x rate) samples.
constexpr double smoothingSeconds = 0.02205;

// The scales that turn an accumulated amount x output into each destination's units, in the
// order of the signal's sums: balance, drive, then each filter's cutoff, resonance and gain.
constexpr double balanceScale = 0.01;
// A sum of 100 moves the drive by 24 dB.
constexpr double driveScale = 0.24;          // dB
constexpr double cutoffScale = 1.195894;     // semitones
constexpr double resonanceScale = 0.01;
constexpr double gainScale = 0.24;           // dB

// Multiplied into modulationSums index for index. The static_assert in processSlice checks the
// length but not the order, so a reordered ModulationSum would compile and scale the wrong
// destinations.
constexpr std::array<double, 8> signalSumScales { balanceScale, driveScale,
                                                  cutoffScale,  resonanceScale, gainScale,
                                                  cutoffScale,  resonanceScale, gainScale };

// 24 dB: 10^(24 / 20) = 15.8489.
constexpr double maximumDriveGain = 15.848931924611133; // the drive's highest setting as a gain

constexpr int serialMode = static_cast<int> (RoutingMode::serial);

// Cutoff in hertz as a note number.
float noteNumber (float cutoff)
{
    // The concert pitch itself gives concertPitchNote, and doubling the cutoff adds 12. The
    // smoothers glide over this number, so equal musical intervals take equal steps.
    return 12.0f * std::log2 (cutoff * (1.0f / (float) concertPitchHz)) + concertPitchNote;
}

// What a filter that is off is handed: it reads none of it.
const FilterQuantities unread {};

// Stricter than == for zeros, since +0 and -0 differ, and looser for NaN, which matches itself
// when the bits agree. A memo hit therefore means the very same input.
bool sameBits (float a, float b)
{
    return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b);
}

} // namespace

// The pieces of one filter that the sample loop reads and advances.
struct QuillandromeAudioProcessor::FilterSettings
{
    // Built anew for each slice by position, so the order of these fields is the order of the
    // initialisers in processSlice. Neighbours share a type: swapping two smoothers or two sums
    // would still compile. The references reach into the processor, which is how glides, sums and
    // memos carry on from slice to slice.
    bool powerOn;
    int typeIndex;
    FilterPlan plan;
    FilterPairRecords records;
    const FilterConstants& constants;
    Smoother& noteSmoother;
    Smoother& resonanceSmoother;
    Smoother& gainSmoother;
    float& cutoffModulation;
    float& resonanceModulation;
    float& gainModulation;
    QuantitiesMemo& memo;
};

void QuillandromeAudioProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    // At least 1 after this call, whatever the host announces: processBlock takes a
    // maximumBlockSize of 0 to mean that nothing was prepared, and also uses it as its slice step.
    processSpec = { sampleRate, (juce::uint32) juce::jmax (1, maximumExpectedSamplesPerBlock), (juce::uint32) getTotalNumOutputChannels() };

    oversampling.initProcessing ((size_t) processSpec.maximumBlockSize);
    oversampling.reset();

    for (auto& line : combDelayLines)
        line.prepare (sampleRate, getTotalNumInputChannels());

    panner.setRule (juce::dsp::PannerRule::linear);
    panner.prepare (processSpec);
    panner.reset();

    dryWetMixer.setMixingRule (juce::dsp::DryWetMixingRule::linear);
    dryWetMixer.prepare (processSpec);
    dryWetMixer.reset();

    outputGain.prepare (processSpec);
    outputGain.reset();

    for (auto* smoother : { &balanceSmoother, &driveSmoother, &filter1NoteSmoother, &filter2NoteSmoother,
                            &filter1ResonanceSmoother, &filter2ResonanceSmoother, &filter1GainSmoother, &filter2GainSmoother })
        smoother->reset (getSampleRate(), smoothingSeconds);

    // The remembered results are dropped, so the first sample after preparing works out its filter
    // quantities and drive gain afresh.
    filter1Memo.valid = false;
    filter2Memo.valid = false;
    driveMemoValid = false;
}

void QuillandromeAudioProcessor::releaseResources() {}

void QuillandromeAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    // Output channels without a matching input may hold leftovers. They are silenced before the
    // early returns below, so a block that passes unprocessed does not play them.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // Both are views into the host's buffer, not copies: writing to mainInput writes the output in
    // place.
    auto mainInput = getBusBuffer (buffer, true, 0);
    const auto sideChain = getBusBuffer (buffer, true, 1);

    // Targets are set even for a block that then returns early, but the glides advance only in
    // processSlice, one step per sample.
    balanceSmoother.setTargetValue (inputParameters.balance->get());
    driveSmoother.setTargetValue (inputParameters.drive->get());
    filter1NoteSmoother.setTargetValue (noteNumber (filter1Parameters.cutoff->get()));
    filter2NoteSmoother.setTargetValue (noteNumber (filter2Parameters.cutoff->get()));
    filter1ResonanceSmoother.setTargetValue (filter1Parameters.resonance->get());
    filter2ResonanceSmoother.setTargetValue (filter2Parameters.resonance->get());
    filter1GainSmoother.setTargetValue (filter1Parameters.gain->get());
    filter2GainSmoother.setTargetValue (filter2Parameters.gain->get());

    // Without a transport position the block passes as it came.
    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();

    if (! position.hasValue())
        return;

    // A tempo that is not a finite number tells nothing; taken, it would leave the LFO's and the
    // stepper's phases broken for good.
    if (const auto bpm = position->getBpm(); bpm.hasValue() && std::isfinite ((float) *bpm))
    {
        // A block without a usable tempo skips this, so the last one received stays in force.
        blockBpm = (float) *bpm;
        hostBpm.store (blockBpm, std::memory_order_relaxed);
    }

    // Nothing was prepared: there is nowhere to process into.
    if (processSpec.maximumBlockSize == 0 || mainInput.getNumChannels() == 0)
        return;

    prepareModulationBlock();

    // A host may hand over more than it announced; the buffers hold only the announced maximum.
    const auto sliceLength = (int) processSpec.maximumBlockSize;

    // With 512 announced and 1200 samples delivered, the slices start at 0, 512 and 1024 and hold
    // 512, 512 and 176 samples. An empty block runs no slice.
    for (int start = 0; start < mainInput.getNumSamples(); start += sliceLength)
        processSlice (mainInput, sideChain, start, juce::jmin (sliceLength, mainInput.getNumSamples() - start));

    // The editor shows the sources' outputs as the block's last step left them.
    constexpr auto relaxed = std::memory_order_relaxed;
    // The three values are independent readings for display, so no ordering between the stores is
    // needed.
    envelopeOutput.store (lastEnvelopeOutput, relaxed);
    lfoOutput.store (lastLFOOutput, relaxed);
    stepperOutput.store (lastStepperOutput, relaxed);
}

// Must run exactly once per sample for each filter, because it advances the three glides and
// consumes the three sums. The result refers to the filter's memo or to the shared unread value,
// and a later call for the same filter may overwrite the memo.
const FilterQuantities& QuillandromeAudioProcessor::nextFilterQuantities (FilterSettings& filter)
{
    const auto noteSmoothed = filter.noteSmoother.getNextValue();
    const auto resonanceSmoothed = filter.resonanceSmoother.getNextValue();
    const auto gainSmoothed = filter.gainSmoother.getNextValue();

    // The sums are taken and cleared before the power test. Otherwise a filter that is off would
    // pile up modulation and jump when switched on.
    const auto cutoffModulation = filter.cutoffModulation;
    const auto resonanceModulation = filter.resonanceModulation;
    const auto gainModulation = filter.gainModulation;
    filter.cutoffModulation = 0.0f;
    filter.resonanceModulation = 0.0f;
    filter.gainModulation = 0.0f;

    // A filter that is off passes its input: its quantities would go unread. Its smoothers
    // still move, so that it comes back where the parameters are.
    if (! filter.powerOn)
        return unread;

    // Counted from concert pitch rather than as an absolute note, so 0 stands for concertPitchHz
    // and 12 for twice that when the exponential is taken below.
    const auto note = (cutoffModulation + -concertPitchNote) + noteSmoothed;
    const auto resonance = resonanceSmoothed + resonanceModulation;
    const auto gain = gainSmoothed + gainModulation;
    const auto sampleRate = getSampleRate();
    auto& memo = filter.memo;

    // The key covers the type, the three modulated values and the sample rate. Once the glides
    // have settled and modulation is still, this spares the exponentials and
    // computeFilterQuantities at each sample.
    if (memo.valid && memo.typeIndex == filter.plan.typeIndex && sameBits (note, memo.note) && sameBits (resonance, memo.resonance)
        && sameBits (gain, memo.gain) && juce::exactlyEqual (sampleRate, memo.sampleRate))
        return memo.quantities;

    // Modulation can push the note past the parameter's range, so the limit is applied to the
    // finished frequency.
    const auto rawCutoff = (float) (concertPitchHz * fastExp (note * nepersPerSemitone));
    const auto cutoff = (float) juce::jlimit ((double) lowestCutoff, (double) highestCutoff, (double) rawCutoff);

    // Only what the type reads is worked out: each exponential costs a division.
    auto q = 1.0f;

    if (filter.plan.readsQ())
    {
        // Resonance 0 gives a Q of about 1, 0.5 about the square root of highestQ, and 1 about
        // highestQ. Modulated values beyond that range are caught by the limit.
        const auto rawQ = (float) fastExp (resonance * lnHighestQ);
        q = (float) juce::jlimit (lowestQ, highestQ, (double) rawQ);
    }

    // The comb reads the same resonance linearly, held at or below highestCombFeedback. This is a
    // plain clamp, cheap enough to do for a type that does not read it.
    const auto feedback = (float) juce::jlimit (0.0, highestCombFeedback, (double) resonance);
    const auto gainDb = filter.plan.reads.gain ? (float) juce::jlimit ((double) -largestGainDb, (double) largestGainDb, (double) gain) : 0.0f;

    memo.valid = true;
    memo.typeIndex = filter.plan.typeIndex;
    memo.note = note;
    memo.resonance = resonance;
    memo.gain = gain;
    memo.sampleRate = sampleRate;
    memo.quantities = computeFilterQuantities (filter.plan, filter.constants, cutoff, q, gainDb, feedback, sampleRate);
    return memo.quantities;
}

// Expects numSamples to be no more than the prepared maximum. start offsets the main input and the
// side chain alike, which keeps the two aligned.
void QuillandromeAudioProcessor::processSlice (juce::AudioBuffer<float>& mainInput,
                                               const juce::AudioBuffer<float>& sideChain,
                                               int start,
                                               int numSamples)
{
    juce::dsp::AudioBlock<float> block (mainInput.getArrayOfWritePointers(),
                                        (size_t) mainInput.getNumChannels(),
                                        (size_t) start,
                                        (size_t) numSamples);

    // The dry signal has to be stored before the chain overwrites the block in place. The latency
    // is set first so that the dry samples are delayed to line up with the converted wet ones.
    dryWetMixer.setWetLatency ((float) oversampling.getLatencyInSamples());
    dryWetMixer.pushDrySamples (block);

    auto work = oversampling.processSamplesUp (block);

    // The frames below hold two samples, so no more than two channels are filtered.
    const auto numChannels = juce::jmin (mainInput.getNumChannels(), (int) work.getNumChannels(), 2);

    // Taken once per slice: a switch or a type changed mid-slice plays from the next one.
    const auto power1 = filter1Parameters.power->get();
    const auto power2 = filter2Parameters.power->get();
    const auto type1 = filter1Parameters.type->getIndex();
    const auto type2 = filter2Parameters.type->getIndex();

    FilterSettings filter1 { power1,
                             type1,
                             planFilter (power1, type1),
                             pairRecordsOf (filterStages, combDelayLines, 1),
                             filter1Constants,
                             filter1NoteSmoother,
                             filter1ResonanceSmoother,
                             filter1GainSmoother,
                             modulationSum (ModulationSum::filter1Cutoff),
                             modulationSum (ModulationSum::filter1Resonance),
                             modulationSum (ModulationSum::filter1Gain),
                             filter1Memo };
    FilterSettings filter2 { power2,
                             type2,
                             planFilter (power2, type2),
                             pairRecordsOf (filterStages, combDelayLines, 2),
                             filter2Constants,
                             filter2NoteSmoother,
                             filter2ResonanceSmoother,
                             filter2GainSmoother,
                             modulationSum (ModulationSum::filter2Cutoff),
                             modulationSum (ModulationSum::filter2Resonance),
                             modulationSum (ModulationSum::filter2Gain),
                             filter2Memo };
    // The routing is also read once per slice, so it cannot change between two samples of the
    // loop.
    const auto serial = inputParameters.mode->getIndex() == serialMode;
    const auto anySourceOn = modulationBlock.envelopeOn || modulationBlock.lfoOn || modulationBlock.stepperOn;

    // One sample of every channel, run through one filter in place.
    const auto runFilter = [numChannels] (const FilterSettings& filter, const FilterQuantities& quantities, std::array<float, 2>& frame)
    {
        // Stereo takes both channels through the filter together; mono uses the first channel's
        // stages and comb line and leaves frame[1] untouched.
        if (numChannels == 2)
            processFilterPair (filter.plan, frame[0], frame[1], quantities, filter.records);
        else
            frame[0] = processFilterSample (frame[0], filter.powerOn, filter.typeIndex, quantities,
                                            filter.records.firstStages[0], filter.records.secondStages[0], filter.records.combLines[0], 0);
    };

    static_assert (signalSumScales.size() == numSignalSums);

    // The rate-converted block's channels, found once rather than at every sample.
    std::array<float*, 2> channelData {};

    for (int channel = 0; channel < numChannels; ++channel)
        channelData[(size_t) channel] = work.getChannelPointer ((size_t) channel);

    for (int sample = 0; sample < numSamples; ++sample)
    {
        // One modulation step per pair of side chain channels, taken from the first of the pair:
        // mono and stereo give one step per sample, four channels give two. Without a side chain
        // no step runs here.
        for (int channel = 0; channel < sideChain.getNumChannels(); channel += 2)
            runModulationStep (sideChain.getSample (channel, start + sample));

        // With every source off the sums stay +0, which scaling would leave as it is.
        if (anySourceOn)
            for (std::size_t i = 0; i < numSignalSums; ++i)
                modulationSums[i] = static_cast<float> (modulationSums[i] * signalSumScales[i]);

        // The glide and the scaled modulation can add up to less than 0 or more than 1, hence the
        // limit: the two filter shares derived from it must not turn negative.
        auto& balanceSum = modulationSum (ModulationSum::balance);
        const auto balance = juce::jlimit (0.0, 1.0, (double) (balanceSmoother.getNextValue() + balanceSum));
        balanceSum = 0.0f;

        auto& driveSum = modulationSum (ModulationSum::drive);
        const auto driveDb = driveSmoother.getNextValue() + driveSum;
        driveSum = 0.0f;

        // Usually the drive stands still, and then the exponential is skipped. 12 dB gives a gain
        // of about 3.98; values below 0 dB are held at 1 and those above 24 dB at
        // maximumDriveGain, so modulation cannot make the drive attenuate.
        if (! driveMemoValid || ! sameBits (driveDb, driveMemoDb))
        {
            driveMemoGain = (float) juce::jlimit (1.0, maximumDriveGain, (double) (float) fastExp (driveDb * decibelsToNepers));
            driveMemoDb = driveDb;
            driveMemoValid = true;
        }

        const auto driveGain = driveMemoGain;

        // Both are called whether or not the filters are on, and after the scaling above, since
        // they read the scaled sums and clear them.
        const auto& quantities1 = nextFilterQuantities (filter1);
        const auto& quantities2 = nextFilterQuantities (filter2);

        // The shares add up to 1: a balance of 0.25 sends 0.75 of the clipped signal to filter 1
        // and 0.25 to filter 2.
        const auto toFilter2 = (float) balance;
        const auto toFilter1 = (float) (1.0 - balance);

        std::array<float, 2> clipped {}, through1 {}, through2 {};

        for (int channel = 0; channel < numChannels; ++channel)
        {
            clipped[(size_t) channel] = softClip (channelData[(size_t) channel][sample] * driveGain);
            through1[(size_t) channel] = clipped[(size_t) channel] * toFilter1;
        }

        // Has to come before through2 is filled, because in serial mode filter 2 is fed with
        // filter 1's output.
        runFilter (filter1, quantities1, through1);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto x = clipped[(size_t) channel];
            // In serial mode filter 2 hears filter 1's output plus its own share of the clipped
            // signal, so at balance 1 the signal reaches filter 2 alone. With both filters off the
            // shares add back up to the clipped signal.
            through2[(size_t) channel] = serial ? through1[(size_t) channel] + x * toFilter2 : x * toFilter2;
        }

        runFilter (filter2, quantities2, through2);

        for (int channel = 0; channel < numChannels; ++channel)
        {
            const auto out1 = through1[(size_t) channel];
            const auto out2 = through2[(size_t) channel];
            // In serial mode out2 already contains filter 1's output; adding out1 would count it
            // twice.
            channelData[(size_t) channel][sample] = serial ? out2 : out1 + out2;
        }
    }

    oversampling.processSamplesDown (block);

    juce::dsp::ProcessContextReplacing<float> context (block);

    // The linear rule leaves both channels at gain 1 in the centre and gives 0 and 2 at the
    // extremes.
    panner.setPan (outputParameters.pan->get());
    panner.process (context);

    dryWetMixer.setWetMixProportion (outputParameters.mix->get());
    // Mixing after the panner keeps the dry signal unpanned, and mixing before the output gain
    // lets the level act on dry and wet together.
    dryWetMixer.mixWetSamples (block);

    const auto level = outputParameters.level->get();
    // A level at or below silentOutputLevel becomes a gain of exactly 0 rather than a very small
    // one.
    outputGain.setGainLinear (juce::Decibels::decibelsToGain (level, silentOutputLevel));
    outputGain.process (context);
}
