#include "editor/PluginEditor.h"

#include "core/PluginProcessor.h"

QuillandromeAudioProcessorEditor::QuillandromeAudioProcessorEditor (QuillandromeAudioProcessor& p)
    : juce::AudioProcessorEditor (p), processor (p)
{
    setSize (width, height);
}

QuillandromeAudioProcessorEditor::~QuillandromeAudioProcessorEditor() = default;

void QuillandromeAudioProcessorEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}
