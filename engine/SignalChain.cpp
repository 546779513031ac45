#include "core/PluginProcessor.h"

void QuillandromeAudioProcessor::prepareToPlay (double, int) {}

void QuillandromeAudioProcessor::releaseResources() {}

void QuillandromeAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    auto mainInput = getBusBuffer (buffer, true, 0);
    auto sideChain = getBusBuffer (buffer, true, 1);

    auto* hostPlayHead = getPlayHead();

    if (hostPlayHead == nullptr)
        return;

    const auto position = hostPlayHead->getPosition();

    if (! position.hasValue())
        return;

    if (const auto bpm = position->getBpm())
        hostBpm.store ((float) *bpm, std::memory_order_relaxed);

    prepareModulationBlock();

    for (int sample = 0; sample < mainInput.getNumSamples(); ++sample)
        for (int channel = 0; channel < sideChain.getNumChannels(); channel += 2)
            runModulationStep (sideChain.getSample (channel, sample));
}
