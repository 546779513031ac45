/*
 * Checks how a panel's controls and the processor's parameters stay in step, using a small panel
 * bound to the parameters of a real processor. Control changes travel through listener calls to
 * the parameter and are counted as host notifications, while parameter changes come back when
 * timerCallback runs, which the tests call by hand as one tick. The fixture runs one tick before
 * each test body, so the controls already match the parameters and the count starts at zero. Later
 * tests cover the value labels, which switch between name and value on hover and accept typed
 * numbers, and the panel's own painting.
 */
#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"
#include "resources/EmbeddedImages.h"

#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A panel built only from the shared set-ups, on parameters of the real processor.
class TestPanel final : public PanelComponent
{
public:
    // Binds to the parameter structs inside p instead of copying them, so the processor has to
    // outlive the panel.
    explicit TestPanel (QuillandromeAudioProcessor& p)
        : filter1 (p.filter1Parameters), output (p.outputParameters)
    {
        // The height matters to the paint test, whose divider rows are worked out from 136. The
        // pan and level knobs below share one rectangle, which is harmless while the tests call
        // the controls directly, but a test that located a knob by position would need them apart.
        setSize (300, 136);

        // clang-format off
        build ({
            text   (titleLabel, "Test", { 0, 7, 300, 24 }).title(),
            toggle (powerButton, *filter1.power, { EmbeddedImages::power_png, EmbeddedImages::power_pngSize }, powerTooltip, { 8, 10, 18, 18 }),
            combo  (typeComboBox, *filter1.type, { 12, 66, 104, 20 }),
            text   (typeLabel, "Type", { 8, 112, 112, 16 }),
            knob   (cutoffSlider, cutoffLabel, *filter1.cutoff, "Cutoff", { 120, 64, 56, 48 }).midPoint (632.455),
            knob   (resonanceSlider, resonanceLabel, *filter1.resonance, "Resonance", { 176, 64, 56, 48 }),
            knob   (panSlider, panLabel, *output.pan, "Pan", { 232, 64, 56, 48 }).zeroBand(),
            knob   (levelSlider, levelLabel, *output.level, "Level", { 232, 64, 56, 48 }).midPoint (0.0).zeroBand(),
        });
        // clang-format on
    }

    Filter1Parameters& filter1;
    OutputParameters& output;

    CustomLabel titleLabel, typeLabel, cutoffLabel, resonanceLabel, panLabel, levelLabel;
    juce::DrawableButton powerButton { {}, juce::DrawableButton::ImageFitted };
    juce::ComboBox typeComboBox;
    CustomSlider cutoffSlider, resonanceSlider, panSlider, levelSlider;
};

// GoogleTest builds a new instance for each test and each table row, so edits, hover flags and the
// notification count do not carry over.
class PanelFramework : public ::testing::Test
{
protected:
    // Runs after the members are built, so the counter is already listening. The tick turns the
    // power button on to match its parameter; without it, switching the button off in a later test
    // would be no change and would write nothing.
    PanelFramework() { panel.timerCallback(); }

    // Declaration order is significant: the panel and the counter both take the processor, so it
    // must be built first and destroyed last.
    QuillandromeAudioProcessor processor;
    TestPanel panel { processor };
    editor_test::HostNotificationCounter hostNotifications { processor };

    // Maps the knob name of a table row to its control. Any name other than the first three yields
    // the level knob, so a new knob needs a branch here and in the two lookups below, or its rows
    // would test level instead.
    CustomSlider& knobNamed (const juce::String& name)
    {
        if (name == "cutoff")    return panel.cutoffSlider;
        if (name == "resonance") return panel.resonanceSlider;
        if (name == "pan")       return panel.panSlider;
        return panel.levelSlider;
    }

    CustomLabel& labelOf (const juce::String& name)
    {
        if (name == "cutoff")    return panel.cutoffLabel;
        if (name == "resonance") return panel.resonanceLabel;
        if (name == "pan")       return panel.panLabel;
        return panel.levelLabel;
    }

