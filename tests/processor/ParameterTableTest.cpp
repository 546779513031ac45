/*
 * Pins down the processor's parameter list as a host sees it, without preparing or playing audio.
 * A parameterized test walks the list by index and holds each entry against the row of the same
 * index in a separate expected table, so order matters as much as content. The plain tests then
 * cover what that walk leaves open: the size of the list and its identifier gap, the curve of the
 * skewed ranges, the wording of the choice lists, and whether the named parameter groups point at
 * the intended entries.
 */
#include "core/PluginProcessor.h"

#include "support/ExpectedParameters.h"

#include <gtest/gtest.h>

namespace
{
using namespace expected_parameters;

// The test parameter is an index, used both for the expected row and for the processor's own list.
class ParameterTable : public ::testing::TestWithParam<int>
{
protected:
    // GoogleTest builds a new fixture for each index, so the current values read below are still
    // the defaults.
    QuillandromeAudioProcessor processor;
};

TEST_P (ParameterTable, MatchesTheHandWrittenRow)
{
    const auto index = GetParam();
    const auto& row = expected[index];
    auto* parameter = processor.getParameters()[index];
    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
    // An ASSERT leaves the test body at once, which matters because the checks below dereference
    // this pointer.
    ASSERT_NE (ranged, nullptr);

    EXPECT_EQ (ranged->getParameterID(), row.id);
    EXPECT_EQ (ranged->getName (100), row.name);
    EXPECT_EQ (ranged->getVersionHint(), 0);
    EXPECT_EQ (ranged->getParameterIndex(), index);
    EXPECT_TRUE (ranged->isAutomatable());
    EXPECT_FALSE (ranged->isMetaParameter());
    EXPECT_EQ (ranged->getLabel(), "");

    const auto& range = ranged->getNormalisableRange();
    EXPECT_EQ (range.start, row.min);
    EXPECT_EQ (range.end, row.max);

    // The row's kind decides which concrete parameter class is required. Each case asserts the
    // cast first, since the lines after it repeat the cast and dereference the result.
    switch (row.kind)
    {
        case Kind::stepped:
            ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);
            EXPECT_FLOAT_EQ (range.interval, 0.01f);
            EXPECT_EQ (range.skew, 1.0f);
            EXPECT_EQ (dynamic_cast<juce::AudioParameterFloat*> (parameter)->get(), row.def);
            break;

        case Kind::skewed:
            ASSERT_NE (dynamic_cast<juce::AudioParameterFloat*> (parameter), nullptr);
            EXPECT_EQ (range.interval, 0.0f);
            EXPECT_EQ (range.skew, row.skew);
            // With a symmetric skew the curve would bend around the centre of the range instead of
            // running from its start.
            EXPECT_FALSE (range.symmetricSkew);
            EXPECT_EQ (dynamic_cast<juce::AudioParameterFloat*> (parameter)->get(), row.def);
            break;

        case Kind::toggle:
            ASSERT_NE (dynamic_cast<juce::AudioParameterBool*> (parameter), nullptr);
            // The table holds defaults as numbers, so a toggle counts as on above 0.5.
            EXPECT_EQ (dynamic_cast<juce::AudioParameterBool*> (parameter)->get(), row.def > 0.5f);
            break;

        case Kind::integer:
            ASSERT_NE (dynamic_cast<juce::AudioParameterInt*> (parameter), nullptr);
            EXPECT_EQ (dynamic_cast<juce::AudioParameterInt*> (parameter)->get(), (int) row.def);
            break;

        case Kind::choice:
            ASSERT_NE (dynamic_cast<juce::AudioParameterChoice*> (parameter), nullptr);
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (parameter)->choices.size(), row.numChoices);
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (parameter)->getIndex(), (int) row.def);
            break;
    }
}

// The end of Range is exclusive: this runs indices 0 to 77, and has to change together with the
// size asserted below.
INSTANTIATE_TEST_SUITE_P (AllParameters, ParameterTable, ::testing::Range (0, 78));

TEST (ParameterTableShape, SeventyEightParametersAndNoSixtyOne)
{
    QuillandromeAudioProcessor processor;
    ASSERT_EQ (processor.getParameters().size(), 78);

    for (auto* parameter : processor.getParameters())
        EXPECT_NE (dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID(), "61");

    // Identifiers run one ahead of the index from here on: index 61 has "62", and the last index,
    // 77, has "78".
    EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[61])->getParameterID(), "62");
}

