/*
 * Drives the stepper panel from both ends and checks that controls, parameters and engine state
 * agree. A control set with a synchronous notification writes its parameter at once, while a
 * change from the host or the engine is read in by the panel's timer callback, so tests change the
 * state, call tick and then compare. Controls are found by class and exact bounds, which means
 * that a moved control breaks the behaviour tests as well as the layout test. The last test leaves
 * the fixture aside and processes real audio blocks, so the lit indicator is compared with a step
 * the engine itself has reached.
 */
#include "KnobSuite.h"

#include "editor/NoteValueSliders.h"
#include "engine/NoteValues.h"
#include "support/ProcessorHarness.h"

#include <cmath>
#include <set>

// The stepper panel: its plain knobs through the shared suite, its layout, the sixteen step
// bars with their indicators, the number of steps and the output readout.
namespace
{
using editor_test::childAt;
using editor_test::KnobCase;
using editor_test::Knobs;

// clang-format off
const std::vector<KnobCase> stepperKnobs {
    // panel                          name       knob                 label                 id    name text    hover    hover text   return       mid-point
    { &typeid (StepperComponent), "Stepper", { 8, 64, 56, 48 },   { 8, 112, 56, 16 },   "32", "Frequency", 10.0f,   "10.00 Hz",  51.7303734, 10.0, false, "52" },
    { &typeid (StepperComponent), "Stepper", { 64, 64, 56, 48 },  { 64, 112, 56, 16 },  "33", "Glide",     0.25f,   "0.25",      0.0 },
    { &typeid (StepperComponent), "Stepper", { 344, 64, 56, 48 }, { 344, 112, 56, 16 }, "51", "Level",     0.75f,   "0.75",      0.5 },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (Stepper, Knobs, ::testing::ValuesIn (stepperKnobs), editor_test::knobCaseName);

constexpr int numSteps = 16;

// Turns a zero-based step into its parameter id. The sixteen ids run without a gap, from "35" for
// step 0 to "50" for step 15, just below the level's "51".
juce::String stepId (int step)
{
    return juce::String (35 + step);
}

class StepperPanel : public editor_test::EditorFixture
{
protected:
    juce::Component& panel() { return panelOfType (typeid (StepperComponent)); }

    juce::Slider& stepBar (int i)
    {
        // The bar fills y 40 to 112 of its column, and the indicator of the same step starts 4
        // pixels below it, at 116.
        auto* bar = childAt<juce::Slider> (panel(), { StepperComponent::stepX (i), 40, 12, 72 });
        EXPECT_NE (bar, nullptr);
        return *bar;
    }

    juce::DrawableButton& indicator (int i)
    {
        auto* button = childAt<juce::DrawableButton> (panel(), { StepperComponent::stepX (i), 116, 12, 12 });
        EXPECT_NE (button, nullptr);
        return *button;
    }

    juce::Slider& numberOfSteps() { return *childAt<juce::Slider> (panel(), { 82, 12, 56, 16 }); }
    CustomLabel& outputLabel() { return *childAt<CustomLabel> (panel(), { 308, 12, 56, 16 }); }

    // The indicators drawn bright, left to right.
    std::vector<int> litIndicators()
    {
        std::vector<int> lit;

        // An indicator counts as lit when its image's overlay has exactly the alpha of white at
        // 0.8, which is 204 of 255. Taking the figure from a juce::Colour gives both sides the
        // same rounding. An indicator whose normal image is not a DrawableImage is left out, so it
        // reads as dark.
        for (int i = 0; i < numSteps; ++i)
            if (auto* image = dynamic_cast<juce::DrawableImage*> (indicator (i).getNormalImage()))
                if (image->getOverlayColour().getAlpha() == juce::Colours::white.withAlpha (0.8f).getAlpha())
                    lit.push_back (i);

        return lit;
    }
};

TEST_F (StepperPanel, PlacesTheStepColumnsInFourGroupsOfFour)
{
    // Columns are 12 apart inside a group and 20 apart across a group boundary, as from 160 to
    // 180. The last bar ends at 328 + 12 = 340, 4 pixels short of the level knob.
    const int expected[] { 124, 136, 148, 160, 180, 192, 204, 216, 236, 248, 260, 272, 292, 304, 316, 328 };

    for (int i = 0; i < numSteps; ++i)
        EXPECT_EQ (StepperComponent::stepX (i), expected[i]) << i;
}

// Every child, bottom to top: labels, power, the knobs and bars, level, then the two switches.
TEST_F (StepperPanel, StacksItsChildrenAtTheirBounds)
{
    // One expected child. With ownClass set, or with a null type, a class derived from the slider
    // or button passes; otherwise the class must match exactly.
    struct Child
    {
        const std::type_info* type;
        juce::Rectangle<int> bounds;
        const char* text = "";
        bool ownClass = false; // a class of the panel's own, derived from the type
    };

    // clang-format off
    std::vector<Child> expected {
        { &typeid (CustomLabel), { 0, 7, 408, 24 },    "Stepper" },
        { &typeid (CustomLabel), { 8, 112, 56, 16 },   "Frequency" },
        { &typeid (CustomLabel), { 8, 112, 56, 16 },   "Frequency" },
        { &typeid (CustomLabel), { 64, 112, 56, 16 },  "Glide" },
        { &typeid (CustomLabel), { 26, 12, 56, 16 },   "Steps" },
        { &typeid (CustomLabel), { 344, 112, 56, 16 }, "Level" },
        { &typeid (CustomLabel), { 308, 12, 56, 16 },  "0.00" },
        { &typeid (juce::DrawableButton), { 8, 11, 18, 18 } },
        { &typeid (CustomSlider), { 8, 64, 56, 48 } },
        { &typeid (StringToValueSlider), { 8, 64, 56, 48 } },
        { &typeid (CustomSlider), { 64, 64, 56, 48 } },
        { &typeid (juce::Slider), { 82, 12, 56, 16 }, "", true },
    };
    // clang-format on

    for (int i = 0; i < numSteps; ++i)
        expected.push_back ({ &typeid (juce::Slider), { StepperComponent::stepX (i), 40, 12, 72 } });

    // The type is null because an indicator may be a class derived from DrawableButton, which an
    // exact typeid comparison would reject.
    for (int i = 0; i < numSteps; ++i)
        expected.push_back ({ nullptr, { StepperComponent::stepX (i), 116, 12, 12 } });

    expected.push_back ({ &typeid (CustomSlider), { 344, 64, 56, 48 } });
    expected.push_back ({ &typeid (juce::DrawableButton), { 364, 11, 18, 18 } });
    expected.push_back ({ &typeid (juce::DrawableButton), { 382, 11, 18, 18 } });

    // An assertion rather than an expectation, because the loop below fetches a child for each
    // entry and would get null past the end. The total is 12 + 16 + 16 + 3 = 47.
    ASSERT_EQ (panel().getNumChildComponents(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        auto* child = panel().getChildComponent ((int) i);
        SCOPED_TRACE ("child " + std::to_string (i));
        EXPECT_EQ (child->getBounds(), expected[i].bounds);

        // typeid names the most derived class, so it tells a CustomSlider from a plain
        // juce::Slider. A dynamic_cast accepts both, and is therefore kept for the entries that
        // allow a derived class.
        if (expected[i].ownClass)
            EXPECT_NE (dynamic_cast<juce::Slider*> (child), nullptr);
        else if (expected[i].type != nullptr)
            EXPECT_EQ (typeid (*child), *expected[i].type);
        else
            EXPECT_NE (dynamic_cast<juce::DrawableButton*> (child), nullptr);

        if (auto* label = dynamic_cast<CustomLabel*> (child))
        {
            EXPECT_EQ (label->getText(), expected[i].text);
            // Child 0 is the panel's title, the one label in the larger font.
            EXPECT_EQ (label->getFont().getHeight(), i == 0 ? 18.0f : 10.5f);
            EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
            // No label may carry a text colour of its own, so that its colour comes from the
            // look-and-feel.
            EXPECT_FALSE (label->isColourSpecified (juce::Label::textColourId));
        }
    }
}

TEST_F (StepperPanel, SwitchesCarryTheirImagesAndTooltips)
{
    const std::pair<juce::Rectangle<int>, const char*> switches[] {
        { { 8, 11, 18, 18 }, "When on, DSP is performed." },
        { { 364, 11, 18, 18 }, "When on, the Stepper synchronizes with the BPM." },
        { { 382, 11, 18, 18 }, "When on, the step will return to the beginning when the input signal exceeds the threshold." },
    };
    // Matched by index with the switches above, so both lists must keep the same order.
    const juce::String ids[] { "31", "52", "53" };

    for (size_t k = 0; k < 3; ++k)
    {
        auto& button = *childAt<juce::DrawableButton> (panel(), switches[k].first);
        SCOPED_TRACE (switches[k].second);
        EXPECT_EQ (button.getTooltip(), switches[k].second);
        EXPECT_TRUE (button.getClickingTogglesState());

        const auto before = valueOf (ids[k]);
        // Flips the switch away from its present state, whatever the default is: a parameter at 1
        // is switched off and must read 0.
        button.setToggleState (before < 0.5f, juce::sendNotificationSync);
        EXPECT_EQ (valueOf (ids[k]), before < 0.5f ? 1.0f : 0.0f);

        // The way back: the host restores the old value, and the button has to follow it on the
        // next tick.
        editor_test::automate (parameter (ids[k]), before);
        tick();
        EXPECT_EQ (button.getToggleState(), before >= 0.5f);
    }
}

TEST_F (StepperPanel, StepBarsAreSetUpAsFilledBarsWithAPopUp)
{
    for (int i = 0; i < numSteps; ++i)
    {
        auto& bar = stepBar (i);
        SCOPED_TRACE (i);
        EXPECT_EQ (bar.getSliderStyle(), juce::Slider::LinearBarVertical);
        EXPECT_EQ (bar.getMinimum(), -1.0);
        EXPECT_EQ (bar.getMaximum(), 1.0);
        EXPECT_EQ (bar.getInterval(), 0.01);
        EXPECT_EQ (bar.getTextBoxPosition(), juce::Slider::TextBoxBelow);
        EXPECT_FALSE (bar.isTextBoxEditable());
        EXPECT_EQ (bar.getTextBoxWidth(), 64);
        EXPECT_EQ (bar.getTextBoxHeight(), 16);
        EXPECT_EQ (bar.getDoubleClickReturnValue(), 0.0);
        EXPECT_EQ (bar.findColour (juce::Slider::trackColourId).getARGB(), 0xff9f9f9fu);
        EXPECT_EQ (bar.findColour (juce::Slider::backgroundColourId).getARGB(), 0x109f9f9fu);
        EXPECT_EQ (bar.findColour (juce::Slider::thumbColourId).getARGB(), 0x01001300u);
        EXPECT_EQ (bar.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0x109f9f9fu);
        EXPECT_EQ (bar.findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0x10242424u);
        EXPECT_EQ (bar.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0x109f9f9fu);
        EXPECT_EQ (bar.getTextFromValue (0.25), "0.25");
    }
}

// Each bar writes its own step and follows it; the others stay where they are.
TEST_F (StepperPanel, EachStepBarWritesAndFollowsItsStep)
{
    for (int i = 0; i < numSteps; ++i)
    {
        SCOPED_TRACE (i);
        // Gives each bar a different value on the 0.01 grid, from -1.0 for step 0 to 0.8 for step
        // 15. None of them is 0 or 0.5, so every write is a real change and cannot be mistaken for
        // the untouched or the automated value.
        const auto value = -1.0 + 0.12 * i;
        const auto before = hostNotifications.count;

        stepBar (i).setValue (value, juce::sendNotificationSync);
        EXPECT_NEAR (valueOf (stepId (i)), value, 1.0e-5);
        EXPECT_EQ (hostNotifications.count, before + 1);

        editor_test::automate (parameter (stepId (i)), 0.5f);
        tick();
        EXPECT_EQ (stepBar (i).getValue(), 0.5);

        // Bars already visited were left at 0.5 and those to come still hold 0, so a bar wired to
        // a neighbour's parameter shows up in one of these two loops.
        for (int other = 0; other < i; ++other)
            EXPECT_EQ (valueOf (stepId (other)), 0.5f);

        for (int other = i + 1; other < numSteps; ++other)
            EXPECT_EQ (valueOf (stepId (other)), 0.0f);
    }

    tick();
    // One notification for each bar's own write, 16 in all. The automation and the ticks must add
    // none, or the panel would be echoing the host's changes back to it.
    EXPECT_EQ (hostNotifications.count, numSteps) << "the pull wrote a step back";
}

TEST_F (StepperPanel, StepBarsReturnToZeroOnADoubleClickOrAnAltClick)
{
    for (const auto withAlt : { false, true })
    {
        auto& bar = stepBar (5);
        // Moves the bar off zero in each pass, as a click that did nothing would otherwise pass
        // unnoticed.
        bar.setValue (0.7, juce::sendNotificationSync);
        editor_test::clickToReturn (bar, withAlt);
        EXPECT_EQ (valueOf (stepId (5)), 0.0f);
    }
}

// Fewer steps leave every bar and indicator in place: only the engine decides what plays.
TEST_F (StepperPanel, AllSixteenStepsStayWhateverTheNumberOfSteps)
{
    editor_test::automate (parameter ("34"), 4.0f);
    tick();

    for (int i = 0; i < numSteps; ++i)
    {
        SCOPED_TRACE (i);
        EXPECT_TRUE (stepBar (i).isVisible());
        EXPECT_TRUE (stepBar (i).isEnabled());
        EXPECT_TRUE (indicator (i).isVisible());
    }

    // Index 12 is the thirteenth step, well beyond the four now in use, and its bar must still
    // write.
    stepBar (12).setValue (-0.4, juce::sendNotificationSync);
    EXPECT_NEAR (valueOf (stepId (12)), -0.4f, 1.0e-6f);
}

TEST_F (StepperPanel, TheNumberOfStepsIsANumberBoxOverATransparentBar)
{
    auto& count = numberOfSteps();
    EXPECT_EQ (count.getSliderStyle(), juce::Slider::LinearBarVertical);
    EXPECT_EQ (count.getMinimum(), 1.0);
    EXPECT_EQ (count.getMaximum(), 16.0);
    EXPECT_EQ (count.getInterval(), 1.0);
    EXPECT_EQ (count.getValue(), 16.0);
    EXPECT_EQ (count.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    EXPECT_TRUE (count.isTextBoxEditable());
    EXPECT_EQ (count.getTextBoxWidth(), 64);
    // Without snapping, a press does not make the number jump to the mouse position; a drag
    // changes it from where it stands.
    EXPECT_FALSE (count.getSliderSnapsToMousePosition());
    EXPECT_EQ (count.findColour (juce::Slider::trackColourId).getARGB(), 0u);
    EXPECT_EQ (count.findColour (juce::Slider::textBoxTextColourId).getARGB(), 0xff9f9f9fu);
    EXPECT_EQ (count.findColour (juce::Slider::textBoxBackgroundColourId).getARGB(), 0x10242424u);
    EXPECT_EQ (count.findColour (juce::Slider::textBoxOutlineColourId).getARGB(), 0x109f9f9fu);
    EXPECT_EQ (count.getTextFromValue (count.getValue()), "16");
}

// Typed into its text box or dragged, a value between two whole numbers becomes the nearer
// one, on the bar and in the parameter alike.
TEST_F (StepperPanel, TheNumberOfStepsNeverHoldsOrWritesAFraction)
{
    auto& count = numberOfSteps();
    // The slider's text box is a juce::Label among its children, and typing is imitated by setting
    // that label's text.
    auto* textBox = [&count]() -> juce::Label* {
        for (auto* child : count.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return label;
        return nullptr;
    }();
    ASSERT_NE (textBox, nullptr);

    struct Typed
    {
        const char* text;
        int expected;
    };

    // Covers rounding down and up, the limits and the halfway case: "40" is held at 16, "-2" at 1,
    // and "12.5" goes up to 13. Each result differs from the one before it, so an ignored entry
    // cannot pass.
    for (const auto& typed : { Typed { "7.4", 7 }, Typed { "7.6", 8 }, Typed { "3", 3 }, Typed { "40", 16 }, Typed { "-2", 1 }, Typed { "12.5", 13 } })
    {
        SCOPED_TRACE (typed.text);
        textBox->setText (typed.text, juce::sendNotificationSync);
        EXPECT_EQ (count.getValue(), typed.expected);
        EXPECT_EQ (valueOf ("34"), (float) typed.expected);
        // The box must be rewritten too: after "7.4" it shows "7", not the typed text.
        EXPECT_EQ (textBox->getText(), juce::String (typed.expected));
    }

    // Setting the value directly stands in for a drag: 5.49 becomes 5, 5.51 becomes 6 and 15.7
    // becomes 16.
    for (const auto dragged : { 5.49, 5.51, 15.7 })
    {
        SCOPED_TRACE (dragged);
        count.setValue (dragged, juce::sendNotificationSync);
        EXPECT_EQ (count.getValue(), std::round (dragged));
        EXPECT_EQ (valueOf ("34"), (float) std::round (dragged));
    }

    editor_test::automate (parameter ("34"), 9.0f);
    tick();
    EXPECT_EQ (count.getValue(), 9.0);

    // The count stands at 9 here, so reaching 16 proves that the Alt-click returned it.
    editor_test::clickToReturn (count, true);
    EXPECT_EQ (valueOf ("34"), 16.0f);
}

TEST_F (StepperPanel, IndicatorsLightTheStepInCurrentStepOnly)
{
    for (int i = 0; i < numSteps; ++i)
    {
        EXPECT_FALSE (indicator (i).getClickingTogglesState());
        EXPECT_TRUE (indicator (i).getTooltip().isEmpty());
    }

    // The fixture's constructor has already run one tick, so the first step is lit before the test
    // touches anything.
    EXPECT_EQ (litIndicators(), std::vector<int> { 0 });

    for (const auto step : { 3, 15, 0, 9 })
    {
        processor.currentStep = step;
        tick();
        EXPECT_EQ (litIndicators(), std::vector<int> { step }) << step;
    }

    // Valid steps are 0 to 15. One past the end, and -1 below, must darken the previous indicator
    // without lighting another.
    processor.currentStep = 16;
    tick();
    EXPECT_TRUE (litIndicators().empty());

    processor.currentStep = -1;
    tick();
    EXPECT_TRUE (litIndicators().empty());
}

TEST_F (StepperPanel, AClickOnAnIndicatorWritesNothing)
{
    indicator (4).triggerClick();
    // triggerClick only posts a message, so the click takes effect once the queue is dispatched;
    // without this the checks would pass before anything had happened.
    editor_test::dispatchPendingMessages();
    EXPECT_EQ (hostNotifications.count, 0);
    EXPECT_FALSE (indicator (4).getToggleState());
}

TEST_F (StepperPanel, TheOutputReadoutFollowsTheStepper)
{
    for (const auto& [value, text] : { std::pair { -1.0f, "-1.00" }, std::pair { 0.375f, "0.38" }, std::pair { 1.0f, "1.00" } })
    {
        // Written straight into the processor, in the engine's place. The readout rounds to two
        // decimals, so 0.375 shows as "0.38".
        processor.stepperOutput = value;
        outputLabel().mouseOver = true;
        tick();
        EXPECT_EQ (outputLabel().getText(), text);
    }

    EXPECT_FALSE (outputLabel().isEditable());
}

// A synchronised stepper on a running processor: after every block the panel lights the step
// the engine plays, also once the power is off and the step stands still.
TEST (StepperPanelOnARunningProcessor, LightsThePlayingStep)
{
    ProcessorHarness harness;
    auto& p = harness.processor.stepperParameters;
    *p.power = true;
    *p.synchronize = true;
    *p.frequency = 72.42f; // "1/16": at 120 BPM a step every 6000 samples
    *p.numberOfSteps = 6;
    harness.prepare();

    std::unique_ptr<juce::AudioProcessorEditor> editor { harness.processor.createEditor() };
    StepperComponent* panel = nullptr;

    for (auto* child : editor->getChildren())
        if (auto* stepper = dynamic_cast<StepperComponent*> (child))
            panel = stepper;

    ASSERT_NE (panel, nullptr);

    // Like litIndicators, but usable without the fixture, and looser: an overlay more than half
    // opaque counts as lit.
    const auto litStep = [panel] {
        std::vector<int> lit;

        for (int i = 0; i < numSteps; ++i)
        {
            auto* button = childAt<juce::DrawableButton> (*panel, { StepperComponent::stepX (i), 116, 12, 12 });
            if (auto* image = dynamic_cast<juce::DrawableImage*> (button->getNormalImage());
                image != nullptr && image->getOverlayColour().getAlpha() > 128)
                lit.push_back (i);
        }

        return lit;
    };

    juce::AudioBuffer<float> silence (2, 512);
    std::set<int> seen;

    // With 512 samples a block, the 150 blocks before the power goes off make 76800 samples, or
    // 12.8 steps of 6000. That is more than two rounds of six, and the last 50 blocks check the
    // step standing still.
    for (int b = 0; b < 200; ++b)
    {
        if (b == 150)
            *p.power = false;

        // Cleared before each block so that the output of the last one is not fed back in as
        // input.
        silence.clear();
        harness.process (silence);
        // Has to come after the block: the panel pulls the step at this moment, and an earlier
        // call would show the previous block's step.
        panel->timerCallback();

        const auto playing = harness.processor.currentStep.load();
        seen.insert (playing);
        ASSERT_EQ (litStep(), std::vector<int> { playing }) << "block " << b;
    }

    // Exactly six: fewer would mean a step was never reached, more that the engine reported one
    // outside the chosen number of steps.
    EXPECT_EQ (seen.size(), 6u) << "the stepper ran through its six steps";
}
} // namespace
