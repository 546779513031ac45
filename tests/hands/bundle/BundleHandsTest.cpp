#include "hands/WindowInput.h"
#include "host/PluginHost.h"
#include "support/HostedSession.h"

#include <gtest/gtest.h>

// The built bundle's editor as a host shows it (through JUCE's VST 3 hosting, the plug-in's
// window inside the host's), driven by the X server's pointer and keys: what a user does there
// reaches the plug-in's parameters as the host sees them.
namespace
{
namespace host = quillandrome::host;
using hands_test::runFor;
using hands_test::runUntil;
using hands_test::WindowInput;

// Places in the plug-in's editor.
constexpr juce::Point<int> stepCount { 464 + 82 + 28, 136 + 12 + 8 };
constexpr juce::Point<int> cutoffLabel { 240 + 116 + 32, 0 + 112 + 8 };
constexpr juce::Point<int> stepperTitle { 464 + 204, 136 + 19 };
constexpr juce::Point<int> resonanceKnob { 240 + 176 + 28, 0 + 64 + 24 };

class BundleHands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (session.isLoaded());
        editor.reset (session.plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        input = std::make_unique<WindowInput> (*editor);
        runFor (300);
        ASSERT_TRUE (input->isReady());
    }

    void TearDown() override
    {
        input.reset();
        editor.reset();
        runFor (50);
    }

    // The parameter's value as the host reads it, and what the host reads for a text.
    juce::String valueOf (const char* id) { return host::findParameter (*session.plugin, id)->getCurrentValueAsText(); }

    juce::String textFor (const char* id, const char* text)
    {
        auto* parameter = host::findParameter (*session.plugin, id);
        return parameter->getText (parameter->getValueForText (text), 1024);
    }

    HostedSession session { 48000.0, 512 };
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<WindowInput> input;
};
} // namespace

TEST_F (BundleHands, ADoubleClickReturnsTheStepCountToSixteen)
{
    ASSERT_TRUE (host::setParameterFromText (*session.plugin, "34", "4"));
    runFor (100);
    ASSERT_EQ (valueOf ("34"), textFor ("34", "4"));

    input->doubleClick (stepCount);
    runUntil ([this] { return valueOf ("34") == textFor ("34", "16"); });
    EXPECT_EQ (valueOf ("34"), textFor ("34", "16"));
}

TEST_F (BundleHands, AStepCountTypedIsCommittedByAClickElsewhere)
{
    input->click (stepCount);
    input->type ("5");
    input->click (stepperTitle);
    runUntil ([this] { return valueOf ("34") == textFor ("34", "5"); });
    EXPECT_EQ (valueOf ("34"), textFor ("34", "5"));
}

TEST_F (BundleHands, AValueTypedIntoALabelIsCommittedByReturn)
{
    input->click (cutoffLabel);
    input->type ("3000");
    input->pressReturn();
    runUntil ([this] { return valueOf ("5") == textFor ("5", "3000"); });
    EXPECT_EQ (valueOf ("5"), textFor ("5", "3000"));
}

// A knob travels its range over 250 pixels: 50 pixels up move the resonance by 0.2, which the
// host hears while the button is still down, as it records automation from a drag.
TEST_F (BundleHands, AKnobDraggedIsHeardByTheHostWhileTheButtonIsDown)
{
    ASSERT_TRUE (host::setParameterFromText (*session.plugin, "6", "0.2"));
    runFor (100);

    input->pressAt (resonanceKnob);
    input->dragTo (resonanceKnob + juce::Point<int> (0, -50));
    runUntil ([this] { return valueOf ("6") == textFor ("6", "0.4"); });
    EXPECT_EQ (valueOf ("6"), textFor ("6", "0.4")) << "while the button is down";

    input->release();
    runFor (100);
    EXPECT_EQ (valueOf ("6"), textFor ("6", "0.4"));
}
