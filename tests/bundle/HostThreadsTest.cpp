// The bundle on the threads a host uses at once: its audio thread processes, another of its
// threads restores the component's state, and its message thread automates parameters.

#include "support/HostedSession.h"
#include "support/ParameterSweeps.h"
#include "support/PluginInterfaces.h"

#include <atomic>
#include <thread>

namespace
{
using namespace signals;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;

// Processes blocks with a gated side chain on its own thread until stopped.
class HostAudioThread
{
public:
    explicit HostAudioThread (juce::AudioPluginInstance& p) : plugin (p), thread ([this] { run(); }) {}

    ~HostAudioThread()
    {
        running = false;
        thread.join();
    }

    void waitForBlocks (int count) const
    {
        const auto target = blocksDone.load() + count;

        while (blocksDone.load() < target)
            std::this_thread::yield();
    }

private:
    void run()
    {
        const auto input = noise (blockSize * 16, 2, 1.0f, 71);
        const auto gate = gatedNoise (blockSize * 16, blockSize, 2, 1.5f, 72);
        juce::AudioBuffer<float> block (4, blockSize);
        juce::MidiBuffer midi;

        for (int i = 0; running; ++i)
        {
            const auto start = (i % 16) * blockSize;
            block.copyFrom (0, 0, input, 0, start, blockSize);
            block.copyFrom (1, 0, input, 1, start, blockSize);
            block.copyFrom (2, 0, gate, 0, start, blockSize);
            block.copyFrom (3, 0, gate, 1, start, blockSize);
            plugin.processBlock (block, midi);
            ++blocksDone;
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true };
    std::atomic<int> blocksDone { 0 };
    std::thread thread;
};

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
        HostAudioThread audio (*session.plugin);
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
} // namespace
