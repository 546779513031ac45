/*
 * Checks the envelope panel both as a user works its controls and as a host automates its
 * parameters. The table rows run through the shared knob suite, and the fixture's tests add slider
 * scaling, typed text, the power button, the live readout, the stacking order and the painted
 * divider. Where a test needs sound, a block runs first, then tick() lets the panel pull the new
 * state, and then the label is read; without the tick it would still show the old value. The count
 * in hostNotifications reveals whether an edit or a pull wrote a parameter more often than it
 * should.
 */
#include "KnobSuite.h"

#include "support/ProcessorHarness.h"
#include "support/Signals.h"

#include <set>

// The envelope panel: power, sensitivity, the four stage sliders, level, and the live output.

namespace
{
using editor_test::childAt;
using editor_test::KnobCase;
using editor_test::Knobs;

// The object behind typeid lives until the program ends, so the rows may hold its address and
// panel() can pass on the same reference.
const auto& envelopePanel = typeid (EnvelopeComponent);

// clang-format off
const std::vector<KnobCase> envelopeKnobs {
    // panel         name        knob                  label                  id    name text      hover    hover text    return mid-point    vertical
    { &envelopePanel, "Envelope", { 8, 64, 56, 48 },   { 8, 112, 56, 16 },   "18", "Sensitivity", 0.25f,   "0.25",       0.0 },
    { &envelopePanel, "Envelope", { 64, 32, 64, 80 },  { 60, 112, 64, 16 },  "19", "Attack",      250.0f,  "250.00 ms",  0.0,   1000.0,       true },
    { &envelopePanel, "Envelope", { 120, 32, 56, 80 }, { 116, 112, 64, 16 }, "20", "Decay",       2500.0f, "2500.00 ms", 0.0,   1000.0,       true },
    { &envelopePanel, "Envelope", { 176, 32, 56, 80 }, { 172, 112, 64, 16 }, "21", "Sustain",     0.5f,    "0.50",       1.0,   std::nullopt, true },
    { &envelopePanel, "Envelope", { 232, 32, 56, 80 }, { 228, 112, 64, 16 }, "22", "Release",     1000.0f, "1000.00 ms", 0.0,   1000.0,       true },
    { &envelopePanel, "Envelope", { 288, 64, 56, 48 }, { 288, 112, 56, 16 }, "23", "Level",       0.5f,    "0.50",       0.5 },
};
// clang-format on

INSTANTIATE_TEST_SUITE_P (EnvelopePanel, Knobs, ::testing::ValuesIn (envelopeKnobs), editor_test::knobCaseName);

//==============================================================================
class EnvelopePanel : public editor_test::EditorFixture
{
protected:
    EnvelopePanel()
    {
        // The processor keeps just this pointer, which is why the destructor takes it away again
        // before the transport member is destroyed.
        processor.setPlayHead (&transport);
        // This stores what getSampleRate and getBlockSize report; prepareToPlay does not do so by
        // itself, so both calls get the same figures.
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
    }

    ~EnvelopePanel() override { processor.setPlayHead (nullptr); }

    juce::Component& panel() { return panelOfType (envelopePanel); }
    // These lookups go by bounds and dereference the result at once, so a control that moves in
    // the panel needs its rectangle changed here too.
    CustomLabel& outputLabel() { return *childAt<CustomLabel> (panel(), { 288, 12, 56, 16 }); }
    juce::DrawableButton& powerButton() { return *childAt<juce::DrawableButton> (panel(), { 8, 11, 18, 18 }); }
    CustomSlider& slider (juce::Rectangle<int> bounds) { return *childAt<CustomSlider> (panel(), bounds); }

    // One block of silence on the main input and `sideChain` from `start` on the side chain.
    void processBlock (const juce::AudioBuffer<float>& sideChain, int start)
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumInputChannels(), blockSize);
        buffer.clear();
        // Input bus 1 is the side chain. The returned buffer refers to the channels of the full
        // buffer, so what is copied into it below is what processBlock receives.
        auto side = processor.getBusBuffer (buffer, true, 1);

