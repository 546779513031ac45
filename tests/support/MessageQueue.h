#pragma once

#include <juce_events/juce_events.h>

#include <functional>

namespace juce::detail
{
// JUCE's own step of its message loop; plug-in code may not run modal loops of its own.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace editor_test
{
// Delivers what JUCE has queued on the message thread: asynchronous listener calls and,
// when they fall due, timer ticks.
inline void dispatchPendingMessages()
{
    for (int i = 0; i < 1000 && juce::detail::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

// Lets the message thread run for a stretch of real time: windows' events are handled, timers
// fall due and asynchronous updates arrive.
inline void runFor (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    do
    {
        dispatchPendingMessages();
        juce::Thread::sleep (1);
    } while (juce::Time::getMillisecondCounterHiRes() < end);
}

// Runs the message thread until the condition holds, for three seconds at the most: what a
// user sees arrives after their hand has moved, later on a loaded machine than on an idle one.
inline bool runUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 3000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;

        runFor (10);
    }

    return true;
}
} // namespace editor_test
