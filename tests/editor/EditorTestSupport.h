#pragma once

#include "core/PluginProcessor.h"
#include "support/MessageQueue.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace editor_test
{
// Counts the parameter changes the processor hands on to the host, and the change gestures
// (begin and end alike) around them.
class HostNotificationCounter final : public juce::AudioProcessorListener
{
public:
    explicit HostNotificationCounter (juce::AudioProcessor& processorToWatch) : processor (processorToWatch)
    {
        processor.addListener (this);
    }

    ~HostNotificationCounter() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int parameterIndex, float newValue) override
    {
        ++count;
        lastParameterIndex = parameterIndex;
        lastValues[parameterIndex] = newValue;
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++gestures; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++gestures; }

    int count = 0;
    int gestures = 0;
    int lastParameterIndex = -1;
    std::map<int, float> lastValues; // by parameter index, the last normalised value the host was told

private:
    juce::AudioProcessor& processor;
};

// The visible window of this class on the desktop (an alert, a call-out box), if there is one.
template <typename Window>
Window* openWindow()
{
    auto& desktop = juce::Desktop::getInstance();

    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* window = dynamic_cast<Window*> (desktop.getComponent (i)); window != nullptr && window->isVisible())
            return window;

    return nullptr;
}

// Sets a parameter the way a host's automation does: without telling the host back.
inline void automate (juce::RangedAudioParameter& parameter, float value)
{
    parameter.setValue (parameter.convertTo0to1 (value));
}
} // namespace editor_test
