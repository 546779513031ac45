#pragma once

#include "core/Parameters.h"
#include "engine/CombDelayLine.h"
#include "engine/EnvelopeGenerator.h"
#include "engine/FilterKernel.h"
#include "engine/LFOWaveforms.h"
#include "engine/NoteValues.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>

class QuillandromeAudioProcessor final : public juce::AudioProcessor
{
public:
    QuillandromeAudioProcessor();
    ~QuillandromeAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    const juce::StringArray routingChoices;
    const juce::StringArray filterTypeChoices;
    const juce::StringArray waveformChoices;
    const juce::StringArray amplitudeTypeChoices;

    InputParameters inputParameters;
    Filter1Parameters filter1Parameters;
    Filter2Parameters filter2Parameters;
    OutputParameters outputParameters;
    DetectorParameters detectorParameters;
    EnvelopeParameters envelopeParameters;
    StepperParameters stepperParameters;
    LFOParameters lfoParameters;

    // Written by the audio thread, read by the editor's timers; a value one tick old is fine.
    std::atomic<float> hostBpm { 0.0f };
    std::atomic<float> envelopeOutput { 0.0f };
    std::atomic<float> stepperOutput { 0.0f };
    std::atomic<int> currentStep { 0 };
    std::atomic<float> lfoOutput { 0.0f };

private:
    //==============================================================================
    // Signal engine.
    std::array<FilterStageState, 8> filterStages {}; // filter x stage x channel, see filterStageIndex
    std::array<CombDelayLine, 4> combDelayLines;      // filter x channel, see combLineIndex

    using Smoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;
    Smoother balanceSmoother;
    Smoother driveSmoother;
    Smoother filter1NoteSmoother;
    Smoother filter2NoteSmoother;
    Smoother filter1ResonanceSmoother;
    Smoother filter2ResonanceSmoother;
    Smoother filter1GainSmoother;
    Smoother filter2GainSmoother;

    juce::dsp::DryWetMixer<float> dryWetMixer;
    juce::dsp::Gain<float> outputGain;
    juce::dsp::Oversampling<float> oversampling { 2, 0, juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, false, false };
    juce::dsp::Panner<float> panner;
    juce::dsp::ProcessSpec processSpec {};

    // The last quantities each filter worked out and the inputs they came from: they depend on
    // nothing else, so a filter whose inputs have not moved reuses them.
    struct QuantitiesMemo
    {
        bool valid = false;
        int typeIndex = -1;
        float note = 0.0f;
        float resonance = 0.0f;
        float gain = 0.0f;
        double sampleRate = 0.0;
        FilterQuantities quantities;
    };
    QuantitiesMemo filter1Memo;
    QuantitiesMemo filter2Memo;

    // The drive gain and the level it came from, kept for the same reason.
    bool driveMemoValid = false;
    float driveMemoDb = 0.0f;
    float driveMemoGain = 1.0f;

    struct FilterSettings;
    void processSlice (juce::AudioBuffer<float>& mainInput, const juce::AudioBuffer<float>& sideChain, int start, int numSamples);
    const FilterQuantities& nextFilterQuantities (FilterSettings&);

    //==============================================================================
    // Modulation. The sources add amount x output into these sums during a modulation step;
    // the sample loop scales, applies and clears the signal's eight at every sample. The other
    // two move the sources themselves.
    enum class ModulationSum : std::size_t
    {
        balance,
        drive,
        filter1Cutoff,
        filter1Resonance,
        filter1Gain,
        filter2Cutoff,
        filter2Resonance,
        filter2Gain,
        envelopeLevel,
        lfoFrequency
    };
    static constexpr std::size_t numSignalSums = 8; // balance ... filter2Gain
    std::array<float, static_cast<std::size_t> (ModulationSum::lfoFrequency) + 1> modulationSums {};

    float& modulationSum (ModulationSum sum) noexcept { return modulationSums[static_cast<std::size_t> (sum)]; }