    // Returns the same parameter objects the panel was built on, so a test can change one behind
    // the panel's back and read what a control wrote.
    juce::AudioParameterFloat& parameterOf (const juce::String& name)
    {
        if (name == "cutoff")    return *processor.filter1Parameters.cutoff;
        if (name == "resonance") return *processor.filter1Parameters.resonance;
        if (name == "pan")       return *processor.outputParameters.pan;
        return *processor.outputParameters.level;
    }
};
} // namespace

//==============================================================================
TEST_F (PanelFramework, SetsEveryControlUpFromItsParameter)
{
    EXPECT_EQ (panel.cutoffSlider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (panel.cutoffSlider.getMinimum(), 20.0);
    EXPECT_EQ (panel.cutoffSlider.getMaximum(), 20000.0);
    EXPECT_EQ (panel.cutoffSlider.getInterval(), 0.01);
    EXPECT_EQ (panel.cutoffSlider.getValue(), 20000.0);
    // Half the rotary travel should land on the skew midpoint given in the panel. 632.455 is the
    // geometric mean of the range ends: the square root of 20 * 20000 = 400000.
    EXPECT_NEAR (panel.cutoffSlider.proportionOfLengthToValue (0.5), 632.455, 0.01);
    EXPECT_NEAR (panel.levelSlider.proportionOfLengthToValue (0.5), 0.0, 0.01);
    EXPECT_EQ (panel.cutoffSlider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (panel.cutoffSlider.getDoubleClickReturnValue(), 20000.0);
    EXPECT_TRUE (panel.cutoffSlider.isDoubleClickReturnEnabled());
    EXPECT_EQ (panel.cutoffSlider.findColour (juce::Slider::thumbColourId).getARGB(), 0x01001300u);
    EXPECT_EQ (panel.cutoffSlider.findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xff9f9f9fu);
    EXPECT_EQ (panel.cutoffSlider.findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0x109f9f9fu);
    EXPECT_NE (dynamic_cast<CustomSliderUI*> (&panel.cutoffSlider.getLookAndFeel()), nullptr);
    // Compares addresses: the knobs must share one look-and-feel instance, not merely have the
    // same type.
    EXPECT_EQ (&panel.cutoffSlider.getLookAndFeel(), &panel.levelSlider.getLookAndFeel());

    EXPECT_EQ (panel.typeComboBox.getNumItems(), 14);
    EXPECT_EQ (panel.typeComboBox.getItemText (0), "LP 12dB");
    // Item ids run one ahead of indexes because JUCE reserves id 0 for "nothing selected".
    EXPECT_EQ (panel.typeComboBox.getItemId (0), 1);
    EXPECT_EQ (panel.typeComboBox.getItemText (13), "Comb -");
    EXPECT_EQ (panel.typeComboBox.findColour (juce::ComboBox::backgroundColourId).getARGB(), 0x01000b00u);
    EXPECT_NE (dynamic_cast<CustomComboBoxUI*> (&panel.typeComboBox.getLookAndFeel()), nullptr);

    EXPECT_TRUE (panel.powerButton.getClickingTogglesState());
    EXPECT_EQ (panel.powerButton.getTooltip(), "When on, DSP is performed.");
    // The button returns a different drawable for each toggle state, so both states are visited
    // and the pointers compared. Leaving out the notification keeps the parameter untouched.
    panel.powerButton.setToggleState (false, juce::dontSendNotification);
    const auto* offImage = panel.powerButton.getNormalImage();
    panel.powerButton.setToggleState (true, juce::dontSendNotification);
    const auto* onImage = panel.powerButton.getNormalImage();
    ASSERT_NE (offImage, nullptr);
    ASSERT_NE (onImage, nullptr);
    EXPECT_NE (offImage, onImage);

    EXPECT_TRUE (panel.cutoffLabel.isEditableOnSingleClick());
    EXPECT_FALSE (panel.cutoffLabel.isEditableOnDoubleClick());
    EXPECT_FALSE (panel.typeLabel.isEditable());
    EXPECT_EQ (panel.titleLabel.getFont().getHeight(), 18.0f);
    EXPECT_EQ (panel.cutoffLabel.getFont().getHeight(), 10.5f);
    EXPECT_EQ (panel.cutoffLabel.getText(), "Cutoff");
}

// The power button shows its parameter from the first tick on.
TEST_F (PanelFramework, TheFirstTickSetsTheToggleButtons)
{
    // The fixture's panel has already had its first tick, so the state before it can only be seen
    // on a fresh pair. The processor comes first because the panel refers to it.
    QuillandromeAudioProcessor other;
    TestPanel fresh { other };
    EXPECT_FALSE (fresh.powerButton.getToggleState());

    fresh.timerCallback();
    EXPECT_TRUE (fresh.powerButton.getToggleState());
}

//==============================================================================
// Push: every control change writes its parameter at once, and the host hears of it once.
TEST_F (PanelFramework, MovingAControlWritesItsParameterWithOneHostNotification)
{
    // A synchronous notification runs the listener inside the call, so the parameter can be read
    // on the next line without a tick or message loop.
    panel.resonanceSlider.setValue (0.5, juce::sendNotificationSync);
    EXPECT_EQ (processor.filter1Parameters.resonance->get(), 0.5f);
    // The count is cumulative over the test: 1, 2, then 3 after the three edits.
    EXPECT_EQ (hostNotifications.count, 1);

    panel.typeComboBox.setSelectedItemIndex (8, juce::sendNotificationSync);
    EXPECT_EQ (processor.filter1Parameters.type->getIndex(), 8);
    EXPECT_EQ (hostNotifications.count, 2);

    panel.powerButton.setToggleState (false, juce::sendNotificationSync);
    EXPECT_FALSE (processor.filter1Parameters.power->get());
    EXPECT_EQ (hostNotifications.count, 3);

    // The same value again is no change: the host hears nothing.
    panel.sliderValueChanged (&panel.resonanceSlider);
    EXPECT_EQ (hostNotifications.count, 3);
}

TEST_F (PanelFramework, DoubleClickAndAltClickReturnTheKnobAndWriteTheParameter)
{
    panel.cutoffSlider.setBounds (0, 0, 56, 48);
    panel.cutoffSlider.setValue (1000.0, juce::sendNotificationSync);

    // The centre of the 56 by 48 knob. It also serves as the mouse-down position below, so the
    // event describes a click without movement.
    const auto position = juce::Point<float> (28.0f, 24.0f);
    const auto source = juce::Desktop::getInstance().getMainMouseSource();
    const auto now = juce::Time::getCurrentTime();

    // The first pass is a plain left double-click, the second a single left click with alt held.
    for (const auto modifiers : { juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                                  juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::altModifier) })
    {
        // Moves the knob away from its return value before each pass. Otherwise the second pass
        // would start at the 20000 left by the first and succeed even if alt-click did nothing.
        panel.cutoffSlider.setValue (1000.0, juce::sendNotificationSync);
        const auto clicks = modifiers.isAltDown() ? 1 : 2;
        const juce::MouseEvent event { source, position, modifiers, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &panel.cutoffSlider,
                                       &panel.cutoffSlider, now, position, now, clicks, false };

        if (modifiers.isAltDown())
            panel.cutoffSlider.mouseDown (event);
        else
            panel.cutoffSlider.mouseDoubleClick (event);

        EXPECT_NEAR (processor.filter1Parameters.cutoff->get(), 20000.0f, 0.01f) << (modifiers.isAltDown() ? "alt-click" : "double-click");
    }
}

//==============================================================================
// Pull: host automation reaches the controls within one tick and is never written back.
TEST_F (PanelFramework, AutomationMovesTheControlsWithoutNotifyingTheHost)
{
    // The values are in the parameter's own units, not normalised: 440 Hz, choice index 3, and 0
    // for off.
    editor_test::automate (*processor.filter1Parameters.cutoff, 440.0f);
    editor_test::automate (*processor.filter1Parameters.type, 3.0f);
    editor_test::automate (*processor.filter1Parameters.power, 0.0f);
    panel.timerCallback();

    EXPECT_NEAR (panel.cutoffSlider.getValue(), 440.0, 0.01);
    EXPECT_EQ (panel.typeComboBox.getSelectedItemIndex(), 3);
    EXPECT_FALSE (panel.powerButton.getToggleState());
    EXPECT_EQ (hostNotifications.count, 0);
}

// An edit whose listener call JUCE delivers later (a combo-box pick, a slider moved with an
// asynchronous notification) must survive a tick that falls between the two.
TEST_F (PanelFramework, ATickBetweenAnEditAndItsListenerCallKeepsTheEdit)
{
    // The asynchronous form changes the control now but queues the listener call, so the
    // parameters still hold their old values during the tick. A tick that simply copied parameter
    // to control would put back type 0 and cutoff 20000, losing both edits.
    panel.typeComboBox.setSelectedItemIndex (5, juce::sendNotificationAsync);
    panel.cutoffSlider.setValue (1234.0, juce::sendNotificationAsync);
    panel.timerCallback();
    // Delivers the queued listener calls, which is when the edits reach the parameters.
    editor_test::dispatchPendingMessages();

    EXPECT_EQ (processor.filter1Parameters.type->getIndex(), 5);
    EXPECT_NEAR (processor.filter1Parameters.cutoff->get(), 1234.0f, 0.001f);
    EXPECT_EQ (panel.typeComboBox.getSelectedItemIndex(), 5);
    EXPECT_EQ (panel.cutoffSlider.getValue(), 1234.0);
}

// The host may put a parameter back to where the last tick found it right after an edit: the
// control must follow it there too.
TEST_F (PanelFramework, AutomationRightAfterAnEditStillReachesTheControl)
{
    // The fixture's tick saw cutoff 20000 and type 0. The edits write 1000 and 4, then the host
    // restores 20000 and 0 with no tick in between. Comparing parameters only with what the last
    // tick saw would find no difference and leave the controls at 1000 and 4.
    panel.cutoffSlider.setValue (1000.0, juce::sendNotificationSync);
    panel.typeComboBox.setSelectedItemIndex (4, juce::sendNotificationSync);
    editor_test::automate (*processor.filter1Parameters.cutoff, 20000.0f);
    editor_test::automate (*processor.filter1Parameters.type, 0.0f);
    panel.timerCallback();

    EXPECT_NEAR (panel.cutoffSlider.getValue(), 20000.0, 0.01);
    EXPECT_EQ (panel.typeComboBox.getSelectedItemIndex(), 0);
}

TEST_F (PanelFramework, ATypedValueReachesTheParameterBeforeTheNextTick)
{
    // No messages are dispatched in this test, so the typed value must get through without waiting
    // for the message loop. If it were still pending, the parameter would read 20000 after the
    // tick.
    panel.cutoffLabel.setText ("3000", juce::sendNotification);
    panel.timerCallback();

    EXPECT_NEAR (processor.filter1Parameters.cutoff->get(), 3000.0f, 0.001f);
    EXPECT_EQ (panel.cutoffSlider.getValue(), 3000.0);
}

//==============================================================================
struct HoverCase
{
    const char* knob;
    float value;
    // Stands in for the pointer: the test sets the control's mouseOver flag directly, so no real
    // mouse is needed.
    bool overKnob;
    bool overLabel;
    // Values show two decimals plus any unit, and a value that rounds to zero has no minus sign:
    // -0.0049 gives "0.00", while -0.006 gives "-0.01".
    const char* expectedText;
};

// GoogleTest finds this overload through the namespace of HoverCase, so the two must stay in the
// same one. It makes a failing row readable instead of a dump of bytes.
void PrintTo (const HoverCase& row, std::ostream* os)
{
    *os << row.knob << " at " << row.value << (row.overKnob ? ", over the knob" : "") << (row.overLabel ? ", over the label" : "");
}

class HoverRule : public PanelFramework, public ::testing::WithParamInterface<HoverCase>
{
};

TEST_P (HoverRule, ShowsTheValueWhileThePointerRestsOnTheKnobOrItsLabel)
{
    const auto& row = GetParam();
    // Going through the host side means the tick has to bring the value to the knob as well as
    // choose the label text, and the count must stay at 0.
    editor_test::automate (parameterOf (row.knob), row.value);
    knobNamed (row.knob).mouseOver = row.overKnob;
    labelOf (row.knob).mouseOver = row.overLabel;

    panel.timerCallback();

    EXPECT_EQ (labelOf (row.knob).getText(), juce::String (juce::CharPointer_UTF8 (row.expectedText)));
    EXPECT_EQ (hostNotifications.count, 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (ValueLabels, HoverRule, ::testing::Values (
    HoverCase { "cutoff",    1000.0f,  true,  false, "1000.00 Hz" },
    HoverCase { "cutoff",    1000.0f,  false, true,  "1000.00 Hz" },
    HoverCase { "cutoff",    1000.0f,  true,  true,  "1000.00 Hz" },
    HoverCase { "cutoff",    1000.0f,  false, false, "Cutoff" },
    HoverCase { "resonance", 0.5f,     true,  false, "0.50" },
    HoverCase { "resonance", 0.5f,     false, false, "Resonance" },
    HoverCase { "pan",       -0.003f,  true,  false, "0.00" },
    HoverCase { "pan",       -0.0049f, true,  false, "0.00" },
    HoverCase { "pan",       -0.006f,  true,  false, "-0.01" },
    HoverCase { "pan",       0.004f,   false, true,  "0.00" },
    HoverCase { "level",     -0.004f,  true,  false, "0.00 dB" },
    HoverCase { "level",     -12.0f,   false, true,  "-12.00 dB" },
    HoverCase { "level",     -12.0f,   false, false, "Level" }));
// clang-format on

TEST_F (PanelFramework, LeavingTheKnobRestoresTheNameAtTheNextTick)
{
    panel.cutoffSlider.mouseOver = true;
    panel.timerCallback();
    EXPECT_EQ (panel.cutoffLabel.getText(), "20000.00 Hz");

    // Clearing the flag does not have to change the label by itself; the name is expected back
    // after the tick that follows.
    panel.cutoffSlider.mouseOver = false;
    panel.timerCallback();
    EXPECT_EQ (panel.cutoffLabel.getText(), "Cutoff");
}

TEST_F (PanelFramework, ALabelBeingEditedKeepsTheUsersText)
{
    panel.cutoffLabel.setBounds (0, 112, 56, 16);
    panel.cutoffLabel.showEditor();
    ASSERT_TRUE (panel.cutoffLabel.isBeingEdited());
    // Passing false suppresses the editor's change message, so "12" is typed but not committed.
    panel.cutoffLabel.getCurrentTextEditor()->setText ("12", false);

    // Hovering would normally replace the label text with the value on the tick, which makes this
    // the case where an open editor could be overwritten.
    panel.cutoffSlider.mouseOver = true;
    panel.timerCallback();

    EXPECT_TRUE (panel.cutoffLabel.isBeingEdited());
    // With true, getText reads the open editor; without it, the last committed text, which is
    // still the name.
    EXPECT_EQ (panel.cutoffLabel.getText (true), "12");
    EXPECT_EQ (panel.cutoffLabel.getText(), "Cutoff");
}

//==============================================================================
struct TypedCase
{
    const char* knob;
    // Chosen to differ from expected where a write must be proved. The "30000" row is the
    // exception: it clamps to 20000, where the knob already stands.
    float before;
    const char* text;
    // The value after clamping and snapping: "0.337" becomes 0.34, "-6.004 dB" becomes -6, and
    // "letters" counts as 0, which the cutoff range raises to 20.
    float expected;
};

void PrintTo (const TypedCase& row, std::ostream* os)
{
    *os << "\"" << row.text << "\" typed under " << row.knob << " at " << row.before;
}

class TypedValues : public PanelFramework, public ::testing::WithParamInterface<TypedCase>
{
};

// Only the leading number counts; text without one, or a number that is not finite, counts as
// 0; the knob clamps to its range and snaps to 0.01, then writes the parameter.
TEST_P (TypedValues, SetTheKnobAndItsParameter)
{
    const auto& row = GetParam();
    // The tick after this brings the knob to the starting value, so the typed text acts on a knob
    // and parameter that agree.
    editor_test::automate (parameterOf (row.knob), row.before);
    panel.timerCallback();

    labelOf (row.knob).setText (row.text, juce::sendNotification);

    const auto written = parameterOf (row.knob).get();
    // Stops the row here on NaN or infinity, since the comparisons below mean nothing for such a
    // value.
    ASSERT_TRUE (std::isfinite (written));
    // The tolerance grows with the value because float spacing does: about 0.003 at 3000, while
    // the fixed part still allows 0.000001 when 0 is expected.
    EXPECT_NEAR (written, row.expected, std::abs (row.expected) * 1.0e-6f + 1.0e-6f);
    EXPECT_NEAR (knobNamed (row.knob).getValue(), row.expected, 1.0e-4);
    // One notification for a real change and none when the knob ends where it began, as with
    // "30000" typed at 20000.
    EXPECT_EQ (hostNotifications.count, juce::exactlyEqual (row.before, row.expected) ? 0 : 1);

    // The typed text stays until the next tick writes the name again.
    EXPECT_EQ (labelOf (row.knob).getText(), row.text);
    panel.timerCallback();
    // The pointer is not over the knob or label, so the tick brings the name back. A row whose
    // text equals that name would fail here.
    EXPECT_NE (labelOf (row.knob).getText(), row.text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (ValueLabels, TypedValues, ::testing::Values (
    TypedCase { "cutoff",    20000.0f, "3000 Hz", 3000.0f },
    TypedCase { "cutoff",    20000.0f, "440",     440.0f },
    TypedCase { "cutoff",    20000.0f, "30000",   20000.0f },
    TypedCase { "cutoff",    1000.0f,  "letters", 20.0f },
    TypedCase { "cutoff",    1000.0f,  "",        20.0f },
    TypedCase { "cutoff",    1000.0f,  "nan",     20.0f },
    TypedCase { "cutoff",    1000.0f,  "-NaN",    20.0f },
    TypedCase { "cutoff",    1000.0f,  "inf",     20.0f },
    TypedCase { "cutoff",    1000.0f,  "1e999",   20.0f },
    TypedCase { "resonance", 0.0f,     "0.337",   0.34f },
    TypedCase { "resonance", 0.5f,     "Infinity",0.0f },
    TypedCase { "pan",       0.5f,     "nan",     0.0f },
    TypedCase { "pan",       0.5f,     "-2",      -1.0f },
    TypedCase { "level",     0.0f,     "-150",    -100.0f },
    TypedCase { "level",     0.0f,     "-6.004 dB", -6.0f },
    TypedCase { "level",     -6.0f,    "abc",     0.0f }));
// clang-format on

//==============================================================================
TEST_F (PanelFramework, PaintDrawsTheRightEdgeDividerAndResetsTheSharedLookAndFeel)
{
    // This object is shared by the whole process. Setting both colours to red first proves that
    // paint itself writes the expected ones, whatever earlier tests left behind.
    auto& shared = juce::LookAndFeel::getDefaultLookAndFeel();
    shared.setColour (juce::Label::textColourId, juce::Colours::red);
    shared.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colours::red);

    // The final true clears the image to transparent, so a pixel that paint leaves alone has alpha
    // 0.
    juce::Image image { juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true };
    {
        // The inner scope ends the Graphics context before any pixels are read.
        juce::Graphics g { image };
        // Calling paint directly draws the panel without its child controls, so they cannot cover
        // the pixels checked below.
        panel.paint (g);
    }

    EXPECT_EQ (shared.findColour (juce::Label::textColourId).getARGB(), 0xff9f9f9fu);
    EXPECT_EQ (shared.findColour (juce::DrawableButton::backgroundOnColourId).getARGB(), 0x01004012u);

    // 1 pixel on the right edge over the middle half of the height, in the divider colour.
    const auto divider = juce::Colour (PanelComponent::dividerColour);
    // A quarter of 136 is 34 and half is 68, so the divider covers rows 34 to 101, with rows 33
    // and 102 just outside. The tolerance of 1 allows for rounding when the colour is blended.
    EXPECT_NEAR (image.getPixelAt (299, 34).getAlpha(), divider.getAlpha(), 1);
    EXPECT_NEAR (image.getPixelAt (299, 101).getAlpha(), divider.getAlpha(), 1);
    EXPECT_EQ (image.getPixelAt (299, 33).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (299, 102).getAlpha(), 0);
    // Row 60 lies within the divider's span, so an empty column 298 shows the line is only one
    // pixel wide.
    EXPECT_EQ (image.getPixelAt (298, 60).getAlpha(), 0);
}
