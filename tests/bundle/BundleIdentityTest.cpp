// The built bundle as a host sees it through JUCE's VST 3 hosting.

#include "support/ExpectedParameters.h"
#include "support/HostedPlugin.h"

#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivstunits.h>

#include <cmath>

namespace
{
using namespace expected_parameters;
using namespace quillandrome::host;

// Loads a new instance for each test, so parameter changes in one do not reach the next. A failed
// load is fatal in SetUp, which keeps the test body from running on a null plugin.
class Bundle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        plugin = loadBuiltPlugin();
        ASSERT_NE (plugin, nullptr);
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
};

TEST_F (Bundle, DescribesItself)
{
    // The file is scanned separately from the loaded instance, as a host does when it builds its
    // plugin list.
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, defaultBundle().getFullPathName());

    ASSERT_EQ (found.size(), 1);
    const auto& d = *found[0];
    EXPECT_EQ (d.name, "Quillandrome");
    EXPECT_EQ (d.manufacturerName, "Corvanthe");
    EXPECT_EQ (d.version, "0.9.1");
    EXPECT_EQ (d.category, "Fx");
    EXPECT_FALSE (d.isInstrument);
    EXPECT_EQ (d.pluginFormatName, "VST3");

    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_EQ (plugin->getLatencySamples(), 0);
    EXPECT_TRUE (plugin->hasEditor());
}

// What a host shows for a parameter at its default, computed here from the hand-written row.
float normalisedDefault (const Expected& row)
{
    // The position within the range comes first, then the skew as an exponent: a proportion of
    // 0.01 with a skew of 0.5 becomes 0.1. The row's minimum and maximum must differ.
    const auto proportion = (row.def - row.min) / (row.max - row.min);
    return row.kind == Kind::skewed ? std::pow (proportion, row.skew) : proportion;
}

// Covers the kinds whose default text can be written down exactly. Skewed and choice rows yield an
// empty string, and the caller checks them in other ways.
juce::String defaultText (const Expected& row)
{
    switch (row.kind)
    {
        case Kind::stepped: return juce::String (row.def, 2);
        case Kind::toggle:  return row.def > 0.5f ? "On" : "Off";
        case Kind::integer: return juce::String ((int) row.def);
        case Kind::skewed:
        case Kind::choice:  break;
    }

    return {};
}

TEST_F (Bundle, ListsSeventyEightParametersThenBypass)
{
    const auto& parameters = plugin->getParameters();
    // Fatal on a mismatch, because the fixed indices below, up to 78, rely on this size.
    ASSERT_EQ (parameters.size(), 79);

    for (int index = 0; index < 78; ++index)
    {
        const auto& row = expected[index];
        auto* parameter = parameters[index];
        // The parameter ID belongs to the hosted parameter class, not to the base class that
        // getParameters returns.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        ASSERT_NE (hosted, nullptr);

        // Adds the row's name to a failure inside the loop, which would otherwise not say which
        // parameter it concerns.
        SCOPED_TRACE (row.name);
        EXPECT_EQ (parameter->getName (128), row.name);
        EXPECT_EQ (hosted->getParameterID(), juce::String (vst3ParameterId (row.id)));
        // The default and the current value are both compared: a newly loaded plugin has to start
        // at its defaults.
        EXPECT_NEAR (parameter->getDefaultValue(), normalisedDefault (row), 1.0e-6f);
        EXPECT_NEAR (parameter->getValue(), normalisedDefault (row), 1.0e-6f);
        EXPECT_TRUE (parameter->isAutomatable());

        // A skewed default comes back through its normalised value, a few float steps off.
        if (row.kind == Kind::skewed)
        {
            EXPECT_NEAR (parameter->getCurrentValueAsText().getFloatValue(), row.def, 1.0e-4f);
            // Exactly seven digits follow the decimal point.
            EXPECT_EQ (parameter->getCurrentValueAsText().fromFirstOccurrenceOf (".", false, false).length(), 7);
        }
        else if (row.kind != Kind::choice)
        {
            EXPECT_EQ (parameter->getCurrentValueAsText(), defaultText (row));
        }
    }

    // The loop skips the texts of choice rows, so four of them are spelled out here.
    EXPECT_EQ (parameters[0]->getCurrentValueAsText(), "Serial");
    EXPECT_EQ (parameters[4]->getCurrentValueAsText(), "LP 12dB");
    EXPECT_EQ (parameters[62]->getCurrentValueAsText(), "Triangle");
    EXPECT_EQ (parameters[70]->getCurrentValueAsText(), "-1 to 1");
    // Fixed numbers, so these two defaults are also checked without normalisedDefault.
    EXPECT_NEAR (parameters[15]->getDefaultValue(), 0.507f, 0.001f);
    EXPECT_NEAR (parameters[16]->getDefaultValue(), 0.496f, 0.001f);

    // The 78 table rows fill indices 0 to 77, which puts the bypass at 78.
    EXPECT_EQ (parameters[78]->getName (128), "Bypass");
    EXPECT_EQ (plugin->getBypassParameter(), parameters[78]);
}

