#include "core/PluginProcessor.h"

namespace
{
const juce::String stateTag { "parameters" };

// Well-formed UTF-8 only: no overlong forms, surrogates, code points beyond U+10FFFF, stray
// continuation bytes or sequences cut short by the end of the text.
bool isUtf8 (const juce::uint8* text, size_t size)
{
    for (size_t i = 0; i < size;)
    {
        const auto lead = text[i];

        if (lead < 0x80)
        {
            ++i;
            continue;
        }

        size_t length = 0;
        juce::uint8 low = 0x80, high = 0xbf; // the range of the first continuation byte

        if (lead >= 0xc2 && lead <= 0xdf)      length = 2;
        else if (lead == 0xe0)                 { length = 3; low = 0xa0; }
        else if (lead >= 0xe1 && lead <= 0xec) length = 3;
        else if (lead == 0xed)                 { length = 3; high = 0x9f; }
        else if (lead >= 0xee && lead <= 0xef) length = 3;
        else if (lead == 0xf0)                 { length = 4; low = 0x90; }
        else if (lead >= 0xf1 && lead <= 0xf3) length = 4;
        else if (lead == 0xf4)                 { length = 4; high = 0x8f; }
        else                                   return false;

        if (size - i < length || text[i + 1] < low || text[i + 1] > high)
            return false;

        for (size_t k = 2; k < length; ++k)
            if ((text[i + k] & 0xc0) != 0x80)
                return false;

        i += length;
    }

    return true;
}

// The text of a block that JUCE's binary XML wrapping would read, if it is well-formed UTF-8.
// JUCE's reader decodes what it is given without checking, and on a sequence that the end of
// the block cuts short it reads past the end.
bool hasUtf8Text (const void* data, int sizeInBytes)
{
    if (sizeInBytes <= 8)
        return true; // nothing that JUCE's reader would decode

    const auto* bytes = static_cast<const juce::uint8*> (data);
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    return length <= 0 || isUtf8 (bytes + 8, (size_t) juce::jmin (sizeInBytes - 8, length));
}
} // namespace

void QuillandromeAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement xml (stateTag);

    for (const auto* group : parameterGroups())
        group->saveToXml (xml);

    copyXmlToBinary (xml, destData);
}

void QuillandromeAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // Anything that does not unwrap to a "parameters" element, or whose text is not UTF-8,
    // leaves every parameter as it is.
    if (data == nullptr || ! hasUtf8Text (data, sizeInBytes))
        return;

    const auto xml = getXmlFromBinary (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTag))
        return;

    for (auto* group : parameterGroups())
        group->loadFromXml (*xml);
}
