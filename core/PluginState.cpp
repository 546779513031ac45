#include "core/PluginProcessor.h"

namespace
{
const juce::String stateTag { "parameters" };
}

void QuillandromeAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);

    inputParameters.saveToXml (xml);
    filter1Parameters.saveToXml (xml);
    filter2Parameters.saveToXml (xml);
    outputParameters.saveToXml (xml);
    detectorParameters.saveToXml (xml);
    envelopeParameters.saveToXml (xml);
    stepperParameters.saveToXml (xml);
    lfoParameters.saveToXml (xml);

    copyXmlToBinary (xml, destData);
}

void QuillandromeAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Anything that does not unwrap to a "parameters" element leaves every parameter as it is.
    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    inputParameters.loadFromXml (*xml);
    filter1Parameters.loadFromXml (*xml);
    filter2Parameters.loadFromXml (*xml);
    outputParameters.loadFromXml (*xml);
    detectorParameters.loadFromXml (*xml);
    envelopeParameters.loadFromXml (*xml);
    stepperParameters.loadFromXml (*xml);
    lfoParameters.loadFromXml (*xml);
}
