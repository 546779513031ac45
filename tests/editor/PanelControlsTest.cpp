/*
 * Works the editor's panels as a user and a host would: it sets a control and reads the parameter,
 * or changes the parameter and reads the control. Tables hold many of the expectations, and a row
 * finds its control by panel type and exact bounds, so moving a control means changing the tables
 * too. A control's change reaches its parameter at once, while the host's change reaches the panel
 * on a tick, so the tests call tick() before they look. The count of host notifications catches a
 * panel that writes back what it was just told. Further suites check the child order, the painted
 * lines and the text.
 */
#include "KnobSuite.h"

#include <cmath>
#include <optional>
#include <set>

// The controls of the input, filter, output, detector and destination panels, as the user
// and the host reach them: each row of the tables below is one knob with its value label.

namespace
{
using editor_test::childAt;
using editor_test::KnobCase;
using editor_test::Knobs;

// The seven amounts of a destination panel: 0 to 100 %, returning to 0.
void addAmounts (std::vector<KnobCase>& rows, const std::type_info& panel, const char* panelName, int firstId, std::array<const char*, 7> names)
{
    // The names must stand in the order of the parameter ids, because the id is counted up from
    // firstId while the name is taken by index. With firstId 24, k = 2 gives x = 120, id "26" and
    // the third name. Names may repeat within a panel, as "Cutoff" does, since bounds and id tell
    // the knobs apart.
    for (int k = 0; k < 7; ++k)
    {
        const auto x = 8 + 56 * k;
        rows.push_back ({ &panel, panelName, { x, 64, 56, 48 }, { x, 112, 56, 16 }, std::to_string (firstId + k), names[(size_t) k], 25.0f, "25.00 %", 0.0 });
    }
}

// One row per knob. The tiny negative hover values, such as -0.004 for a gain, are there to show
// that a value rounding to zero reads "0.00 dB" without a minus sign. A mid-point is given where
// the middle of the travel is not the middle of the range: the threshold runs from -96 to 0 but
// has -20 at its centre, and the cutoff has 632.455, the square root of 20 x 20000. The cutoff
// labels are 64 wide from x = 116, which keeps them centred on their knobs at x = 148.
std::vector<KnobCase> knobCases()
{
    // clang-format off
    std::vector<KnobCase> rows {
        // panel                           name        knob                   label                   id    name text    hover     hover text      return   mid-point
        { &typeid (InputComponent),   "Input",    { 120, 64, 56, 48 }, { 120, 112, 56, 16 }, "1",  "Balance",   0.5f,     "0.50",          0.0 },
        { &typeid (InputComponent),   "Input",    { 176, 64, 56, 48 }, { 176, 112, 56, 16 }, "2",  "Drive",     12.0f,    "12.00 dB",      0.0 },
        { &typeid (Filter1Component), "Filter 1", { 120, 64, 56, 48 }, { 116, 112, 64, 16 }, "5",  "Cutoff",    1000.0f,  "1000.00 Hz",    20000.0, 632.455 },
        { &typeid (Filter1Component), "Filter 1", { 176, 64, 56, 48 }, { 176, 112, 56, 16 }, "6",  "Resonance", 0.5f,     "0.50",          0.0 },
        { &typeid (Filter1Component), "Filter 1", { 232, 64, 56, 48 }, { 232, 112, 56, 16 }, "7",  "Gain",      -0.004f,  "0.00 dB",       0.0 },
        { &typeid (Filter2Component), "Filter 2", { 120, 64, 56, 48 }, { 116, 112, 64, 16 }, "10", "Cutoff",    20000.0f, "20000.00 Hz",   20000.0, 632.455 },
        { &typeid (Filter2Component), "Filter 2", { 176, 64, 56, 48 }, { 176, 112, 56, 16 }, "11", "Resonance", 1.0f,     "1.00",          0.0 },
        { &typeid (Filter2Component), "Filter 2", { 232, 64, 56, 48 }, { 232, 112, 56, 16 }, "12", "Gain",      -12.0f,   "-12.00 dB",     0.0 },
        { &typeid (OutputComponent),  "Output",   { 8, 64, 56, 48 },   { 8, 112, 56, 16 },   "13", "Pan",       -0.002f,  "0.00",          0.0 },
        { &typeid (OutputComponent),  "Output",   { 64, 64, 56, 48 },  { 64, 112, 56, 16 },  "14", "Mix",       0.25f,    "0.25",          1.0 },
        { &typeid (OutputComponent),  "Output",   { 120, 64, 56, 48 }, { 120, 112, 56, 16 }, "15", "Level",     -0.004f,  "0.00 dB",       0.0,     0.0 },
        { &typeid (DetectorComponent),"Detector", { 28, 64, 56, 48 },  { 28, 112, 56, 16 },  "16", "Threshold", -20.0f,   "-20.00 dB",     -20.0,   -20.0 },
    };
    // clang-format on

    addAmounts (rows, typeid (EnvelopeDestinationsComponent), "Envelope Destinations", 24, { "Balance", "Drive", "Cutoff", "Resonance", "Cutoff", "Resonance", "Frequency" });
    // Each call takes seven ids in a row: 24 to 30 here, then 54 to 60 and 72 to 78. The panel
    // type has to match the ids, or the knob found by its bounds would be compared with another
    // knob's parameter.
    addAmounts (rows, typeid (StepperDestinationsComponent), "Stepper Destinations", 54, { "Balance", "Cutoff", "Resonance", "Gain", "Cutoff", "Resonance", "Gain" });
    addAmounts (rows, typeid (LFODestinationsComponent), "LFO Destinations", 72, { "Balance", "Drive", "Cutoff", "Resonance", "Cutoff", "Resonance", "Level" });
    return rows;
}

TEST_P (Knobs, AreSetUpFromTheirParameters)
{
    const auto& row = GetParam();
    EXPECT_EQ (knob->getSliderStyle(), row.vertical ? juce::Slider::LinearVertical : juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (knob->getMinimum(), range.start);
    EXPECT_EQ (knob->getMaximum(), range.end);
    EXPECT_EQ (knob->getInterval(), 0.01);
    EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob->findColour (juce::Slider::thumbColourId).getARGB(), 0x01001300u);
    // A vertical slider is painted from the track and background colours and a rotary one from the
    // fill and outline colours, so the row decides which pair is read. The expected values are the
    // same for both.
    EXPECT_EQ (knob->findColour (row.vertical ? juce::Slider::trackColourId : juce::Slider::rotarySliderFillColourId).getARGB(), 0xff9f9f9fu);
    EXPECT_EQ (knob->findColour (row.vertical ? juce::Slider::backgroundColourId : juce::Slider::rotarySliderOutlineColourId).getARGB(), 0x109f9f9fu);
    // Without a mid-point in its row a knob must be linear: an amount from 0 to 100 has 50 at half
    // its travel.
    EXPECT_NEAR (knob->proportionOfLengthToValue (0.5), row.midPoint.value_or ((range.start + range.end) / 2.0), 0.01);

    EXPECT_EQ (label->getText(), row.nameText);
    EXPECT_TRUE (label->isEditableOnSingleClick());
    EXPECT_FALSE (label->isEditableOnDoubleClick());
    EXPECT_EQ (label->getFont().getHeight(), 10.5f);
}

TEST_P (Knobs, MovingTheKnobWritesItsParameterOnceWithAHostNotification)
{
    // Thirty per cent of the range, rounded to the knob's steps so that the knob can hold it
    // exactly: 30 for an amount. The synchronous notification makes the parameter change before
    // setValue returns, so no tick is needed before the checks.
    const auto target = snapped (range.start + 0.3 * (range.end - range.start));
    knob->setValue (target, juce::sendNotificationSync);

    // Parameters are floats, so the allowance grows with the value: about 0.006 for a cutoff near
    // 6014 Hz, and little more than 0.00001 near zero.
    EXPECT_NEAR (value(), target, std::abs (target) * 1.0e-6 + 1.0e-5);
    EXPECT_EQ (hostNotifications.count, 1);
    // One notification is not enough; it must also have come from this knob's own parameter.
    EXPECT_EQ (processor.getParameters()[hostNotifications.lastParameterIndex], &parameter (GetParam().parameterId));

    tick();
    EXPECT_EQ (hostNotifications.count, 1) << "the pull wrote the parameter back";
}

TEST_P (Knobs, FollowTheHostWithinOneTickWithoutWritingBack)
{
    // Seventy per cent, unlike the thirty of the test before, and set from the host's side. The
    // knob has to move on the tick, and the notification count has to stay at 0, or the panel
    // would be answering the host with a change of its own.
    const auto target = range.start + 0.7f * (range.end - range.start);
    automate (target);
    tick();

    // A continuous parameter's value lands between two of the knob's 0.01 steps: the knob holds the nearer.
    EXPECT_NEAR (knob->getValue(), snapped (value()), std::abs (value()) * 1.0e-6 + 1.0e-5);
    // Just over half of a 0.01 step, so a parameter that rounds to such steps passes as well as a
    // continuous one.
    EXPECT_NEAR (value(), target, 0.006f);
    EXPECT_EQ (hostNotifications.count, 0);
}

TEST_P (Knobs, ShowTheirValueWhileThePointerRestsOnTheKnobOrTheLabel)
{
    const auto& row = GetParam();
    automate (row.hoverValue);

    // The pointer is simulated through the mouseOver flags, which the panel looks at on its tick.
    // The knob's flag is cleared before the label's is set, so each of the two is shown to be
    // enough alone, and with neither set the name comes back.
    knob->mouseOver = true;
    tick();
    EXPECT_EQ (label->getText(), row.hoverText);

    knob->mouseOver = false;
    label->mouseOver = true;
    tick();
    EXPECT_EQ (label->getText(), row.hoverText);

    label->mouseOver = false;
    tick();
    EXPECT_EQ (label->getText(), row.nameText);
    // Showing the value must not touch the parameter.
    EXPECT_EQ (hostNotifications.count, 0);
}

TEST_P (Knobs, TakeTypedValuesClampedAndRoundedToTwoDecimals)
{
    const auto span = (double) (range.end - range.start);
    // Well within the range, so that the small additions in the cases below cannot reach an end:
    // 30 for an amount.
    const auto inside = snapped (range.start + 0.3 * span);

    struct Typed
    {
        juce::String text;
        double expected;
    };

    // For an amount from 0 to 100 the rows type no number, 125, -25, 30.007 and "30.00 units", and
    // expect 0, 100, 0, 30.01 and 30. Text without a number counts as 0 and is then brought into
    // the range, which for a cutoff means 20. Text after the number is ignored.
    for (const auto& typed : { Typed { "no number", snapped (0.0) },
                               Typed { juce::String (range.end + span / 4.0), range.end },
                               Typed { juce::String (range.start - span / 4.0), range.start },
                               Typed { juce::String (inside + 0.007, 3), snapped (inside + 0.01) },
                               Typed { juce::String (inside, 2) + " units", inside } })
    {
        SCOPED_TRACE (typed.text);
        // Sending the notification makes the label report the text as if the user had finished
        // typing it, and the parameter and the knob follow before the tick.
        label->setText (typed.text, juce::sendNotification);

        EXPECT_NEAR (value(), typed.expected, std::abs (typed.expected) * 1.0e-6 + 1.0e-5);
        EXPECT_NEAR (knob->getValue(), typed.expected, 1.0e-6);

        tick();
        EXPECT_EQ (label->getText(), GetParam().nameText) << "the next tick writes the name again";
    }
}

TEST_P (Knobs, ReturnToTheirValueOnADoubleClickOrAnAltClick)
{
    for (const auto withAlt : { false, true })
    {
        SCOPED_TRACE (withAlt ? "alt-click" : "double-click");
        // Moves the knob away first, to 60 for an amount, as a return from the value it already
        // has would change nothing. That move notifies the host too, so the count is taken after
        // it.
        knob->setValue (snapped (range.start + 0.6 * (range.end - range.start)), juce::sendNotificationSync);
        const auto notificationsBefore = hostNotifications.count;

        editor_test::clickToReturn (*knob, withAlt);

        // Where a knob returns is not always zero: a cutoff goes to 20000, the mix to 1 and the
        // threshold to -20.
        EXPECT_NEAR (value(), GetParam().returnValue, 0.005);
        EXPECT_EQ (hostNotifications.count, notificationsBefore + 1);
    }
}

INSTANTIATE_TEST_SUITE_P (Panels, Knobs, ::testing::ValuesIn (knobCases()), editor_test::knobCaseName);

//==============================================================================
// The values the user is most likely to type past the ends of a range.
struct TypedCase
{
    const std::type_info* panel;
    juce::Rectangle<int> labelBounds;
    const char* parameterId;
    const char* text;
    float expected;
};

// EditorFixture is not parameterised by itself; adding WithParamInterface is what lets TEST_P hand
// it a row. The other parameterised suites below are built the same way.
class TypedPastTheEnds : public editor_test::EditorFixture, public ::testing::WithParamInterface<TypedCase>
{
};

TEST_P (TypedPastTheEnds, AreClampedIntoTheRange)
{
    // Fixed numbers complement the computed ones in Knobs: here 30000 must give 20000 and
    // "letters" must give 20, whatever range the parameter reports. Rows inside the range, such as
    // "440 Hz" and "0.337" giving 0.34, show that ordinary input still passes through.
    const auto& row = GetParam();
    auto* label = childAt<CustomLabel> (panelOfType (*row.panel), row.labelBounds);
    ASSERT_NE (label, nullptr);

    label->setText (row.text, juce::sendNotification);
    EXPECT_NEAR (valueOf (row.parameterId), row.expected, 1.0e-4f);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P (Panels, TypedPastTheEnds, ::testing::Values (
    TypedCase { &typeid (InputComponent),    { 176, 112, 56, 16 }, "2",  "30",       24.0f },
    TypedCase { &typeid (OutputComponent),   { 120, 112, 56, 16 }, "15", "-150",     -100.0f },
    TypedCase { &typeid (DetectorComponent), { 28, 112, 56, 16 },  "16", "-120",     -96.0f },
    TypedCase { &typeid (DetectorComponent), { 28, 112, 56, 16 },  "16", "10",       0.0f },
    TypedCase { &typeid (Filter1Component),  { 116, 112, 64, 16 }, "5",  "30000",    20000.0f },
    TypedCase { &typeid (Filter1Component),  { 116, 112, 64, 16 }, "5",  "440 Hz",   440.0f },
    TypedCase { &typeid (Filter1Component),  { 116, 112, 64, 16 }, "5",  "letters",  20.0f },
    TypedCase { &typeid (Filter2Component),  { 176, 112, 56, 16 }, "11", "0.337",    0.34f },
    TypedCase { &typeid (LFODestinationsComponent), { 8, 112, 56, 16 }, "72", "150", 100.0f },
    TypedCase { &typeid (LFODestinationsComponent), { 8, 112, 56, 16 }, "72", "50",  50.0f }));
// clang-format on

//==============================================================================
// Every child of a panel, bottom to top: its class, bounds, first text, font and colour.
struct Child
{
    char kind; // 'L'abel, 'B'utton, 'C'ombo box, 'K'nob
    juce::Rectangle<int> bounds;
    const char* text = "";
    juce::uint32 colour = 0; // a text colour of the label's own, or 0 for the shared one
};

// The order of the children matters as much as their bounds: it is the stacking order that the
// panel is compared with, index by index.
struct PanelCase
{
    const std::type_info* panel;
    const char* name;
    std::vector<Child> children;
};

// GoogleTest finds this overload by the argument's type and prints the name in its messages, in
// place of the raw bytes of the struct.
void PrintTo (const PanelCase& row, std::ostream* os)
{
    *os << row.name;
}

constexpr juce::uint32 filter1 = 0xffcf3883;
constexpr juce::uint32 filter2 = 0xff00c3e3;

// The two filter panels share one layout and differ in title and title colour. From the bottom up
// come the labels, the power button, the type box and the knobs.
std::vector<Child> filterChildren (const char* title, juce::uint32 colour)
{
    return { { 'L', { 0, 7, 296, 24 }, title, colour },   { 'L', { 8, 112, 112, 16 }, "Type" },
             { 'L', { 116, 112, 64, 16 }, "Cutoff" },     { 'L', { 176, 112, 56, 16 }, "Resonance" },
             { 'L', { 232, 112, 56, 16 }, "Gain" },       { 'B', { 8, 10, 18, 18 } },
             { 'C', { 12, 66, 104, 20 } },                { 'K', { 120, 64, 56, 48 } },
             { 'K', { 176, 64, 56, 48 } },                { 'K', { 232, 64, 56, 48 } } };
}

// Puts the title below the given labels and the seven knobs above them, at the 56-pixel step that
// addAmounts uses. The labels must therefore arrive in stacking order themselves, each section's
// heading before the names under it.
std::vector<Child> destinationChildren (const char* title, std::vector<Child> labels)
{
    std::vector<Child> children { { 'L', { 0, 7, 408, 24 }, title } };
    children.insert (children.end(), labels.begin(), labels.end());

    for (int k = 0; k < 7; ++k)
        children.push_back ({ 'K', { 8 + 56 * k, 64, 56, 48 } });

    return children;
}

// Headings at y = 40 are as wide as the knobs they cover: 56 for one, 112 for two and 168 for
// three. The envelope's destinations thus come to 19 children: the title, 11 labels and 7 knobs.
std::vector<PanelCase> panelCases()
{
    // clang-format off
    return {
        { &typeid (InputComponent), "Input", {
            { 'L', { 0, 7, 240, 24 }, "Input" }, { 'L', { 8, 112, 112, 16 }, "Mode" },
            { 'L', { 120, 112, 56, 16 }, "Balance" }, { 'L', { 176, 112, 56, 16 }, "Drive" },
            { 'C', { 12, 66, 104, 20 } }, { 'K', { 120, 64, 56, 48 } }, { 'K', { 176, 64, 56, 48 } } } },
        { &typeid (OutputComponent), "Output", {
            { 'L', { 0, 7, 184, 24 }, "Output" }, { 'L', { 8, 112, 56, 16 }, "Pan" },
            { 'L', { 64, 112, 56, 16 }, "Mix" }, { 'L', { 120, 112, 56, 16 }, "Level" },
            { 'K', { 8, 64, 56, 48 } }, { 'K', { 64, 64, 56, 48 } }, { 'K', { 120, 64, 56, 48 } } } },
        { &typeid (Filter1Component), "Filter1", filterChildren ("Filter 1", filter1) },
        { &typeid (Filter2Component), "Filter2", filterChildren ("Filter 2", filter2) },
        { &typeid (DetectorComponent), "Detector", {
            { 'L', { 28, 112, 56, 16 }, "Threshold" }, { 'K', { 28, 64, 56, 48 } } } },
        { &typeid (EnvelopeDestinationsComponent), "EnvelopeDestinations", destinationChildren ("Envelope Destinations", {
            { 'L', { 8, 40, 112, 16 }, "Input" }, { 'L', { 8, 112, 56, 16 }, "Balance" }, { 'L', { 64, 112, 56, 16 }, "Drive" },
            { 'L', { 120, 40, 112, 16 }, "Filter 1", filter1 }, { 'L', { 120, 112, 56, 16 }, "Cutoff" }, { 'L', { 176, 112, 56, 16 }, "Resonance" },
            { 'L', { 232, 40, 112, 16 }, "Filter 2", filter2 }, { 'L', { 232, 112, 56, 16 }, "Cutoff" }, { 'L', { 288, 112, 56, 16 }, "Resonance" },
            { 'L', { 344, 40, 56, 16 }, "LFO" }, { 'L', { 344, 112, 56, 16 }, "Frequency" } }) },
        { &typeid (StepperDestinationsComponent), "StepperDestinations", destinationChildren ("Stepper Destinations", {
            { 'L', { 8, 40, 56, 16 }, "Input" }, { 'L', { 8, 112, 56, 16 }, "Balance" },
            { 'L', { 64, 40, 168, 16 }, "Filter 1", filter1 }, { 'L', { 64, 112, 56, 16 }, "Cutoff" }, { 'L', { 120, 112, 56, 16 }, "Resonance" }, { 'L', { 176, 112, 56, 16 }, "Gain" },
            { 'L', { 232, 40, 168, 16 }, "Filter 2", filter2 }, { 'L', { 232, 112, 56, 16 }, "Cutoff" }, { 'L', { 288, 112, 56, 16 }, "Resonance" }, { 'L', { 344, 112, 56, 16 }, "Gain" } }) },
        { &typeid (LFODestinationsComponent), "LFODestinations", destinationChildren ("LFO Destinations", {
            { 'L', { 8, 40, 112, 16 }, "Input" }, { 'L', { 8, 112, 56, 16 }, "Balance" }, { 'L', { 64, 112, 56, 16 }, "Drive" },
            { 'L', { 120, 40, 112, 16 }, "Filter 1", filter1 }, { 'L', { 120, 112, 56, 16 }, "Cutoff" }, { 'L', { 176, 112, 56, 16 }, "Resonance" },
            { 'L', { 232, 40, 112, 16 }, "Filter 2", filter2 }, { 'L', { 232, 112, 56, 16 }, "Cutoff" }, { 'L', { 288, 112, 56, 16 }, "Resonance" },
            { 'L', { 344, 40, 56, 16 }, "Envelope" }, { 'L', { 344, 112, 56, 16 }, "Level" } }) },
    };
    // clang-format on
}

class PanelLayout : public editor_test::EditorFixture, public ::testing::WithParamInterface<PanelCase>
{
};

TEST_P (PanelLayout, StacksItsChildrenAtTheirBounds)
{
    auto& panel = panelOfType (*GetParam().panel);
    const auto& expected = GetParam().children;
    // Stops the test on a different count, since the loop below would otherwise ask for children
    // that do not exist.
    ASSERT_EQ (panel.getNumChildComponents(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& want = expected[i];
        auto* child = panel.getChildComponent ((int) i);
        SCOPED_TRACE ("child " + std::to_string (i) + " " + want.text);

        EXPECT_EQ (child->getBounds(), want.bounds);

        switch (want.kind)
        {
            case 'L':
            {
                auto* label = dynamic_cast<CustomLabel*> (child);
                ASSERT_NE (label, nullptr);
                EXPECT_EQ (label->getText(), want.text);
                // Only a panel title has the large font, and index 0 alone does not prove a title:
                // the detector's first child is the 16-pixel-high "Threshold" label, which has the
                // small font.
                EXPECT_EQ (label->getFont().getHeight(), i == 0 && want.bounds.getHeight() == 24 ? 18.0f : 10.5f);
                EXPECT_EQ (label->getJustificationType(), juce::Justification::centred);
                // A label must carry a colour of its own exactly where the row gives one. The
                // others take the shared colour, so a needless override fails too.
                EXPECT_EQ (label->isColourSpecified (juce::Label::textColourId), want.colour != 0);

                if (want.colour != 0)
                {
                    EXPECT_EQ (label->findColour (juce::Label::textColourId).getARGB(), want.colour);
                }
                break;
            }
            case 'B': EXPECT_NE (dynamic_cast<juce::DrawableButton*> (child), nullptr); break;
            case 'C': EXPECT_NE (dynamic_cast<juce::ComboBox*> (child), nullptr); break;
            case 'K': EXPECT_NE (dynamic_cast<CustomSlider*> (child), nullptr); break;
            // Catches a mistyped kind in the table, which would otherwise go unchecked.
            default: FAIL();
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so the rows say
// "Filter1" and not "Filter 1".
INSTANTIATE_TEST_SUITE_P (Panels, PanelLayout, ::testing::ValuesIn (panelCases()), [] (const auto& test) { return std::string (test.param.name); });

//==============================================================================
// Lines drawn by the panels' own paint, read back pixel by pixel: lit where a line lies,
// clear beside it. Text is left out, as fonts differ between machines.
struct LinePixels
{
    const std::type_info* panel;
    const char* name;
    // Coordinates within the panel. The clear points sit right beside a line's ends and sides, so
    // that together with the lit ones they fix its length and its thickness.
    std::vector<juce::Point<int>> lit;
    std::vector<juce::Point<int>> clear;
};

void PrintTo (const LinePixels& row, std::ostream* os)
{
    *os << row.name;
}

class PanelLines : public editor_test::EditorFixture, public ::testing::WithParamInterface<LinePixels>
{
};

TEST_P (PanelLines, AreDrawnInTheDividerColour)
{
    const auto image = editor_test::paintedLines (panelOfType (*GetParam().panel));
    const auto divider = juce::Colour (PanelComponent::dividerColour);

    for (const auto point : GetParam().lit)
    {
        const auto pixel = image.getPixelAt (point.x, point.y);
        // At least the divider's alpha, less one for rounding. More is allowed, because the lines
        // are translucent and a pixel where two of them cross is denser.
        EXPECT_GE (pixel.getAlpha(), divider.getAlpha() - 1) << point.toString();
        EXPECT_GT (pixel.getBrightness(), 0.8f) << point.toString();
    }

    for (const auto point : GetParam().clear)
        EXPECT_EQ (image.getPixelAt (point.x, point.y).getAlpha(), 0) << point.toString();
}

// The right-edge divider of a panel this wide: x = width - 1 over y 34 to 101.
LinePixels rightEdge (const std::type_info& panel, const char* name, int width)
{
    // Both ends are lit, and the pixels above, below and to the left are clear. A width of 184
    // probes x = 183 at y 34 and 101, against y 33 and 102 and x = 182.
    return { &panel, name, { { width - 1, 34 }, { width - 1, 101 } }, { { width - 1, 33 }, { width - 1, 102 }, { width - 2, 60 } } };
}

// The brackets of the envelope's and the LFO's destinations: three sections of two knobs.
const std::vector<juce::Point<int>> pairBrackets { { 36, 56 }, { 60, 56 }, { 91, 56 }, { 36, 59 }, { 92, 59 }, { 148, 56 }, { 203, 56 }, { 204, 59 }, { 260, 56 }, { 316, 59 } };
// A bracket is a bar at y = 56 with ticks down to y = 59 at the centres of its outer knobs: 36 and
// 92, 148 and 204, 260 and 316. The points here lie just past the ends, below a bar or a tick, in
// the gap at 120, and at 372, where the seventh knob stands alone without a bracket.
const std::vector<juce::Point<int>> clearOfPairBrackets { { 35, 56 }, { 93, 56 }, { 36, 60 }, { 120, 56 }, { 372, 56 }, { 372, 58 }, { 60, 57 } };

std::vector<LinePixels> linePixels()
{
    // Copies, because the shared lists also serve the other panel. The envelope's panel has a
    // divider at its right edge, x = 407, and the LFO's has none, so the same point is lit for one
    // and clear for the other. The stepper has its own points: its first knob stands alone, and
    // its brackets span three knobs each, from 92 to 204 and from 260 to 372.
    auto envelope = pairBrackets;
    envelope.push_back ({ 407, 34 });
    auto lfoClear = clearOfPairBrackets;
    lfoClear.push_back ({ 407, 34 });
    lfoClear.push_back ({ 407, 60 });

    // clang-format off
    return {
        { &typeid (InputComponent), "Input", { { 239, 34 }, { 239, 101 }, { 306, 136 }, { 917, 136 } },
                                             { { 239, 33 }, { 239, 102 }, { 305, 136 }, { 918, 136 }, { 600, 135 }, { 600, 137 }, { 1223, 100 } } },
        rightEdge (typeid (OutputComponent), "Output", 184),
        rightEdge (typeid (Filter1Component), "Filter1", 296),
        rightEdge (typeid (Filter2Component), "Filter2", 296),
        rightEdge (typeid (DetectorComponent), "Detector", 112),
        { &typeid (EnvelopeDestinationsComponent), "EnvelopeDestinations", envelope, clearOfPairBrackets },
        { &typeid (LFODestinationsComponent), "LFODestinations", pairBrackets, lfoClear },
        { &typeid (StepperDestinationsComponent), "StepperDestinations",
            { { 407, 34 }, { 92, 56 }, { 147, 56 }, { 148, 59 }, { 203, 56 }, { 204, 59 }, { 260, 56 }, { 316, 59 }, { 371, 56 }, { 372, 59 } },
            { { 36, 56 }, { 36, 59 }, { 91, 56 }, { 205, 56 }, { 232, 56 }, { 373, 56 }, { 148, 60 } } },
    };
    // clang-format on
}

INSTANTIATE_TEST_SUITE_P (Panels, PanelLines, ::testing::ValuesIn (linePixels()), [] (const auto& test) { return std::string (test.param.name); });

class EditorPanels : public editor_test::EditorFixture
{
};

// Where a tick meets a bar the same colour is laid twice: the pixel is brighter than either.
TEST_F (EditorPanels, BracketJoinsAreCoveredTwice)
{
    const auto image = editor_test::paintedLines (panelOfType (typeid (EnvelopeDestinationsComponent)));
    // (36, 56) is the join, (60, 56) belongs to the bar alone and (36, 59) to the tick alone.
    EXPECT_GT (image.getPixelAt (36, 56).getAlpha(), image.getPixelAt (60, 56).getAlpha());
    EXPECT_EQ (image.getPixelAt (60, 56).getAlpha(), image.getPixelAt (36, 59).getAlpha());
}

//==============================================================================
class FilterPanels : public editor_test::EditorFixture, public ::testing::WithParamInterface<int>
{
protected:
    juce::Component& panel() { return panelOfType (GetParam() == 1 ? typeid (Filter1Component) : typeid (Filter2Component)); }
    // A filter's parameters have consecutive ids from 3 or from 8: offset 0 is the power switch
    // and 1 the type. The cutoff comes next, as "5" and "10" in the knob table.
    juce::String id (int offset) { return juce::String ((GetParam() == 1 ? 3 : 8) + offset); }

    // These helpers look the controls up anew on each call and dereference the result, so the
    // bounds must agree with those in filterChildren.
    juce::ComboBox& typeBox() { return *childAt<juce::ComboBox> (panel(), { 12, 66, 104, 20 }); }
    CustomSlider& gainKnob() { return *childAt<CustomSlider> (panel(), { 232, 64, 56, 48 }); }
    CustomLabel& gainLabel() { return *childAt<CustomLabel> (panel(), { 232, 112, 56, 16 }); }
    juce::DrawableButton& powerButton() { return *childAt<juce::DrawableButton> (panel(), { 8, 10, 18, 18 }); }
};

// Only a peak and the two shelves have a gain; the knob follows the type from the combo box
// and from the host alike.
TEST_P (FilterPanels, ShowTheGainKnobOnlyForTheTypesThatUseIt)
{
    // Indexes into the type list, counted from 0, so 8 is "Peak 12dB".
    const std::set<int> withGain { 8, 10, 11 };

    for (const auto fromHost : { false, true })
    {
        for (int type = 0; type < 14; ++type)
        {
            SCOPED_TRACE ((fromHost ? "host sets " : "user picks ") + typeBox().getItemText (type));

            if (fromHost)
                editor_test::automate (parameter (id (1)), (float) type);
            else
                typeBox().setSelectedItemIndex (type, juce::sendNotificationSync);

            // The host's choice needs the tick to reach the panel. After the user's choice it
            // shows instead that following the parameter does not undo what was picked.
            tick();
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (parameter (id (1))).getIndex(), type);
            EXPECT_EQ (gainKnob().isVisible(), withGain.count (type) == 1);
            EXPECT_EQ (gainLabel().isVisible(), withGain.count (type) == 1);
        }
    }
}

TEST_P (FilterPanels, ListTheFourteenTypes)
{
    ASSERT_EQ (typeBox().getNumItems(), 14);
    EXPECT_EQ (typeBox().getItemText (0), "LP 12dB");
    EXPECT_EQ (typeBox().getItemText (8), "Peak 12dB");
    EXPECT_EQ (typeBox().getItemText (13), "Comb -");
    // Item ids run one ahead of the indexes, because JUCE keeps id 0 for "nothing selected".
    EXPECT_EQ (typeBox().getItemId (0), 1);
    EXPECT_EQ (typeBox().getItemId (13), 14);
}

TEST_P (FilterPanels, ThePowerButtonWritesAndFollowsItsSwitch)
{
    auto& button = powerButton();
    EXPECT_EQ (button.getTooltip(), "When on, DSP is performed.");
    EXPECT_TRUE (button.getClickingTogglesState());

    // Each pass first has the host set the opposite state and sees the button follow. Only then is
    // the click a real change: setting a button to the state it already has would send nothing.
    // The three values cover both directions.
    for (const auto on : { true, false, true })
    {
        SCOPED_TRACE (on ? "on" : "off");
        editor_test::automate (parameter (id (0)), on ? 0.0f : 1.0f);
        tick();
        EXPECT_EQ (button.getToggleState(), ! on);
        // Taken after the host's change, so that just the button's own write is counted.
        const auto before = hostNotifications.count;

        button.setToggleState (on, juce::sendNotificationSync);
        EXPECT_EQ (valueOf (id (0)), on ? 1.0f : 0.0f);
        EXPECT_EQ (hostNotifications.count, before + 1);
    }
}

// The knob's own skew puts 632.455 Hz at the middle of its travel.
TEST_P (FilterPanels, TheCutoffKnobTravelsOnItsOwnSkew)
{
    auto& cutoff = *childAt<CustomSlider> (panel(), { 120, 64, 56, 48 });
    EXPECT_NEAR (cutoff.proportionOfLengthToValue (0.5), 632.455, 0.01);
    // JUCE's skew raises the proportion to a power, here about 5.03, chosen so that 0.5 lands on
    // 632.455. At 0.25 this gives 20 + 19980 x 0.00094, about 38.8 Hz. A purely logarithmic scale
    // has the same centre but would give about 112 Hz here, so the quarter points tell the two
    // apart.
    EXPECT_NEAR (cutoff.proportionOfLengthToValue (0.25), 38.8, 0.1);
    EXPECT_NEAR (cutoff.proportionOfLengthToValue (0.75), 4724.0, 1.0);
}

INSTANTIATE_TEST_SUITE_P (Editor, FilterPanels, ::testing::Values (1, 2), [] (const auto& test) { return "Filter" + std::to_string (test.param); });

//==============================================================================
TEST_F (EditorPanels, TheModeComboBoxWritesAndFollowsTheRouting)
{
    auto& box = *childAt<juce::ComboBox> (panelOfType (typeid (InputComponent)), { 12, 66, 104, 20 });
    ASSERT_EQ (box.getNumItems(), 2);
    EXPECT_EQ (box.getItemText (1), "Parallel");

    box.setSelectedItemIndex (1, juce::sendNotificationSync);
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice&> (parameter ("0")).getIndex(), 1);
    EXPECT_EQ (hostNotifications.count, 1);

    // The host goes back to the first routing. The box must follow on the tick, and the count must
    // stay at the 1 that the user's choice left.
    editor_test::automate (parameter ("0"), 0.0f);
    tick();
    EXPECT_EQ (box.getSelectedItemIndex(), 0);
    EXPECT_EQ (hostNotifications.count, 1);
}

// A panel built while the parameters are far from their defaults shows them from the start.
TEST (PanelsOnAnEditedProcessor, ShowTheValuesFromConstruction)
{
    // The values are set before the editor exists and no tick is run, so what the knobs show can
    // only come from construction. The processor is declared first and therefore outlives the
    // editor.
    QuillandromeAudioProcessor processor;
    *processor.filter2Parameters.cutoff = 440.0f;
    *processor.outputParameters.mix = 0.25f;
    *processor.lfoParameters.envelopeLevelAmount = 75.0f;

    std::unique_ptr<juce::AudioProcessorEditor> editor { processor.createEditor() };

    for (auto* child : editor->getChildren())
    {
        // This test has no fixture to find panels for it, so it picks them out by their exact
        // type.
        if (typeid (*child) == typeid (Filter2Component))
        {
            EXPECT_NEAR (childAt<CustomSlider> (*child, { 120, 64, 56, 48 })->getValue(), 440.0, 0.01);
        }
        if (typeid (*child) == typeid (OutputComponent))
        {
            EXPECT_EQ (childAt<CustomSlider> (*child, { 64, 64, 56, 48 })->getValue(), 0.25);
        }
        if (typeid (*child) == typeid (LFODestinationsComponent))
        {
            // x = 344 is the seventh amount, 8 + 56 x 6, the one labelled "Level".
            EXPECT_EQ (childAt<CustomSlider> (*child, { 344, 64, 56, 48 })->getValue(), 75.0);
        }
    }
}
} // namespace

namespace
{
// Text shows whatever fonts the machine has: the editor asks for Arial, which most Linux
// systems lack, and must then draw in the system's own sans-serif face rather than not at all.
TEST_F (EditorPanels, DrawTheirTextWithTheFontsOfThisSystem)
{
    // At scale 1 a pixel of the snapshot is a point of the editor, so the areas below can be given
    // in editor coordinates.
    const auto snapshot = editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);

    // Counts the pixels less than 24 steps away in each of red, green and blue, which takes in the
    // slightly blended pixels of smooth glyph edges but not the background. For the first title's
    // red of 207 that means 184 to 230.
    const auto pixelsNear = [&snapshot] (juce::Rectangle<int> area, juce::Colour colour)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (const auto pixel = snapshot.getPixelAt (x, y);
                    std::abs (pixel.getRed() - colour.getRed()) < 24 && std::abs (pixel.getGreen() - colour.getGreen()) < 24
                    && std::abs (pixel.getBlue() - colour.getBlue()) < 24)
                    ++count;

        return count;
    };

    // The caption needs no particular colour, just enough brightness to stand out from the dark
    // panel.
    const auto brightPixels = [&snapshot] (juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (snapshot.getPixelAt (x, y).getBrightness() > 0.4f)
                    ++count;

        return count;
    };

    // The two filter titles in their colours, and the grey caption under the mode box on the
    // dark background.
    EXPECT_GT (pixelsNear ({ 240, 7, 296, 24 }, juce::Colour (0xffcf3883)), 20);
    // The second filter's panel begins where the first one's 296 pixels end, at 240 + 296 = 536.
    // Twenty pixels out of 296 x 24 ask only that glyphs were drawn at all, so the result does not
    // hang on the font chosen.
    EXPECT_GT (pixelsNear ({ 536, 7, 296, 24 }, juce::Colour (0xff00c3e3)), 20);
    EXPECT_GT (brightPixels ({ 8, 112, 112, 16 }), 20);
}
} // namespace
