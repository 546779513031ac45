#include "editor/PluginEditor.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

// The about box and the LFO's call-out box are windows of their own. These tests open the
// same two kinds of window from the panels that own them, with stand-in contents, and close
// the editor under them.
namespace
{
template <typename Panel>
Panel& panelOf (juce::AudioProcessorEditor& editor)
{
    for (auto* child : editor.getChildren())
        if (auto* panel = dynamic_cast<Panel*> (child))
            return *panel;

    throw std::logic_error ("no such panel");
}

// Reads a parameter of the processor while it is open, as the call-out box's controls do.
class ParameterReadout final : public juce::Label, private juce::Timer
{
public:
    explicit ParameterReadout (juce::AudioParameterFloat& parameterToShow) : parameter (parameterToShow)
    {
        setSize (184, 96);
        startTimer (5);
    }

private:
    void timerCallback() override { setText (juce::String (parameter.get(), 2), juce::dontSendNotification); }

    juce::AudioParameterFloat& parameter;
};

void openStandInWindows (juce::AudioProcessorEditor& editor, QuillandromeAudioProcessor& processor)
{
    panelOf<InformationComponent> (editor).showMessageBox (juce::MessageBoxOptions()
                                                               .withIconType (juce::MessageBoxIconType::NoIcon)
                                                               .withTitle ("About")
                                                               .withMessage ("A stand-in about box.")
                                                               .withButton ("Close"));

    panelOf<LFOComponent> (editor).launchCallOutBox (std::make_unique<ParameterReadout> (*processor.lfoParameters.resetPoint),
                                                     { 900, 150, 18, 18 });
}
} // namespace

TEST (OwnedWindows, CloseTogetherWithTheEditor)
{
    QuillandromeAudioProcessor processor;
    auto& desktop = juce::Desktop::getInstance();
    const auto windowsBefore = desktop.getNumComponents();

    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    openStandInWindows (*editor, processor);
    editor_test::runFor (50);

    ASSERT_EQ (desktop.getNumComponents(), windowsBefore + 2);
    ASSERT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 2);

    editor.reset();

    // Gone at once, not at JUCE's next message.
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

TEST (OwnedWindows, AWindowTheUserClosedStaysHiddenUntilTheEditorGoes)
{
    QuillandromeAudioProcessor processor;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    auto& lfoPanel = panelOf<LFOComponent> (*editor);

    juce::Component::SafePointer<juce::CallOutBox> box {
        &lfoPanel.launchCallOutBox (std::make_unique<juce::Label> ("", "stand-in"), { 900, 150, 18, 18 })
    };
    box->dismiss();
    editor_test::runFor (50);
    ASSERT_NE (box, nullptr);
    EXPECT_FALSE (box->isVisible());
    EXPECT_FALSE (box->isCurrentlyModal());

    editor.reset();
    EXPECT_EQ (box, nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
}

// Run under AddressSanitizer (see the build's QUILLANDROME_SANITIZERS), a window left open
// reads the deleted processor, or is torn down by JUCE's shut-down after it, and the child
// process dies; without the sanitizer the count of windows left on the desktop tells.
TEST (OwnedWindowsDeathTest, NothingOutlivesTheEditorTheProcessorAndJuce)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            auto processor = std::make_unique<QuillandromeAudioProcessor>();
            std::unique_ptr<juce::AudioProcessorEditor> editor { processor->createEditor() };
            openStandInWindows (*editor, *processor);
            editor_test::runFor (50);

            editor.reset();
            processor.reset();
            editor_test::runFor (50);

            const auto windowsLeftOpen = juce::Desktop::getInstance().getNumComponents();
            juce::shutdownJuce_GUI();
            std::exit (windowsLeftOpen);
        },
        ::testing::ExitedWithCode (0),
        "");
}