    // The route tests read these sums after one modulation step; nothing else reaches in.
    friend class ModulationProbe;

    // The modulation sources' state: it lives as long as the processor, across re-activation.
    EnvelopeGenerator envelope { 0.0f, 0.0f, 0.0f, 0.0f };
    LFOWaveforms waveforms;
    bool envelopeTriggered = false;
    bool stepperTriggered = false;
    float stepperTarget = 0.0f;
    float stepperValue = 0.0f;
    float stepperPhase = 0.0f;
    bool lfoTriggered = false;
    float lfoRandomPrevious = 0.0f;
    float lfoRandomSmoothed = 0.0f;
    float lfoPhase = 0.0f;
    float lfoFadeIn = 0.0f;
    RateBinCache lfoRateBins;
    int step = 0;          // the stepper's step; setStep publishes it to currentStep
    float lastEnvelopeOutput = 0.0f, lastLFOOutput = 0.0f, lastStepperOutput = 0.0f; // published once per block
    float blockBpm = 0.0f; // the host tempo, taken once per block; hostBpm publishes it
    juce::Random random; // the random waveform's draws

    // A source's route: the sum its output adds into and the amount parameter that scales it.
    template <typename Group>
    struct Route
    {
        ModulationSum sum;
        juce::AudioParameterFloat* const Group::*amount;
    };

    static constexpr std::size_t routesPerSource = 7;
    using RouteAmounts = std::array<float, routesPerSource>;

    static const std::array<Route<EnvelopeParameters>, routesPerSource> envelopeRoutes;
    static const std::array<Route<LFOParameters>, routesPerSource> lfoRoutes;
    static const std::array<Route<StepperParameters>, routesPerSource> stepperRoutes;

    // The sources' parameters, taken once per block (an edit mid-block plays from the next one),
    // and what follows from them alone.
    struct ModulationBlock
    {
        double sampleRate = 0.0;
        bool envelopeOn = false, lfoOn = false, stepperOn = false;
        double threshold = 0.0; // worked out only when a source is on

        float envelopeLevel = 0.0f, envelopeSensitivity = 0.0f;

        float lfoFrequency = 0.0f; // the parameter; the envelope's share is added per step
        float lfoPulseWidth = 0.0f, lfoLevel = 0.0f, lfoResetPoint = 0.0f, lfoFadeIn = 0.0f;
        bool lfoSynchronised = false, lfoReset = false, lfoUnipolar = false;
        int lfoWaveform = 0;
        bool lfoFadeInstant = false;
        double lfoFadeStep = 0.0; // the fade-in's advance per step

        float stepperFrequency = 0.0f, stepperGlide = 0.0f, stepperLevel = 0.0f, stepperDivisor = 0.0f;
        bool stepperSynchronised = false, stepperReset = false;
        double stepperPhaseStep = 0.0;
        GlideStep stepperGlideStep;
        int numberOfSteps = 1;
        std::array<float, StepperParameters::numSteps> stepValues {};

        RouteAmounts envelopeAmounts {}, lfoAmounts {}, stepperAmounts {};
    };
    ModulationBlock modulationBlock;

    // Once per block, before the sample loop.
    void prepareModulationBlock();

    // One step of the envelope, LFO and stepper, driven by one side-chain sample.
    void runModulationStep (float sideChainSample);
    void runEnvelopeSection (float sideChainSample);
    void runLFOSection (float sideChainSample);
    void runStepperSection (float sideChainSample);
    template <typename Group>
    void addRouted (const std::array<Route<Group>, routesPerSource>& routes, const RouteAmounts& amounts, float output) noexcept;
    void advanceStep();
    void setStep (int newStep);

    static BusesProperties busesProperties();

    // The eight groups in host order: registration, saving and loading all walk them so.
    std::array<Parameters*, 8> parameterGroups();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuillandromeAudioProcessor)
};
