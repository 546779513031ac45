#include "core/PluginProcessor.h"

void QuillandromeAudioProcessor::prepareToPlay (double, int) {}

void QuillandromeAudioProcessor::releaseResources() {}

void QuillandromeAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}