        // The source channel wraps round, so a mono source feeds each side-chain channel (c % 1 is
        // 0). The source must hold at least blockSize samples from start on.
        for (int c = 0; c < side.getNumChannels(); ++c)
            side.copyFrom (c, 0, sideChain, c % sideChain.getNumChannels(), start, blockSize);

        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    static constexpr double sampleRate = 48000.0;
    static constexpr int blockSize = 512;
    ProcessorHarness::Transport transport;
};

// Attack, decay and release, the sliders in milliseconds. Sustain, at x = 176, stays out because
// it has no mid-point of 1000.
const juce::Rectangle<int> stageSliders[] { { 64, 32, 64, 80 }, { 120, 32, 56, 80 }, { 232, 32, 56, 80 } };

// Slider and parameter share the value in milliseconds but not the curve. Half the slider's length
// is 1000 ms, while 0.5 on the host's scale for attack is 10000 * 0.5^(1 / 0.18), about 213 ms.
TEST_F (EnvelopePanel, StageSlidersPutAThousandMillisecondsHalfwayAndTenThousandAtTheTop)
{
    for (const auto bounds : stageSliders)
    {
        SCOPED_TRACE (bounds.toString());
        auto& stage = slider (bounds);
        EXPECT_EQ (stage.getSliderStyle(), juce::Slider::LinearVertical);
        EXPECT_EQ (stage.proportionOfLengthToValue (0.0), 0.0);
        EXPECT_NEAR (stage.proportionOfLengthToValue (0.5), 1000.0, 0.01);
        EXPECT_EQ (stage.proportionOfLengthToValue (1.0), 10000.0);
        EXPECT_NEAR (stage.valueToProportionOfLength (1000.0), 0.5, 1.0e-9);
        // On a range of 0 to 10000, 1000 is the proportion 0.1. The skew s has to lift it to the
        // middle, so 0.1^s = 0.5 and s = ln 0.5 / ln 0.1, about 0.301.
        EXPECT_NEAR (stage.getSkewFactor(), std::log (0.5) / std::log (0.1), 1.0e-9);
    }

    // The parameters keep their own skew.
    EXPECT_NEAR (parameter ("19").convertFrom0to1 (0.5f), 10000.0 * std::pow (0.5, 1.0 / 0.18), 0.01);
}

// The values the user is most likely to type into the stage labels.
TEST_F (EnvelopePanel, StageLabelsTakeTypedValues)
{
    // The expected value is what remains after parsing, clamping and snapping: "letters" reads as
    // 0, 20000 stops at 10000, -5 stops at 0, and 0.337 is 33.7 steps of 0.01, which rounds to 34
    // steps or 0.34.
    struct Typed
    {
        juce::Rectangle<int> label;
        const char* id;
        const char* text;
        float expected;
    };

    // clang-format off
    for (const auto& typed : { Typed { { 60, 112, 64, 16 },  "19", "250 ms",  250.0f },
                               Typed { { 60, 112, 64, 16 },  "19", "letters", 0.0f },
                               Typed { { 116, 112, 64, 16 }, "20", "20000",   10000.0f },
                               Typed { { 228, 112, 64, 16 }, "22", "-5",      0.0f },
                               Typed { { 172, 112, 64, 16 }, "21", "0.337",   0.34f },
                               Typed { { 172, 112, 64, 16 }, "21", "0.333",   0.33f },
                               Typed { { 8, 112, 56, 16 },   "18", "2",       1.0f } })
    // clang-format on
    {
        SCOPED_TRACE (typed.text);
        const auto before = hostNotifications.count;
        // With a notification the label reports the text as an edit before setText returns, so the
        // parameter can be read without a tick.
        childAt<CustomLabel> (panel(), typed.label)->setText (typed.text, juce::sendNotification);

        EXPECT_NEAR (valueOf (typed.id), typed.expected, 1.0e-4f);
        // At most one more, not exactly one: a text that leaves the parameter at its present value
        // need not notify the host. Two notifications for one edit would fail.
        EXPECT_LE (hostNotifications.count, before + 1);
    }
}

