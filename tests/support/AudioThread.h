/*
 * Cycles sixteen blocks of prepared noise through the processor on a thread that starts in the
 * constructor and stops when the destructor clears the flag and joins. The processor must outlive
 * this object and be prepared beforehand, as nothing here prepares it.
 */
#pragma once

#include "support/Signals.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <thread>

// A host's audio thread: processes stereo blocks with a gated stereo side chain, on its own
// thread, until destroyed.
class AudioThread
{
public:
    AudioThread (juce::AudioProcessor& p, int blockSizeToUse, juce::int64 seed)
        : processor (p),
          blockSize (blockSizeToUse),
          input (signals::noise (blockSize * 16, 2, 1.0f, seed)),
          gate (signals::gatedNoise (blockSize * 16, blockSize, 2, 1.5f, seed + 1)),
          thread ([this] { run(); })
    {
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    void waitForBlocks (int count) const
    {
        // A block already under way counts as the first: called at 7 with a count of 2, this
        // returns once 9 are done.
        const auto target = blocksDone.load() + count;

        while (blocksDone.load() < target)
            std::this_thread::yield();
    }

private:
    void run()
    {
        juce::AudioBuffer<float> block (4, blockSize);
        juce::MidiBuffer midi;

        for (int i = 0; running; ++i)
        {
            const auto start = (i % 16) * blockSize;
            block.copyFrom (0, 0, input, 0, start, blockSize);
            block.copyFrom (1, 0, input, 1, start, blockSize);
            block.copyFrom (2, 0, gate, 0, start, blockSize);
            block.copyFrom (3, 0, gate, 1, start, blockSize);
            processor.processBlock (block, midi);
            ++blocksDone;
        }
    }

    juce::AudioProcessor& processor;
    const int blockSize;
    const juce::AudioBuffer<float> input, gate;
    std::atomic<bool> running { true };
    std::atomic<int> blocksDone { 0 };
    // Declared last because members initialise in declaration order: run() needs the buffers and
    // both atomics ready.
    std::thread thread;
};
