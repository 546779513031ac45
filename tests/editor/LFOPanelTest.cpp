/*
 * Checks the LFO panel: plain knobs through the shared suite, then its layout, switches, waveform
 * box, output readout and options call-out. Values are pushed from both ends, by operating a
 * control and reading the parameter, and by automating the parameter and reading the control after
 * tick(). Frequency and fade-in each have two knobs at one place, so their rows switch parameter
 * "68" off before the suite looks for the plain one. The call-out is a separate desktop window
 * that opens and closes through messages, so its helpers run the message loop before anything is
 * read.
 */
#include "KnobSuite.h"

#include "editor/NoteValueSliders.h"

// The LFO panel: its plain knobs through the shared suite, its layout, the waveform with the
// pulse width's two names, the output readout, and the options button with its call-out box.
namespace
{
using editor_test::childAt;
using editor_test::KnobCase;
using editor_test::Knobs;

// clang-format off
const std::vector<KnobCase> lfoKnobs {
    // panel                      name   knob                 label                 id    name text     hover    hover text    return      mid-point
    { &typeid (LFOComponent), "LFO", { 120, 64, 56, 48 }, { 120, 112, 56, 16 }, "64", "Pulsewidth", 0.25f,   "0.25",       0.5 },
    { &typeid (LFOComponent), "LFO", { 176, 64, 56, 48 }, { 176, 112, 56, 16 }, "65", "Frequency",  10.0f,   "10.00 Hz",   51.7303734, 10.0,   false, "68" },
    { &typeid (LFOComponent), "LFO", { 232, 64, 56, 48 }, { 228, 112, 64, 16 }, "66", "Fade In",    250.0f,  "250.00 ms",  0.0,        1000.0, false, "68" },
    { &typeid (LFOComponent), "LFO", { 288, 64, 56, 48 }, { 288, 112, 56, 16 }, "67", "Level",      0.75f,   "0.75",       0.5 },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (LFO, Knobs, ::testing::ValuesIn (lfoKnobs), editor_test::knobCaseName);

// Gives 0 for a null pointer and for a drawable that is not an image, so a missing picture fails
// the comparison instead of crashing the test.
juce::uint8 overlayAlpha (juce::Drawable* drawable)
{
    auto* image = dynamic_cast<juce::DrawableImage*> (drawable);
    return image != nullptr ? image->getOverlayColour().getAlpha() : 0;
}

class LFOPanel : public editor_test::EditorFixture
{
protected:
    juce::Component& panel() { return panelOfType (typeid (LFOComponent)); }

    juce::ComboBox& waveformBox() { return *childAt<juce::ComboBox> (panel(), { 12, 66, 104, 20 }); }
    CustomLabel& pulsewidthLabel() { return *childAt<CustomLabel> (panel(), { 120, 112, 56, 16 }); }
    CustomSlider& pulsewidthKnob() { return *childAt<CustomSlider> (panel(), { 120, 64, 56, 48 }); }
    CustomLabel& outputLabel() { return *childAt<CustomLabel> (panel(), { 234, 12, 56, 16 }); }
    juce::DrawableButton& optionsButton() { return *childAt<juce::DrawableButton> (panel(), { 326, 11, 18, 18 }); }

    // The box is found among the open windows and not in the panel, so no fixture state is needed.
    static juce::CallOutBox* openBox() { return editor_test::openWindow<juce::CallOutBox>(); }

    // Clicks the options button as the user does, and returns what the box shows.
    juce::Component* clickOptions()
    {
        optionsButton().triggerClick();
        editor_test::dispatchPendingMessages();

        // Null when no box opened, and also when the box holds no viewport. Callers therefore
        // assert on the result before they use it.
        auto* box = openBox();

        if (box == nullptr)
            return nullptr;

        // The contents sit inside a viewport, and the component it views is the one the tests
        // inspect.
        for (auto* child : box->getChildren())
            if (auto* viewport = dynamic_cast<juce::Viewport*> (child))
                return viewport->getViewedComponent();

        return nullptr;
    }

    static void closeBox()
    {
        // Does nothing when no box is open, so it can be called after any test.
        if (auto* box = openBox())
            box->dismiss();

        // dismiss() only posts a message. The loop has to run for a while before the window is
        // really gone.
        editor_test::runFor (50);
    }

    // Runs even when an assertion has ended the test early, so an open box is closed while the
    // fixture still exists and does not reach the next test.
    void TearDown() override { closeBox(); }
};

// Every child, bottom to top: the labels, power, waveform, the knobs, then the three buttons.
TEST_F (LFOPanel, StacksItsChildrenAtTheirBounds)
{
    // Frequency and fade-in appear twice among the labels and twice among the knobs: a plain one
    // and one for note values. The two knobs of a pair share their bounds, so position alone
    // cannot tell them apart and the type is listed too.
    struct Child
    {
        const std::type_info* type;
        juce::Rectangle<int> bounds;
        // Compared for labels alone; the other rows leave it empty.
        const char* text = "";
    };

    // clang-format off
    const std::vector<Child> expected {
        { &typeid (CustomLabel), { 0, 8, 352, 24 },     "LFO" },
        { &typeid (CustomLabel), { 8, 112, 112, 16 },   "Waveform" },
        { &typeid (CustomLabel), { 120, 112, 56, 16 },  "Pulsewidth" },
        { &typeid (CustomLabel), { 176, 112, 56, 16 },  "Frequency" },
        { &typeid (CustomLabel), { 176, 112, 56, 16 },  "Frequency" },
        { &typeid (CustomLabel), { 228, 112, 64, 16 },  "Fade In" },
        { &typeid (CustomLabel), { 232, 112, 56, 16 },  "Fade In" },
        { &typeid (CustomLabel), { 288, 112, 56, 16 },  "Level" },
        { &typeid (CustomLabel), { 234, 12, 56, 16 },   "0.00" },
        { &typeid (juce::DrawableButton), { 8, 11, 18, 18 } },
        { &typeid (juce::ComboBox), { 12, 66, 104, 20 } },
        { &typeid (CustomSlider), { 120, 64, 56, 48 } },
        { &typeid (CustomSlider), { 176, 64, 56, 48 } },
        { &typeid (StringToValueSlider), { 176, 64, 56, 48 } },
        { &typeid (CustomSlider), { 232, 64, 56, 48 } },
        { &typeid (StringToValueSliderForFadeIn), { 232, 64, 56, 48 } },
        { &typeid (CustomSlider), { 288, 64, 56, 48 } },
        { &typeid (juce::DrawableButton), { 290, 11, 18, 18 } },
        { &typeid (juce::DrawableButton), { 308, 11, 18, 18 } },
        { &typeid (juce::DrawableButton), { 326, 11, 18, 18 } },
    };
    // clang-format on

    ASSERT_EQ (panel().getNumChildComponents(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        auto* child = panel().getChildComponent ((int) i);
        SCOPED_TRACE ("child " + std::to_string (i));
        EXPECT_EQ (child->getBounds(), expected[i].bounds);
        // typeid compares the exact class. A dynamic_cast would also accept a derived one and
        // could miss a swap within a pair of knobs.
        EXPECT_EQ (typeid (*child), *expected[i].type);

        if (auto* label = dynamic_cast<CustomLabel*> (child))
        {
            EXPECT_EQ (label->getText(), expected[i].text);
            // The title is the first child and the one label with the larger font.
            EXPECT_EQ (label->getFont().getHeight(), i == 0 ? 18.0f : 10.5f);
            EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
            EXPECT_FALSE (label->isColourSpecified (juce::Label::textColourId));
        }
    }
}

TEST_F (LFOPanel, DrawsNoDivider)
{
    // paintedLines shows what the panel itself draws, so a single pixel that is not fully
    // transparent means a line.
    const auto image = editor_test::paintedLines (panel());

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

TEST_F (LFOPanel, SwitchesCarryTheirTooltipsAndWriteTheirParameters)
{
    const std::tuple<juce::Rectangle<int>, const char*, const char*> switches[] {
        { { 8, 11, 18, 18 }, "62", "When on, DSP is performed." },
        { { 290, 11, 18, 18 }, "68", "When on, the LFO synchronizes with the BPM." },
        { { 308, 11, 18, 18 }, "69", "When on, the LFO phase is reset when the input signal exceeds the Detect Threshold." },
    };

    for (const auto& [bounds, id, tooltip] : switches)
    {
        auto& button = *childAt<juce::DrawableButton> (panel(), bounds);
        SCOPED_TRACE (tooltip);
        EXPECT_EQ (button.getTooltip(), tooltip);
        EXPECT_TRUE (button.getClickingTogglesState());

        // The switches need not start in the same state, so the test flips whatever it finds: a
        // value below 0.5 counts as off and must become 1, any other must become 0.
        const auto before = valueOf (id);
        button.setToggleState (before < 0.5f, juce::sendNotificationSync);
        EXPECT_EQ (valueOf (id), before < 0.5f ? 1.0f : 0.0f);

        // Going back through the host tests the other direction and leaves the parameter as it was
        // found.
        editor_test::automate (parameter (id), before);
        tick();
        EXPECT_EQ (button.getToggleState(), before >= 0.5f);
    }
}

TEST_F (LFOPanel, TheWaveformBoxListsTheSixWaveformsAndFollowsTheHost)
{
    auto& box = waveformBox();
    ASSERT_EQ (box.getNumItems(), 6);
    EXPECT_EQ (box.getItemText (0), "Sine");
    EXPECT_EQ (box.getItemText (5), "Random");
    // Item ids start at 1, because a combo box uses 0 for no selection. Index 5 therefore has id
    // 6.
    EXPECT_EQ (box.getItemId (5), 6);
    EXPECT_EQ (box.getSelectedItemIndex(), 1);

    // The synchronous notification writes the parameter before the call returns, so no tick is
    // needed to read it.
    box.setSelectedItemIndex (4, juce::sendNotificationSync);
    EXPECT_EQ (valueOf ("63"), 4.0f);

    editor_test::automate (parameter ("63"), 2.0f);
    tick();
    EXPECT_EQ (box.getSelectedItemIndex(), 2);
    // The one notification is the user's pick. Neither the automation nor the pull that follows it
    // may add another.
    EXPECT_EQ (hostNotifications.count, 1);
}

// The random waveform glides where the others have a pulse width; the name follows the
// waveform from the box and from the host alike, and the hover text is the value.
TEST_F (LFOPanel, ThePulseWidthIsCalledGlideForTheRandomWaveform)
{
    // The first pass ends on waveform 5, so the second begins by leaving it, and the name must
    // change back as well as forth.
    for (const auto fromHost : { false, true })
    {
        for (int waveform = 0; waveform < 6; ++waveform)
        {
            SCOPED_TRACE ((fromHost ? "host sets " : "user picks ") + juce::String (waveform));

            if (fromHost)
                editor_test::automate (parameter ("63"), (float) waveform);
            else
                waveformBox().setSelectedItemIndex (waveform, juce::sendNotificationSync);

            tick();
            EXPECT_EQ (pulsewidthLabel().getText(), waveform == 5 ? "Glide" : "Pulsewidth");

            // Under the pointer the label gives way to the value, which stays 0.50 whatever the
            // waveform, since the name alone depends on it.
            pulsewidthKnob().mouseOver = true;
            tick();
            EXPECT_EQ (pulsewidthLabel().getText(), "0.50");
            // Reset so that the next pass reads the name and not the value again.
            pulsewidthKnob().mouseOver = false;
        }
    }
}

// An editor opened on a random LFO names the knob right from the start.
TEST (LFOPanelOnAnEditedProcessor, NamesTheGlideFromConstruction)
{
    // The waveform has to be set before the editor is built, which a fixture with a ready editor
    // would not allow.
    QuillandromeAudioProcessor processor;
    *processor.lfoParameters.waveform = 5;
    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };

    for (auto* child : editor->getChildren())
    {
        if (typeid (*child) == typeid (LFOComponent))
        {
            // Read without a tick, so the name must be in place once the editor is built and
            // cannot wait for the first pull.
            EXPECT_EQ (childAt<CustomLabel> (*child, { 120, 112, 56, 16 })->getText(), "Glide");
        }
    }
}

TEST_F (LFOPanel, TheOutputReadoutFollowsTheLFOAndIgnoresThePointerAndTyping)
{
    auto& label = outputLabel();
    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());

    for (const auto& [value, text] : { std::pair { -1.0f, "-1.00" }, std::pair { 1.0f, "1.00" }, std::pair { 0.25f, "0.25" },
                                      std::pair { -0.333f, "-0.33" }, std::pair { 0.0f, "0.00" } })
    {
        SCOPED_TRACE (text);
        // Written straight into the processor, so no audio has to run and the exact values are
        // known. -0.333 must round to -0.33.
        processor.lfoOutput = value;
        // The flag flips with each value, so the readout is seen with and without the pointer over
        // it.
        label.mouseOver = ! label.mouseOver;
        tick();
        EXPECT_EQ (label.getText(), text);
        EXPECT_EQ (label.getFont().getHeight(), 10.5f);
    }

    // The typed text must not reach a parameter. The last value stored in the loop was 0, so the
    // next tick has to put 0.00 back.
    label.setText ("0.7", juce::sendNotification);
    EXPECT_EQ (hostNotifications.count, 0);
    tick();
    EXPECT_EQ (label.getText(), "0.00");
}

TEST_F (LFOPanel, TheOptionsButtonBrightensUnderThePointerAndNeverStaysLit)
{
    auto& button = optionsButton();
    EXPECT_EQ (button.getTooltip(), "Specify the reset position and amplitude type.");
    EXPECT_FALSE (button.getClickingTogglesState());
    // Both sides turn the fraction into an 8-bit alpha in the same way, so an exact comparison
    // works.
    EXPECT_EQ (overlayAlpha (button.getNormalImage()), juce::Colours::white.withAlpha (0.4f).getAlpha());
    EXPECT_EQ (overlayAlpha (button.getOverImage()), juce::Colours::white.withAlpha (0.8f).getAlpha());

    // Clicked twice, because a highlight left over from the first box could show at the second.
    for (int click = 0; click < 2; ++click)
    {
        ASSERT_NE (clickOptions(), nullptr);
        // Checked while the box is still open, when a button would be most likely to stay lit.
        EXPECT_FALSE (button.getToggleState());
        EXPECT_EQ (button.getState(), juce::Button::buttonNormal);
        EXPECT_EQ (button.getCurrentImage(), button.getNormalImage());
        EXPECT_EQ (hostNotifications.count, 0);
        closeBox();
    }
}

TEST_F (LFOPanel, TheCallOutBoxShowsTheResetPointAndTheAmplitude)
{
    auto* options = clickOptions();
    ASSERT_NE (options, nullptr);
    EXPECT_EQ (options->getBounds(), juce::Rectangle<int> (0, 0, 184, 96));
    // The fixed child indices below depend on this order: a label and its control, then the next
    // label and its control.
    ASSERT_EQ (options->getNumChildComponents(), 4);

    auto* resetPointLabel = dynamic_cast<CustomLabel*> (options->getChildComponent (0));
    auto* resetPoint = dynamic_cast<juce::Slider*> (options->getChildComponent (1));
    auto* amplitudeLabel = dynamic_cast<CustomLabel*> (options->getChildComponent (2));
    auto* amplitude = dynamic_cast<juce::ComboBox*> (options->getChildComponent (3));
    // All four are dereferenced from here on, so one missing control has to end the test.
    ASSERT_TRUE (resetPointLabel != nullptr && resetPoint != nullptr && amplitudeLabel != nullptr && amplitude != nullptr);

    EXPECT_EQ (resetPointLabel->getText(), "Reset Point");
    EXPECT_EQ (resetPointLabel->getBounds(), juce::Rectangle<int> (8, 8, 56, 16));
    EXPECT_EQ (amplitudeLabel->getText(), "Amplitude");
    EXPECT_EQ (amplitudeLabel->getBounds(), juce::Rectangle<int> (64, 8, 112, 16));
    EXPECT_EQ (resetPoint->getBounds(), juce::Rectangle<int> (8, 24, 56, 64));
    EXPECT_EQ (amplitude->getBounds(), juce::Rectangle<int> (68, 24, 104, 20));

    EXPECT_EQ (resetPoint->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (resetPoint->getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_TRUE (resetPoint->isTextBoxEditable());
    EXPECT_EQ (resetPoint->getInterval(), 0.01);
    // Two decimals match the interval of 0.01, so the text shows each step the knob can take.
    EXPECT_EQ (resetPoint->getTextFromValue (resetPoint->getValue()), "0.00");
    EXPECT_EQ (resetPoint->getDoubleClickReturnValue(), 0.0);
    EXPECT_EQ (resetPoint->findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0x01001700u);
    EXPECT_EQ (resetPoint->findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0x10242424u);

    ASSERT_EQ (amplitude->getNumItems(), 2);
    EXPECT_EQ (amplitude->getItemText (0), "-1 to 1");
    EXPECT_EQ (amplitude->getItemText (1), "0 to 1");
    EXPECT_EQ (amplitude->getItemId (1), 2);
    EXPECT_EQ (amplitude->getText(), "-1 to 1");

    // Both write their parameter at once.
    resetPoint->setValue (0.37, juce::sendNotificationSync);
    // The parameter holds a float and the slider a double, so 0.37 is compared with a small
    // tolerance.
    EXPECT_NEAR (valueOf ("70"), 0.37f, 1.0e-6f);
    amplitude->setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (valueOf ("71"), 1.0f);
    // One notification for each of the two controls, which also shows that neither writes twice.
    EXPECT_EQ (hostNotifications.count, 2);

    // Reopened, the box shows the values of the moment.
    closeBox();
    EXPECT_EQ (openBox(), nullptr);
    // Changed while no box is open, so the controls have to catch up without being on screen.
    editor_test::automate (parameter ("70"), 0.8f);
    editor_test::automate (parameter ("71"), 0.0f);
    tick();

    auto* reopened = clickOptions();
    // The same component is shown again rather than a new one, which is why the pointers taken
    // from the first box may still be used below.
    ASSERT_EQ (reopened, options);
    // An exact match although 0.8f is not quite 0.8 as a double: the interval of 0.01 snaps the
    // pulled value to 80 steps.
    EXPECT_EQ (resetPoint->getValue(), 0.8);
    EXPECT_EQ (resetPoint->getTextFromValue (resetPoint->getValue()), "0.80");
    EXPECT_EQ (amplitude->getText(), "-1 to 1");
    // Still 2: the automation, the pull and the reopening are not edits by the user.
    EXPECT_EQ (hostNotifications.count, 2);

    // Typed into its text box, the reset point takes the number.
    for (auto* child : resetPoint->getChildren())
        if (auto* textBox = dynamic_cast<juce::Label*> (child))
            textBox->setText ("0.25", juce::sendNotificationSync);

    // The slider keeps its text box as a child label, so setting its text with a notification
    // takes the same path as typing.
    EXPECT_NEAR (valueOf ("70"), 0.25f, 1.0e-6f);
}

// The box is a window of its own; it must not outlive the editor whose member it shows.
TEST (LFOPanelWithItsCallOutBoxOpen, ClosesCleanlyWithTheEditor)
{
    // Declared before the editor and so destroyed after it, even if an assertion ends the test
    // early.
    QuillandromeAudioProcessor processor;
    auto& desktop = juce::Desktop::getInstance();
    const auto windowsBefore = desktop.getNumComponents();

    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };
    // Points into the editor, so it must not be used once the editor is reset.
    juce::DrawableButton* options = nullptr;

    for (auto* child : editor->getChildren())
        if (typeid (*child) == typeid (LFOComponent))
            options = childAt<juce::DrawableButton> (*child, { 326, 11, 18, 18 });

    ASSERT_NE (options, nullptr);
    options->triggerClick();
    // Opening goes through the message loop, and the window count is right only after it has run.
    editor_test::runFor (50);
    ASSERT_EQ (desktop.getNumComponents(), windowsBefore + 1);

    editor.reset();
    // Counted straight after the reset, with no messages in between, so the editor has to take the
    // box along as it is destroyed.
    EXPECT_EQ (desktop.getNumComponents(), windowsBefore);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // Lets messages still queued for the box or the panel arrive now, so that one touching a
    // destroyed object shows up in this test and not in a later one.
    editor_test::runFor (50);
}
} // namespace
