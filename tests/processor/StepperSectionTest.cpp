#include "ModulationFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace modulation_test;

namespace
{
// A processor whose stepper runs free at full level with distinct step values, no glide.
class StepperRig
{
public:
    explicit StepperRig (double sampleRate = 48000.0, std::optional<double> bpm = 120.0) : fixture (sampleRate, bpm)
    {
        *stepper.power = true;
        *stepper.level = 1.0f;
        *stepper.synchronize = false;

        for (size_t i = 0; i < stepper.steps.size(); ++i)
            *stepper.steps[i] = stepValue ((int) i);
    }

    static float stepValue (int step) { return -0.75f + 0.1f * (float) step; }

    ModulationFixture fixture;
    StepperParameters& stepper = fixture.processor.stepperParameters;
};

class StepperSection : public ::testing::Test, protected StepperRig
{
protected:
    explicit StepperSection (double sampleRate = 48000.0, std::optional<double> bpm = 120.0) : StepperRig (sampleRate, bpm) {}

    // The display values every `blockSize` samples.
    std::vector<DisplayValues> runStepper (int samples, int blockSize = 1, const SideChain& sideChain = steady)
    {
        return fixture.run (samples, sideChain, blockSize);
    }
};

struct SequenceCase
{
    const char* name;
    bool synchronised;
    float frequency;
    double bpm;
    int numberOfSteps;
    double stepSeconds;
};

void PrintTo (const SequenceCase& c, std::ostream* os) { *os << c.name; }

class StepperSequence : public StepperSection, public ::testing::WithParamInterface<SequenceCase>
{
protected:
    StepperSequence() : StepperSection (48000.0, GetParam().bpm) {}
};

TEST_P (StepperSequence, PlaysOneStepPerCycleAndWrapsAfterTheLast)
{
    const auto& c = GetParam();
    *stepper.synchronize = c.synchronised;
    *stepper.frequency = c.frequency;
    *stepper.numberOfSteps = c.numberOfSteps;

    constexpr int blockSize = 100;
    const auto stepSamples = c.stepSeconds * 48000.0;
    const auto steps = c.numberOfSteps + 4;
    const auto values = runStepper ((int) (stepSamples * steps), blockSize);

    for (int k = 0; k < steps; ++k)
    {
        // The middle of step k, read at the end of the block that holds it.
        const auto block = (size_t) ((k + 0.5) * stepSamples / blockSize);
        const auto expectedStep = k % c.numberOfSteps;
        EXPECT_EQ (values[block].step, expectedStep) << "step " << k;
        EXPECT_NEAR (values[block].stepper, stepValue (expectedStep), 1.0e-6f) << "step " << k;
    }
}

INSTANTIATE_TEST_SUITE_P (Rates,
                          StepperSequence,
                          ::testing::Values (SequenceCase { "free 2 Hz, 4 steps", false, 2.0f, 120.0, 4, 0.5 },
                                             SequenceCase { "free 10 Hz, 3 steps", false, 10.0f, 120.0, 3, 0.1 },
                                             SequenceCase { "quarter at 120 BPM, 16 steps", true, 51.73f, 120.0, 16, 0.5 },
                                             SequenceCase { "quarter at 90 BPM, 5 steps", true, 51.73f, 90.0, 5, 2.0 / 3.0 },
                                             SequenceCase { "one bar at 120 BPM, 2 steps", true, 36.0f, 120.0, 2, 2.0 }));

TEST_F (StepperSection, OneStepHoldsItsValue)
{
    *stepper.numberOfSteps = 1;
    *stepper.frequency = 10.0f;

    const auto values = runStepper (48000, 100);

    for (const auto& v : values)
    {
        ASSERT_EQ (v.step, 0);
        ASSERT_NEAR (v.stepper, stepValue (0), 1.0e-6f);
    }
}

// A step beyond a lowered count plays to its end, then the sequence starts over.
TEST_F (StepperSection, LoweringTheStepCountLetsTheCurrentStepFinish)
{
    *stepper.frequency = 10.0f; // 4800 samples a step
    runStepper (10 * 4800 + 2400, 100);
    ASSERT_EQ (fixture.displayValues().step, 10);

    *stepper.numberOfSteps = 4;
    const auto values = runStepper (6 * 4800, 100);

    EXPECT_EQ (values[(2400 - 200) / 100].step, 10);
    EXPECT_NEAR (values[(2400 - 200) / 100].stepper, stepValue (10), 1.0e-6f);

    for (int k = 0; k < 5; ++k)
        EXPECT_EQ (values[(size_t) ((2400 + 2400 + k * 4800) / 100)].step, k % 4) << "after " << k << " steps";
}

// The glide aims at the step that was playing: a new value shows one modulation step after its step begins.
TEST_F (StepperSection, AtGlideZeroEachValueShowsOneStepAfterItsStepBegins)
{
    *stepper.frequency = 10.0f;
    const auto values = runStepper (6000);

    EXPECT_EQ (values[0].stepper, 0.0f); // still gliding to the value it held before
    EXPECT_NEAR (values[1].stepper, stepValue (0), 1.0e-6f);

    const auto firstOfStep1 = std::find_if (values.begin(), values.end(), [] (const auto& v) { return v.step == 1; });
    ASSERT_NE (firstOfStep1, values.end());

    // The advance sample, the first sample playing step 1, then its value.
    EXPECT_NEAR (firstOfStep1[0].stepper, stepValue (0), 1.0e-6f);
    EXPECT_NEAR (firstOfStep1[1].stepper, stepValue (0), 1.0e-6f);
    EXPECT_NEAR (firstOfStep1[2].stepper, stepValue (1), 1.0e-6f);
}

// A full glide's time constant is one step, free or synchronised to the tempo.
TEST (StepperGlide, AtFullGlideCoversAbout63PercentWithinAStep)
{
    for (const auto synchronised : { false, true })
    {
        StepperRig rig;
        auto& stepper = rig.stepper;
        *stepper.numberOfSteps = 1;
        *stepper.synchronize = synchronised;
        *stepper.frequency = synchronised ? 53.0f : 2.0f; // a quarter note at 120 bpm, or 2 Hz: 24000 samples a step
        *stepper.glide = 1.0f;
        *stepper.steps[0] = 1.0f;

        const auto values = rig.fixture.run (48000, steady, 1000);

        EXPECT_NEAR (values[23].stepper, 1.0 - std::exp (-1.0), 0.002) << (synchronised ? "synchronised" : "free");
        EXPECT_NEAR (values[47].stepper, 1.0 - std::exp (-2.0), 0.002) << (synchronised ? "synchronised" : "free");
    }
}

struct ResetCase
{
    bool reset;
    int stepAt100; // the step this many samples after the transient
    int stepAt23100;
    int stepAt25100;
};

class StepperTransient : public StepperSection, public ::testing::WithParamInterface<ResetCase>
{
};

TEST_P (StepperTransient, RestartsTheSequenceOnlyWithResetOn)
{
    *stepper.reset = GetParam().reset;
    *stepper.frequency = 2.0f; // 24000 samples a step

    // Silence re-arms but never fires; the transient comes in the middle of step 2.
    const auto values = runStepper (60000 + 30000, 100, [] (juce::int64 s) { return s < 60000 ? 0.0f : 0.5f; });

    EXPECT_EQ (values[599].step, 2);
    EXPECT_EQ (values[600].step, GetParam().stepAt100);
    EXPECT_EQ (values[600 + 230].step, GetParam().stepAt23100);
    EXPECT_EQ (values[600 + 250].step, GetParam().stepAt25100);
}

INSTANTIATE_TEST_SUITE_P (ResetSwitch,
                          StepperTransient,
                          ::testing::Values (ResetCase { true, 0, 0, 1 }, ResetCase { false, 2, 3, 3 }));

TEST_F (StepperSection, PowerOffShowsZeroAndFreezesStepAndPhase)
{
    *stepper.frequency = 2.0f; // 24000 samples a step
    runStepper (36000, 100);
    ASSERT_EQ (fixture.displayValues().step, 1);

    *stepper.power = false;
    for (const auto& v : runStepper (48000, 100))
    {
        ASSERT_EQ (v.step, 1);
        ASSERT_EQ (v.stepper, 0.0f);
    }

    *stepper.power = true;
    const auto values = runStepper (24000, 100);
    EXPECT_EQ (values[110].step, 1); // the half step that was left
    EXPECT_EQ (values[130].step, 2);
}

class StepperWithoutTempo : public StepperSection
{
protected:
    StepperWithoutTempo() : StepperSection (48000.0, std::nullopt) {}
};

TEST_F (StepperWithoutTempo, StandsStillWhenSynchronised)
{
    *stepper.synchronize = true;
    *stepper.glide = 0.5f;

    for (const auto& v : runStepper (48000, 100))
    {
        ASSERT_EQ (v.step, 0);
        ASSERT_EQ (v.stepper, 0.0f);
    }

    // At glide 0 the first value still shows, though nothing moves on.
    *stepper.glide = 0.0f;
    for (const auto& v : runStepper (48000, 100))
    {
        ASSERT_EQ (v.step, 0);
        ASSERT_NEAR (v.stepper, stepValue (0), 1.0e-6f);
    }
}

// The step values are copied once per block. The block runs on its own thread; an edit lands
// while it plays step 2 or earlier, before the step it changes, and must wait for the next block.
TEST (StepperStepValues, AValueChangedDuringABlockTakesEffectAtTheNextBlock)
{
    constexpr int stepSamples = 4800;        // 10 Hz at 48 kHz
    constexpr int blockSamples = 4 * stepSamples - 2400; // ends in the middle of step 4

    for (int attempt = 0; attempt < 20; ++attempt)
    {
        StepperRig rig;
        *rig.stepper.frequency = 10.0f;
        *rig.stepper.numberOfSteps = 4;
        *rig.stepper.steps[3] = 0.0f;

        auto& processor = rig.fixture.processor;
        juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels(), blockSamples);
        auto side = processor.getBusBuffer (buffer, true, 1);
        for (int channel = 0; channel < side.getNumChannels(); ++channel)
            juce::FloatVectorOperations::fill (side.getWritePointer (channel), 0.5f, blockSamples);

        juce::MidiBuffer midi;
        std::atomic<bool> done { false };
        std::thread audio ([&] { processor.processBlock (buffer, midi); done = true; });

        while (! done && processor.currentStep.load() < 1)
            std::this_thread::yield();

        *rig.stepper.steps[3] = 1.0f;
        const auto editedInTime = ! done && processor.currentStep.load() <= 2;
        audio.join();

        if (! editedInTime)
            continue;

        EXPECT_EQ (processor.currentStep.load(), 3);
        EXPECT_FLOAT_EQ (processor.stepperOutput.load(), 0.0f) << "the block kept the value it started with";

        rig.fixture.run (100, steady);
        EXPECT_FLOAT_EQ (processor.stepperOutput.load(), 1.0f) << "the next block plays the new value";
        return;
    }

    FAIL() << "the edit never landed during the block";
}
} // namespace
