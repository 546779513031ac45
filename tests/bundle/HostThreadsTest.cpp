// The bundle on the threads a host uses at once: its audio thread processes, another of its
// threads restores the component's state, and its message thread automates parameters or
// runs the open editor.

#include "support/AudioThread.h"
#include "support/HostedSession.h"
#include "support/ParameterSweeps.h"
#include "support/PluginInterfaces.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
using namespace signals;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

TEST (HostThreads, RestoreOnAHostThreadWhileAudioRunsAndTheMessageThreadAutomates)
{
    ASSERT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
    juce::Random random (73);

    juce::MemoryBlock saved;
    {
        HostedSession source (sampleRate, blockSize);
        ASSERT_TRUE (source.isLoaded());
        ASSERT_TRUE (source.reconfigure (2, 2, blockSize));
        parameter_sweeps::setEveryParameter (*source.plugin, parameter_sweeps::Setting::random, random);
        source.process (noise (blockSize, 2), nullptr, blockSize); // the edits reach the processor with a block
        saved = PluginInterfaces (*source.plugin).getState();
        ASSERT_GT (saved.getSize(), 0u);
    }

    HostedSession session (sampleRate, blockSize);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, blockSize));
    const PluginInterfaces interfaces (*session.plugin);
    ASSERT_TRUE (interfaces.isComplete());

    {
        AudioThread audio (*session.plugin, blockSize, 71);
        std::atomic<bool> restoring { true };
        std::atomic<int> restored { 0 };

        std::thread host ([&]
        {
            for (int i = 0; i < 50; ++i)
                restored += interfaces.setState (saved) ? 1 : 0;

            restoring = false;
        });

        while (restoring)
            parameter_sweeps::setEveryParameter (*session.plugin, parameter_sweeps::Setting::random, random);

        host.join();
        EXPECT_EQ (restored.load(), 50);

        // Let the last edits reach the processor, then restore once more, still processing.
        audio.waitForBlocks (2);
        std::thread ([&] { EXPECT_TRUE (interfaces.setState (saved)); }).join();
        audio.waitForBlocks (2);
    }

    // Every parameter, and the bypass, holds the restored value: the state reads back byte for byte.
    EXPECT_EQ (interfaces.getState(), saved);
}

// The editor open: its timer pulls every parameter on the message thread while a host thread
// restores two projects in turn and the audio thread processes. The last restore holds:
// every parameter and the bypass read back byte for byte.
TEST (HostThreads, RestoresWhileAudioRunsAndTheOpenEditorPulls)
{
    auto* messageManager = juce::MessageManager::getInstance();
    ASSERT_TRUE (messageManager->isThisTheMessageThread());
    juce::Random random (79);

    juce::MemoryBlock saved, other;
    {
        HostedSession source (sampleRate, blockSize);
        ASSERT_TRUE (source.isLoaded());
        ASSERT_TRUE (source.reconfigure (2, 2, blockSize));
        const PluginInterfaces interfaces (*source.plugin);
        ASSERT_TRUE (interfaces.isComplete());

        parameter_sweeps::setEveryParameter (*source.plugin, parameter_sweeps::Setting::random, random);
        source.plugin->getBypassParameter()->setValueNotifyingHost (1.0f);
        source.process (noise (blockSize, 2), nullptr, blockSize);
        saved = interfaces.getState();

        parameter_sweeps::setEveryParameter (*source.plugin, parameter_sweeps::Setting::randomExtreme, random);
        source.plugin->getBypassParameter()->setValueNotifyingHost (0.0f);
        source.process (noise (blockSize, 2), nullptr, blockSize);
        other = interfaces.getState();
        ASSERT_NE (saved, other);
    }

    HostedSession session (sampleRate, blockSize);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, blockSize));
    const PluginInterfaces interfaces (*session.plugin);
    ASSERT_TRUE (interfaces.isComplete());

    std::unique_ptr<juce::AudioProcessorEditor> editor { session.plugin->createEditorIfNeeded() };
    ASSERT_NE (editor, nullptr);
    editor->addToDesktop (0);
    editor->setVisible (true);
    messageManager->runDispatchLoopUntil (60);

    {
        AudioThread audio (*session.plugin, blockSize, 77);
        std::atomic<bool> restoring { true };
        std::atomic<int> restored { 0 };

        std::thread host ([&]
        {
            for (int i = 0; i < 60; ++i)
            {
                restored += interfaces.setState (i % 2 == 0 ? other : saved) ? 1 : 0;
                std::this_thread::sleep_for (std::chrono::milliseconds (3));
            }

            restoring = false;
        });

        while (restoring)
            messageManager->runDispatchLoopUntil (5);

        host.join();
        EXPECT_EQ (restored.load(), 60);

        audio.waitForBlocks (4);
        messageManager->runDispatchLoopUntil (100); // the editor pulls the last values
    }

    EXPECT_EQ (interfaces.getState(), saved);

    editor.reset();
    messageManager->runDispatchLoopUntil (20);
}
} // namespace
