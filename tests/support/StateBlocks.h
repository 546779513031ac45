#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <string>
#include <vector>

// Builds the bytes of a saved state by hand, the way JUCE wraps XML text:
// magic number, length word, the text and a terminating zero.
namespace state_blocks
{
inline juce::MemoryBlock wrapText (const juce::String& text, juce::uint32 magic = 0x21324356)
{
    juce::MemoryOutputStream out;
    out.writeInt ((int) magic);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    return out.getMemoryBlock();
}

// The same from raw bytes, which need not be valid UTF-8; without the terminating zero the
// length word runs to the end of the block.
inline juce::MemoryBlock wrapBytes (const std::string& bytes, bool terminated = true)
{
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    out.writeInt ((int) bytes.size());
    out.write (bytes.data(), bytes.size());

    if (terminated)
        out.writeByte (0);

    return out.getMemoryBlock();
}

inline juce::MemoryBlock wrapElement (const juce::String& elementText)
{
    return wrapText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> " + elementText);
}

inline juce::String textOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}
} // namespace state_blocks