TEST_F (Bundle, ParameterIdsAreTheHashesOfTheIdentifiers)
{
    // The hash multiplies by 31 and adds the next character code: "0" is 48, and "10" is 49 x 31 +
    // 48 = 1567.
    const std::pair<const char*, const char*> cases[] {
        { "0", "48" }, { "9", "57" }, { "10", "1567" }, { "60", "1722" }, { "62", "1724" }, { "78", "1761" }
    };

    for (const auto& [identifier, vst3Id] : cases)
    {
        EXPECT_EQ (juce::String (vst3ParameterId (identifier)), vst3Id);
        EXPECT_NE (findParameter (*plugin, identifier), nullptr) << identifier;
    }

    // Identifiers are not list positions: "61" is absent although the list is longer than that.
    EXPECT_EQ (findParameter (*plugin, "61"), nullptr);
}

// JUCE's hosting hides a single program, so the test asks the component's unit information
// directly, as hosts that show program lists do.
TEST_F (Bundle, PublishesOneProgramWithAName)
{
    // getExtensions calls back with the client that fits the plugin's format. The visitor just
    // notes the component pointer and takes no reference to it.
    struct ComponentVisitor final : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override { component = client.getIComponentPtr(); }
        Steinberg::Vst::IComponent* component = nullptr;
    } visitor;

    plugin->getExtensions (visitor);
    ASSERT_NE (visitor.component, nullptr);

    Steinberg::Vst::IUnitInfo* unitInfo = nullptr;
    // A successful query hands over a reference, which the release at the end of the test gives
    // back.
    ASSERT_EQ (visitor.component->queryInterface (Steinberg::Vst::IUnitInfo::iid, reinterpret_cast<void**> (&unitInfo)),
               Steinberg::kResultOk);
    ASSERT_NE (unitInfo, nullptr);

    ASSERT_EQ (unitInfo->getProgramListCount(), 1);
    Steinberg::Vst::ProgramListInfo list {};
    ASSERT_EQ (unitInfo->getProgramListInfo (0, list), Steinberg::kResultTrue);
    EXPECT_EQ (list.programCount, 1);

    Steinberg::Vst::String128 name {};
    // The program is addressed by the list's own id, so the list information has to be fetched
    // first.
    ASSERT_EQ (unitInfo->getProgramName (list.id, 0, name), Steinberg::kResultTrue);
    // The name arrives as UTF-16 in a fixed array. The cast only adapts the character type to the
    // one JUCE reads.
    EXPECT_EQ (juce::String (juce::CharPointer_UTF16 (reinterpret_cast<const juce::CharPointer_UTF16::CharType*> (name))), "Default");

    unitInfo->release();
}

TEST_F (Bundle, ParameterTextsConvertBothWays)
{
    auto* cutoff = findParameter (*plugin, "5");
    ASSERT_NE (cutoff, nullptr);
    // Text becomes a normalised value, goes to the plugin and is read back as text. The cutoff is
    // compared with a tolerance because rounding in the normalised value can move it slightly.
    cutoff->setValueNotifyingHost (cutoff->getValueForText ("1000"));
    EXPECT_NEAR (cutoff->getCurrentValueAsText().getFloatValue(), 1000.0f, 0.01f);

    auto* type = findParameter (*plugin, "4");
    type->setValueNotifyingHost (type->getValueForText ("Comb -"));
    EXPECT_EQ (type->getCurrentValueAsText(), "Comb -");

    auto* resonance = findParameter (*plugin, "6");
    resonance->setValueNotifyingHost (resonance->getValueForText ("0.123"));
    // The text shows two decimals, so the third digit entered does not come back.
    EXPECT_EQ (resonance->getCurrentValueAsText(), "0.12");
}

// Channel counts to request, with 0 for no side chain, and whether the plugin should agree.
struct HostedLayout
{
    int main, sideChain;
    bool accepted;
};

// Inherits the loading from Bundle, so each layout is tried on an instance of its own.
class BundleLayouts : public Bundle, public ::testing::WithParamInterface<HostedLayout> {};

TEST_P (BundleLayouts, AcceptsMonoAndStereoWithAnySideChain)
{
    const auto& c = GetParam();
    EXPECT_EQ (setLayout (*plugin, c.main, c.sideChain), c.accepted) << c.main << " main, " << c.sideChain << " side chain";
}

// Mono and stereo mains are accepted with the side chain widths listed, including none; a
// six-channel main is refused even with an ordinary stereo side chain.
INSTANTIATE_TEST_SUITE_P (Hosted,
                          BundleLayouts,
                          ::testing::Values (HostedLayout { 2, 2, true },
                                             HostedLayout { 2, 1, true },
                                             HostedLayout { 2, 0, true },
                                             HostedLayout { 2, 4, true },
                                             HostedLayout { 1, 2, true },
                                             HostedLayout { 1, 0, true },
                                             HostedLayout { 6, 2, false }));

// A VST 3 host may switch any bus off, so only the speaker arrangements can be refused here.
TEST_F (Bundle, RefusesMonoInWithStereoOut)
{
    // Starts from the current layout and changes the main input alone, so a refusal is down to the
    // mismatch between input and output.
    auto layout = plugin->getBusesLayout();
    layout.inputBuses.getReference (0) = juce::AudioChannelSet::mono();
    EXPECT_FALSE (plugin->setBusesLayout (layout));
}
} // namespace
