// The processor on the threads a host and the editor use at once: the audio thread processes,
// a thread of the host's restores a saved state, and the message thread writes parameters and
// reads the display values.

#include "support/AudioThread.h"
#include "support/ParameterSweeps.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using namespace signals;

constexpr int blockSize = 256;

// What each parameter means to the engine. A switch that a host set to, say, 0.8 stays at
// 0.8 when a restore turns it on, because it is on already.
std::vector<float> valuesOf (juce::AudioProcessor& processor)
{
    std::vector<float> values;

    for (auto* parameter : processor.getParameters())
    {
        if (auto* toggle = dynamic_cast<juce::AudioParameterBool*> (parameter))
            values.push_back (toggle->get() ? 1.0f : 0.0f);
        else
            values.push_back (parameter->getValue());
    }

    return values;
}

juce::MemoryBlock stateOf (juce::AudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}


TEST (ProcessorThreads, RestoreOnAHostThreadWhileAudioRunsAndTheMessageThreadWrites)
{
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());

    QuillandromeAudioProcessor source;
    juce::Random random (63);
    parameter_sweeps::setEveryParameter (source, parameter_sweeps::Setting::random, random);
    const auto saved = stateOf (source);

    QuillandromeAudioProcessor expected;
    expected.setStateInformation (saved.getData(), (int) saved.getSize());

    ProcessorHarness harness (48000.0, 2, 2, blockSize);
    auto& processor = harness.processor;
    harness.prepare();

    {
        AudioThread audio (processor, blockSize, 61);
        std::atomic<bool> restoring { true };

        std::thread host ([&]
        {
            for (int i = 0; i < 200; ++i)
                processor.setStateInformation (saved.getData(), (int) saved.getSize());

            restoring = false;
        });

        // The editor's part: edits, and the timers' reads of the display values.
        float displayed = 0.0f;

        while (restoring)
        {
            parameter_sweeps::setEveryParameter (processor, parameter_sweeps::Setting::random, random);
            displayed += processor.hostBpm.load() + processor.envelopeOutput.load() + processor.stepperOutput.load()
                       + (float) processor.currentStep.load() + processor.lfoOutput.load();
        }

        host.join();
        EXPECT_TRUE (std::isfinite (displayed));

        // The last word is the host's: one more restore, the audio thread still running.
        std::thread ([&] { processor.setStateInformation (saved.getData(), (int) saved.getSize()); }).join();

        audio.waitForBlocks (2);
    }

    EXPECT_EQ (valuesOf (processor), valuesOf (expected));
    EXPECT_EQ (stateOf (processor), saved);
}
} // namespace
