// Saving and restoring through the bundle, as a host does with its project.

#include "support/HostedPlugin.h"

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
} // namespace
