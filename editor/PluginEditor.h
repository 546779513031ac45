#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_audio_processors/juce_audio_processors.h>

class QuillandromeAudioProcessor;

class QuillandromeAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    static constexpr int width = 1224;
    static constexpr int height = 408;

    explicit QuillandromeAudioProcessorEditor (QuillandromeAudioProcessor&);
    ~QuillandromeAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;

private:
    QuillandromeAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuillandromeAudioProcessorEditor)
};
