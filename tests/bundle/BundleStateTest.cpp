// Saving and restoring through the bundle, as a host does with its project.

#include "support/HostedPlugin.h"
#include "support/PluginInterfaces.h"

#include <cstring>
#include <limits>

namespace
{
using namespace quillandrome::host;

std::vector<float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::vector<float> values;

    for (auto* parameter : plugin.getParameters())
        values.push_back (parameter->getValue());

    return values;
}

class BundleState : public ::testing::TestWithParam<bool> {};

TEST_P (BundleState, SecondInstanceRestoresEveryParameterAndTheBypass)
{
    const auto bypassed = GetParam();
    auto source = loadBuiltPlugin();
    auto target = loadBuiltPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    const std::pair<const char*, const char*> edits[] {
        { "0", "Parallel" }, { "2", "6.5" },  { "4", "BP 24dB" }, { "5", "1234.5" }, { "8", "1" },   { "9", "Comb +" },
        { "15", "-6" },      { "16", "-42" }, { "21", "0.25" },   { "34", "7" },     { "40", "-0.5" }, { "63", "Random" },
        { "65", "3.25" },    { "66", "1500" }, { "78", "55" },
    };

    for (const auto& [id, text] : edits)
        ASSERT_TRUE (setParameterFromText (*source, id, text)) << id;

    source->getBypassParameter()->setValueNotifyingHost (bypassed ? 1.0f : 0.0f);

    juce::MemoryBlock state;
    source->getStateInformation (state);
    target->setStateInformation (state.getData(), (int) state.getSize());

    EXPECT_EQ (valuesOf (*target), valuesOf (*source));
    EXPECT_EQ (findParameter (*target, "4")->getCurrentValueAsText(), "BP 24dB");
    EXPECT_EQ (findParameter (*target, "34")->getCurrentValueAsText(), "7");
    EXPECT_EQ (target->getBypassParameter()->getValue(), bypassed ? 1.0f : 0.0f);

    // Saving the restored instance gives the same project data again.
    juce::MemoryBlock again;
    target->getStateInformation (again);
    auto third = loadBuiltPlugin();
    third->setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (valuesOf (*third), valuesOf (*source));
}

INSTANTIATE_TEST_SUITE_P (Hosted, BundleState, ::testing::Bool());

// The component's state is the plug-in's own block followed by JUCE's private data (the bypass
// that JUCE's client adds): a zero word, the private bytes, their 64-bit size and the marker
// "JUCEPrivateData". A host hands back whatever its project file holds, and the size there may
// be anything.
constexpr size_t markerSize = 15;
constexpr size_t trailerSize = 8 + markerSize;

juce::uint64 privateDataSize (const juce::MemoryBlock& state)
{
    juce::uint64 size = 0;
    std::memcpy (&size, static_cast<const char*> (state.getData()) + state.getSize() - trailerSize, 8);
    return juce::ByteOrder::swapIfBigEndian (size);
}

juce::MemoryBlock withPrivateDataSize (juce::MemoryBlock state, juce::uint64 size)
{
    const auto little = juce::ByteOrder::swapIfBigEndian (size);
    std::memcpy (static_cast<char*> (state.getData()) + state.getSize() - trailerSize, &little, 8);
    return state;
}

// The plug-in's own block with its length word set past the end of anything it may be given,
// so that its reader takes all that JUCE hands over: a wrong length shows as a read outside.
juce::MemoryBlock withTextToTheEnd (juce::MemoryBlock state)
{
    const auto little = juce::ByteOrder::swapIfBigEndian ((juce::uint32) 1 << 30);
    std::memcpy (static_cast<char*> (state.getData()) + 4, &little, 4);
    return state;
}

enum class Restores { everything, parametersOnly, nothing };

struct PrivateDataCase
{
    const char* description;
    std::function<juce::uint64 (juce::uint64 pluginBytes, juce::uint64 privateBytes, juce::uint64 blockSize)> size;
    Restores restores;
};