TEST_F (EnvelopePanel, ThePowerButtonWritesAndFollowsItsSwitch)
{
    auto& button = powerButton();
    EXPECT_EQ (button.getTooltip(), "When on, DSP is performed.");
    EXPECT_TRUE (button.getClickingTogglesState());

    for (const auto on : { true, false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        // The host first sets the opposite state, so that the toggle below is a real change. For
        // on = true the parameter goes to 0, the button follows, and the toggle then writes 1.
        editor_test::automate (parameter ("17"), on ? 0.0f : 1.0f);
        tick();
        EXPECT_EQ (button.getToggleState(), ! on) << "follows the host within a tick";
        // Taken after the automation, so that the difference measures the button's own write.
        const auto before = hostNotifications.count;

        button.setToggleState (on, juce::sendNotificationSync);
        EXPECT_EQ (valueOf ("17"), on ? 1.0f : 0.0f);
        EXPECT_EQ (hostNotifications.count, before + 1);

        tick();
        EXPECT_EQ (hostNotifications.count, before + 1) << "the pull wrote the switch back";
    }
}

// Noise bursts on the side chain fire the envelope; the label reads each block's last output.
TEST_F (EnvelopePanel, TheOutputLabelFollowsTheEnvelopeAndReadsZeroWhileItIsOff)
{
    auto& p = processor.envelopeParameters;
    *p.power = true;
    *p.attack = 10.0f;
    *p.decay = 100.0f;
    *p.sustain = 0.5f;
    *p.release = 200.0f;
    *p.level = 1.0f;

    // 60 blocks of 512 samples last 640 ms at 48000 Hz, long enough for the 10 ms attack, 100 ms
    // decay and 200 ms release set above to show in the readout.
    constexpr int numBlocks = 60;
    const auto sideChain = signals::gatedNoise (numBlocks * blockSize, 4800);
    std::set<juce::String> shown;
    auto highest = 0.0f;

    for (int block = 0; block < numBlocks; ++block)
    {
        processBlock (sideChain, block * blockSize);
        tick();
        // Both sides are rounded to two decimals in the same way. The assertion stops at the first
        // block that differs, since later ones would add nothing.
        ASSERT_EQ (outputLabel().getText(), juce::String (processor.envelopeOutput.load(), 2)) << "block " << block;
        shown.insert (outputLabel().getText());
        highest = std::max (highest, processor.envelopeOutput.load());
    }

    // Ten different texts rule out a label that is stuck or merely flips between two values.
    EXPECT_GE (shown.size(), 10u) << "the envelope rose and fell";
    EXPECT_GT (highest, 0.5f);

    // Off in the middle of a burst: the engine writes 0 at its next side-chain sample.
    processBlock (sideChain, 0);
    tick();
    // Without this, a readout that already stood at 0.00 would let the check after switching off
    // pass for no reason.
    ASSERT_NE (outputLabel().getText(), "0.00");

    *p.power = false;
    processBlock (sideChain, 0);
    tick();
    EXPECT_EQ (outputLabel().getText(), "0.00");
    EXPECT_EQ (outputLabel().getFont().getHeight(), 10.5f);
}

TEST_F (EnvelopePanel, TheOutputLabelIgnoresThePointerAndTyping)
{
    auto& label = outputLabel();
    EXPECT_FALSE (label.isEditableOnSingleClick());
    EXPECT_FALSE (label.isEditableOnDoubleClick());

    label.mouseOver = true;
    tick();
    // No block has run in this test, so the output is still at its initial 0.
    EXPECT_EQ (label.getText(), "0.00");

    // Text set into it as if typed changes no parameter, and the next tick writes the value again.
    label.setText ("0.75", juce::sendNotification);
    // Delivers whatever the label may have posted, so that a late parameter write is counted as
    // well.
    editor_test::dispatchPendingMessages();
    EXPECT_EQ (hostNotifications.count, 0);
    tick();
    EXPECT_EQ (label.getText(), "0.00");

    // The two rotary knobs keep their values, 0 for sensitivity at x = 8 and 0.5 for level, which
    // shows that the text did not reach them.
    for (const auto bounds : { juce::Rectangle<int> { 8, 64, 56, 48 }, juce::Rectangle<int> { 288, 64, 56, 48 } })
        EXPECT_EQ (slider (bounds).getValue(), bounds.getX() == 8 ? 0.0 : 0.5);
}

//==============================================================================
// Every child, bottom to top: the labels, the power button, the sliders.
TEST_F (EnvelopePanel, StacksItsChildrenAtTheirBounds)
{
    struct Child
    {
        char kind; // 'L'abel, 'B'utton, 'K'nob, 'V'ertical slider
        juce::Rectangle<int> bounds;
        const char* text = "";
    };

    // clang-format off
    const std::vector<Child> expected {
        { 'L', { 0, 7, 352, 24 }, "Envelope" },      { 'L', { 8, 112, 56, 16 }, "Sensitivity" },
        { 'L', { 60, 112, 64, 16 }, "Attack" },      { 'L', { 116, 112, 64, 16 }, "Decay" },
        { 'L', { 172, 112, 64, 16 }, "Sustain" },    { 'L', { 228, 112, 64, 16 }, "Release" },
        { 'L', { 288, 112, 56, 16 }, "Level" },      { 'L', { 288, 12, 56, 16 }, "0.00" },
        { 'B', { 8, 11, 18, 18 } },
        { 'K', { 8, 64, 56, 48 } },   { 'V', { 64, 32, 64, 80 } },  { 'V', { 120, 32, 56, 80 } },
        { 'V', { 176, 32, 56, 80 } }, { 'V', { 232, 32, 56, 80 } }, { 'K', { 288, 64, 56, 48 } },
    };
    // clang-format on

    auto& p = panel();
    // The loop indexes the children by the size of the table and dereferences them, so a wrong
    // count has to end the test here.
    ASSERT_EQ (p.getNumChildComponents(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& want = expected[i];
        auto* child = p.getChildComponent ((int) i);
        SCOPED_TRACE ("child " + std::to_string (i) + " " + want.text);
        EXPECT_EQ (child->getBounds(), want.bounds);
        EXPECT_TRUE (child->isVisible());

        if (want.kind == 'L')
        {
            auto* label = dynamic_cast<CustomLabel*> (child);
            ASSERT_NE (label, nullptr);
            EXPECT_EQ (label->getText(), want.text);
            EXPECT_EQ (label->getFont().getHeight(), i == 0 ? 18.0f : 10.5f);
            EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
            // With no colour of its own, the label takes the one from the look-and-feel, so a
            // change there reaches it.
            EXPECT_FALSE (label->isColourSpecified (juce::Label::textColourId));
        }
        else if (want.kind == 'B')
        {
            EXPECT_NE (dynamic_cast<juce::DrawableButton*> (child), nullptr);
        }
        else
        {
            auto* slider = dynamic_cast<CustomSlider*> (child);
            ASSERT_NE (slider, nullptr);
            EXPECT_EQ (slider->getSliderStyle(), want.kind == 'V' ? juce::Slider::LinearVertical : juce::Slider::RotaryHorizontalVerticalDrag);
            // Each kind of slider sets just the colour it is drawn with: the fill for rotary
            // knobs, the track for vertical ones.
            EXPECT_EQ (slider->isColourSpecified (juce::Slider::rotarySliderFillColourId), want.kind == 'K');
            EXPECT_EQ (slider->isColourSpecified (juce::Slider::trackColourId), want.kind == 'V');
        }
    }
}

TEST_F (EnvelopePanel, DrawsTheRightEdgeDivider)
{
    const auto image = editor_test::paintedLines (panel());
    const auto divider = juce::Colour (PanelComponent::dividerColour);

    for (const auto y : { 34, 60, 101 })
    {
        // Blending may round the alpha down by one step, hence the tolerance. Column 350 must stay
        // clear, so the line is one pixel wide.
        EXPECT_GE (image.getPixelAt (351, y).getAlpha(), divider.getAlpha() - 1) << y;
        EXPECT_EQ (image.getPixelAt (350, y).getAlpha(), 0) << y;
    }

    // The rows just outside the line: it runs from y = 34 to y = 101, so 33 and 102 are empty.
    EXPECT_EQ (image.getPixelAt (351, 33).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (351, 102).getAlpha(), 0);
}
} // namespace
