/*
 * Pins down what a host learns from the processor without playing audio: its identity, buses,
 * accepted layouts, single program, parameter writes and editor. Every test builds a processor of
 * its own, so the tests share no state and can run in any order. Where notifications matter, a
 * ListenerProbe is attached to the fresh processor and its running counts are read between calls,
 * so the order of calls inside those tests matters.
 */
#include "core/PluginProcessor.h"
#include "support/ListenerProbe.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

TEST (Processor, Identity)
{
    QuillandromeAudioProcessor processor;
    EXPECT_EQ (processor.getName(), "Quillandrome");
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
}

TEST (Processor, BusesByDefault)
{
    QuillandromeAudioProcessor processor;
    // Both counts are asserted, because the getBus calls below are dereferenced at once and a
    // missing bus would give a null pointer.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");

    for (auto* bus : { processor.getBus (true, 0), processor.getBus (true, 1), processor.getBus (false, 0) })
    {
        // This is the layout the bus was declared with, not the one currently set.
        EXPECT_EQ (bus->getDefaultLayout(), Set::stereo());
        EXPECT_TRUE (bus->isEnabledByDefault());
    }
}

struct LayoutCase
{
    const char* description;
    Set mainIn, sideChain, mainOut;
    bool accepted;
};

class Layouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P (Layouts, AcceptsMatchingMonoOrStereoWithAnySideChain)
{
    const auto& c = GetParam();
    QuillandromeAudioProcessor processor;

    // Buses are told apart by position, so the main input goes in before the side chain. A
    // disabled bus is added too, because JUCE refuses a layout whose bus counts differ from the
    // processor's before it asks the processor itself.
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (c.mainIn);
    layout.inputBuses.add (c.sideChain);
    layout.outputBuses.add (c.mainOut);

    EXPECT_EQ (processor.checkBusesLayoutSupported (layout), c.accepted) << c.description;
}

INSTANTIATE_TEST_SUITE_P (
    Processor,
    Layouts,
    ::testing::Values (LayoutCase { "stereo, stereo side chain", Set::stereo(), Set::stereo(), Set::stereo(), true },
                       LayoutCase { "stereo, mono side chain", Set::stereo(), Set::mono(), Set::stereo(), true },
                       LayoutCase { "stereo, no side chain", Set::stereo(), Set::disabled(), Set::stereo(), true },
                       LayoutCase { "stereo, four-channel side chain", Set::stereo(), Set::discreteChannels (4), Set::stereo(), true },
                       LayoutCase { "mono, stereo side chain", Set::mono(), Set::stereo(), Set::mono(), true },
                       LayoutCase { "mono, no side chain", Set::mono(), Set::disabled(), Set::mono(), true },
                       LayoutCase { "mono in, stereo out", Set::mono(), Set::stereo(), Set::stereo(), false },
                       LayoutCase { "stereo in, mono out", Set::stereo(), Set::stereo(), Set::mono(), false },
                       LayoutCase { "5.1 in and out", Set::create5point1(), Set::stereo(), Set::create5point1(), false },
                       LayoutCase { "main input disabled", Set::disabled(), Set::stereo(), Set::stereo(), false },
                       LayoutCase { "output disabled", Set::disabled(), Set::stereo(), Set::disabled(), false }));

TEST (Processor, OneNamedProgramThatNothingChanges)
{
    QuillandromeAudioProcessor processor;
    // Declared after the processor, so it is destroyed first, while the processor it watches still
    // exists.
    ListenerProbe probe (processor);

    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default");

    processor.setCurrentProgram (0);
    // 5 is past the single program and is ignored as quietly as the valid 0, without a display
    // refresh.
    processor.setCurrentProgram (5);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (probe.displayRefreshes, 0);

    processor.changeProgramName (0, "My sound");
    EXPECT_EQ (processor.getProgramName (0), "Default");
    // The name stays, yet the host is told to refresh once. The flags below are those of JUCE's
    // default change details.
    EXPECT_EQ (probe.displayRefreshes, 1);
    EXPECT_TRUE (probe.lastDetails.programChanged);
    EXPECT_TRUE (probe.lastDetails.parameterInfoChanged);
    EXPECT_TRUE (probe.lastDetails.latencyChanged);
    EXPECT_FALSE (probe.lastDetails.nonParameterStateChanged);
    EXPECT_EQ (probe.parameterChanges, 0);
}

TEST (Processor, WritesSnapClampAndNotifyOnlyOnChange)
{
    QuillandromeAudioProcessor processor;
    ListenerProbe probe (processor);

    *processor.filter1Parameters.resonance = 0.123f;
    EXPECT_FLOAT_EQ (processor.filter1Parameters.resonance->get(), 0.12f);

    *processor.envelopeParameters.inputDriveAmount = 150.0f;
    EXPECT_EQ (processor.envelopeParameters.inputDriveAmount->get(), 100.0f);

    *processor.filter1Parameters.cutoff = 5.0f;
    EXPECT_EQ (processor.filter1Parameters.cutoff->get(), 20.0f);

    *processor.stepperParameters.numberOfSteps = 40;
    EXPECT_EQ (processor.stepperParameters.numberOfSteps->get(), 16);

    *processor.filter2Parameters.type = 20;
    EXPECT_EQ (processor.filter2Parameters.type->getCurrentChoiceName(), "Comb -");
    // One change for each write above: 0.123 snapped to 0.12, three values clamped to 100, 20 and
    // 16, and choice 20 cut to the last one, index 13.
    EXPECT_EQ (probe.parameterChanges, 5);

    // The same values again: the host hears nothing.
    *processor.filter1Parameters.resonance = 0.12f;
    *processor.envelopeParameters.inputDriveAmount = 100.0f;
    *processor.filter1Parameters.cutoff = 20.0f;
    *processor.stepperParameters.numberOfSteps = 16;
    *processor.filter2Parameters.type = 13;
    *processor.filter1Parameters.power = true;
    // The second round writes what the first one stored, not what it asked for: 0.12 instead of
    // 0.123, 13 instead of 20. Filter 1 is on by default, so true is no change either.
    EXPECT_EQ (probe.parameterChanges, 5);
}

TEST (Processor, CreatesItsFixedSizeEditor)
{
    QuillandromeAudioProcessor processor;
    // The caller owns what createEditor returns. Declared after the processor, the editor is
    // deleted before it, as JUCE requires.
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getWidth(), 1224);
    EXPECT_EQ (editor->getHeight(), 408);
    EXPECT_FALSE (editor->isResizable());
}
} // namespace
