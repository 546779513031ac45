/*
 * Registers itself with the processor for exactly its own lifetime, so the processor must outlive
 * it; each callback raises a counter and keeps the latest argument.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <vector>

// Counts what a host would hear from the processor: parameter edits and display refreshes.
class ListenerProbe final : public juce::AudioProcessorListener
{
public:
    explicit ListenerProbe (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~ListenerProbe() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float) override
    {
        ++parameterChanges;
        lastIndex = index;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        ++displayRefreshes;
        lastDetails = details;
    }

    std::atomic<int> parameterChanges { 0 };
    std::atomic<int> displayRefreshes { 0 };
    // Stays -1 until a parameter changes. Unlike the counters it is not atomic, so read it once
    // callbacks from other threads have stopped.
    int lastIndex = -1;
    ChangeDetails lastDetails;

private:
    juce::AudioProcessor& processor;
};
