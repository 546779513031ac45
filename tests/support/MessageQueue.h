#pragma once

#include <juce_events/juce_events.h>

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
} // namespace editor_test
