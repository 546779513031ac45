#include "core/PluginProcessor.h"

namespace
{
const juce::String stateTag { "parameters" };
}

void QuillandromeAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);

    for (const auto* group : parameterGroups())
        group->saveToXml (xml);

    copyXmlToBinary (xml, destData);
}

void QuillandromeAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Anything that does not unwrap to a "parameters" element leaves every parameter as it is.
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    for (auto* group : parameterGroups())
        group->loadFromXml (*xml);
}