const PrivateDataCase privateDataCases[] {
    { "the size as saved", [] (auto, auto privateBytes, auto) { return privateBytes; }, Restores::everything },
    { "size 0", [] (auto, auto, auto) { return juce::uint64 { 0 }; }, Restores::parametersOnly },
    // Everything between the plug-in's first byte and the zero word: nothing is left for the plug-in.
    { "exactly fitting all in front of it", [] (auto pluginBytes, auto privateBytes, auto) { return pluginBytes + privateBytes; }, Restores::nothing },
    { "one byte too large", [] (auto pluginBytes, auto privateBytes, auto) { return pluginBytes + privateBytes + 1; }, Restores::nothing },
    { "the block's length", [] (auto, auto, auto blockSize) { return blockSize; }, Restores::nothing },
    { "2^31", [] (auto, auto, auto) { return juce::uint64 { 1 } << 31; }, Restores::nothing },
    { "2^32 less a little", [] (auto, auto, auto) { return (juce::uint64 { 1 } << 32) - 100; }, Restores::nothing },
    { "2^63", [] (auto, auto, auto) { return juce::uint64 { 1 } << 63; }, Restores::nothing },
    { "2^64 - 1", [] (auto, auto, auto) { return std::numeric_limits<juce::uint64>::max(); }, Restores::nothing },
};

// Whatever the size says, nothing outside the block is read: a damaged block changes no
// parameter and not the bypass, and the block as the bundle saved it restores exactly. Each
// case restores into a fresh instance.
TEST (BundlePrivateData, SizesThatDoNotFitRestoreNothing)
{
    auto source = loadBuiltPlugin();
    auto fresh = loadBuiltPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (fresh, nullptr);

    const std::pair<const char*, const char*> edits[] { { "0", "Parallel" }, { "5", "1234.5" }, { "21", "0.25" }, { "34", "7" }, { "65", "3.25" } };

    for (const auto& [id, text] : edits)
        ASSERT_TRUE (setParameterFromText (*source, id, text)) << id;

    source->getBypassParameter()->setValueNotifyingHost (1.0f);

    const PluginInterfaces sourceInterfaces (*source), freshInterfaces (*fresh);
    ASSERT_TRUE (sourceInterfaces.isComplete());
    ASSERT_TRUE (freshInterfaces.isComplete());

    const auto saved = sourceInterfaces.getState();
    const auto untouched = freshInterfaces.getState();
    ASSERT_NE (saved, untouched);

    const auto privateBytes = privateDataSize (saved);
    ASSERT_GT (privateBytes, 0u); // the bypass
    ASSERT_GT (saved.getSize(), 8 + privateBytes + trailerSize);
    const auto pluginBytes = saved.getSize() - 8 - privateBytes - trailerSize;

    // Parameters from the saved block, the bypass as it was.
    ASSERT_EQ (privateDataSize (untouched), privateBytes);
    juce::MemoryBlock parametersOnly (saved.getData(), pluginBytes);
    parametersOnly.append (static_cast<const char*> (untouched.getData()) + untouched.getSize() - (8 + privateBytes + trailerSize),
                           8 + privateBytes + trailerSize);

    for (const auto& [variant, block] : { std::pair { "as saved", saved }, std::pair { "text to the end", withTextToTheEnd (saved) } })
    {
        for (const auto& c : privateDataCases)
        {
            SCOPED_TRACE (juce::String (c.description) + ", " + variant);
            auto target = loadBuiltPlugin();
            ASSERT_NE (target, nullptr);
            const PluginInterfaces targetInterfaces (*target);
            ASSERT_EQ (targetInterfaces.getState(), untouched);

            targetInterfaces.setState (withPrivateDataSize (block, c.size (pluginBytes, privateBytes, block.getSize())));

            switch (c.restores)
            {
                case Restores::everything:     EXPECT_EQ (targetInterfaces.getState(), saved); break;
                case Restores::parametersOnly: EXPECT_EQ (targetInterfaces.getState(), parametersOnly); break;
                case Restores::nothing:        EXPECT_EQ (targetInterfaces.getState(), untouched); break;
            }
        }
    }
}
} // namespace