TEST (ParameterTableShape, NormalisedDefaultsOfTheSkewedRanges)
{
    QuillandromeAudioProcessor processor;
    // Gives the default as a 0 to 1 position, the inverse direction of midTravel below.
    const auto normalisedDefault = [&] (int index) { return processor.getParameters()[index]->getDefaultValue(); };

    EXPECT_FLOAT_EQ (normalisedDefault (5), 1.0f);   // cutoff 20000 Hz
    EXPECT_NEAR (normalisedDefault (15), 0.507f, 0.001f); // output level 0 dB
    EXPECT_NEAR (normalisedDefault (16), 0.496f, 0.001f); // threshold -20 dB
    EXPECT_NEAR (normalisedDefault (32), 0.820f, 0.001f); // frequency 51.73
    EXPECT_FLOAT_EQ (normalisedDefault (19), 0.0f);  // attack 0 ms

    // Mid-travel of the skewed ranges.
    const auto midTravel = [&] (int index) { return dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[index])->convertFrom0to1 (0.5f); };
    EXPECT_NEAR (midTravel (5), 634.0f, 1.0f);
    // Agrees with the default above: 0 dB sits at 0.507, so position 0.5 lands slightly lower, at
    // -0.22 dB.
    EXPECT_NEAR (midTravel (15), -0.22f, 0.01f);
    EXPECT_NEAR (midTravel (16), -19.8f, 0.05f);
    EXPECT_NEAR (midTravel (19), 213.0f, 1.0f);
    EXPECT_NEAR (midTravel (32), 9.95f, 0.01f);
    EXPECT_NEAR (midTravel (65), 992.0f, 1.0f); // fade-in, identifier "66"
}

TEST (ParameterTableShape, ChoiceListsInIndexOrder)
{
    QuillandromeAudioProcessor processor;
    // A choice parameter stores an index into its list, so two swapped entries would change what a
    // value selects while the table's count check still passed.
    EXPECT_EQ (processor.routingChoices, juce::StringArray ({ "Serial", "Parallel" }));
    EXPECT_EQ (processor.filterTypeChoices,
               juce::StringArray ({ "LP 12dB", "LP 24dB", "BP 12dB", "BP 24dB", "HP 12dB", "HP 24dB", "Notch 12dB",
                                    "Notch 24dB", "Peak 12dB", "Allpass 12dB", "LS 12dB", "HS 12dB", "Comb +", "Comb -" }));
    EXPECT_EQ (processor.waveformChoices, juce::StringArray ({ "Sine", "Triangle", "Ramp Up", "Ramp Down", "Square", "Random" }));
    EXPECT_EQ (processor.amplitudeTypeChoices, juce::StringArray ({ "-1 to 1", "0 to 1" }));
    EXPECT_EQ (processor.filter2Parameters.type->choices, processor.filterTypeChoices);
}

// The table test goes by index alone and would not notice two group fields wired to each other's
// parameters.
TEST (ParameterGroups, FieldsPointAtTheirParameters)
{
    QuillandromeAudioProcessor processor;
    const auto idOf = [] (const juce::RangedAudioParameter* p) { return p->getParameterID(); };

    EXPECT_EQ (idOf (processor.inputParameters.drive), "2");
    EXPECT_EQ (idOf (processor.filter1Parameters.gain), "7");
    EXPECT_EQ (idOf (processor.filter2Parameters.power), "8");
    EXPECT_EQ (idOf (processor.outputParameters.level), "15");
    EXPECT_EQ (idOf (processor.detectorParameters.threshold), "16");
    EXPECT_EQ (idOf (processor.envelopeParameters.lfoFrequencyAmount), "30");
    EXPECT_EQ (idOf (processor.stepperParameters.steps[0]), "35");
    EXPECT_EQ (idOf (processor.stepperParameters.steps[15]), "50");
    // The array counts from 0 and the displayed name from 1, so steps[15] is "Step 16", with
    // identifier 35 + 15 = 50.
    EXPECT_EQ (processor.stepperParameters.steps[15]->getName (100), "Stepper | Step 16");
    EXPECT_EQ (idOf (processor.stepperParameters.filter2GainAmount), "60");
    EXPECT_EQ (idOf (processor.lfoParameters.power), "62");
    EXPECT_EQ (processor.lfoParameters.filter1CutoffAmount->getName (100), "LFO > Filter 1 cutoff");
    EXPECT_EQ (idOf (processor.lfoParameters.envelopeLevelAmount), "78");
}
} // namespace
