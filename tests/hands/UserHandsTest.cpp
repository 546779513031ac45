#include "WindowInput.h"

#include "editor/PanelTestSupport.h"

#include <cstring>
#include <functional>
#include <typeinfo>

// The editor as a user's hands reach it: the pointer and the keys go through the editor's own
// window, so that hit-testing, labels lying over sliders, enter and exit, click counting,
// keyboard focus and the panels' timers all take part. Each row says where the pointer goes,
// what it does there, and what the user must then see or the parameter must hold.
namespace
{
using editor_test::childAt;
using hands_test::WindowInput;

// A place in a panel, as the panel lays it out.
struct Place
{
    const std::type_info* panel;
    juce::Rectangle<int> bounds;
};

enum class Gesture
{
    rest,                  // the pointer comes to rest there
    click,                 // a single click
    doubleClick,           // two clicks within the double-click time
    altClick,              // a click with Alt held
    clickTypeReturn,       // a click, then the typed text and Return
    clickTypeClickAway,    // a click, then the typed text, then a click on the place given as `away`
    drag,                  // the button goes down there, the pointer travels to each stop in turn, the button comes up
};

class UserHands;

// What must hold once the editor has caught up with the hand.
using Expectation = std::function<::testing::AssertionResult (UserHands&)>;

// Where a drag takes the pointer, from where the button went down, and what must hold there
// while the button is still down.
struct DragStop
{
    juce::Point<int> by;
    Expectation whileHeld;
};

struct HandsCase
{
    const char* name;
    std::vector<std::pair<const char*, float>> before; // parameter values the host sets first
    Place where;
    Gesture what;
    const char* typed;
    std::optional<Place> away;
    Expectation expect;
    std::vector<DragStop> stops = {};
};

void PrintTo (const HandsCase& row, std::ostream* stream)
{
    *stream << row.name;
}

class UserHands : public editor_test::EditorFixture, public ::testing::WithParamInterface<HandsCase>
{
public:
    juce::Component& panel (const std::type_info& type) { return panelOfType (type); }

    // The topmost visible child of a panel at exactly these bounds.
    juce::Component* controlAt (const Place& place)
    {
        return childAt<juce::Component> (panel (*place.panel), place.bounds);
    }

    juce::Point<int> positionOf (const Place& place)
    {
        auto& p = panel (*place.panel);
        return input.positionOf (p, place.bounds.getCentre());
    }

    // The text of a label, or of the text box of a slider that shows one.
    juce::String textAt (const Place& place)
    {
        auto* control = controlAt (place);
        auto* label = dynamic_cast<juce::Label*> (control);

        if (auto* slider = dynamic_cast<juce::Slider*> (control))
            for (auto* child : slider->getChildren())
                if (auto* textBox = dynamic_cast<juce::Label*> (child))
                    label = textBox;

        return label != nullptr ? label->getText() : juce::String ("<no text there>");
    }

    using editor_test::EditorFixture::hostNotifications;
    using editor_test::EditorFixture::parameter;
    using editor_test::EditorFixture::valueOf;

    ~UserHands() override
    {
        if (auto* box = editor_test::openWindow<juce::CallOutBox>())
            box->dismiss();

        hands_test::runFor (30);
    }

    WindowInput input { *editor };
};

// Expectations.
Expectation holdsNear (const char* id, float value, float tolerance)
{
    return [id, value, tolerance] (UserHands& hands) {
        const auto actual = hands.valueOf (id);

        if (std::abs (actual - value) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "parameter " << id << " holds " << actual << ", not " << value << " (within "
                                             << tolerance << ")";
    };
}

Expectation holds (const char* id, float value)
{
    return holdsNear (id, value, 1.0e-4f);
}

Expectation shows (Place label, const char* text)
{
    return [label, text] (UserHands& hands) {
        const auto actual = hands.textAt (label);

        if (actual == text)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "shows \"" << actual << "\", not \"" << text << "\"";
    };
}

// The host was last told this value, to within `tolerance`: what it records while a hand moves.
Expectation hostHears (const char* id, float value, float tolerance)
{
    return [id, value, tolerance] (UserHands& hands) {
        auto& parameter = hands.parameter (id);
        const auto told = hands.hostNotifications.lastValues.find (parameter.getParameterIndex());

        if (told == hands.hostNotifications.lastValues.end())
            return ::testing::AssertionFailure() << "the host heard nothing of parameter " << id;

        const auto heard = parameter.convertFrom0to1 (told->second);

        if (std::abs (heard - value) <= tolerance)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "the host heard " << heard << " for parameter " << id << ", not " << value
                                             << " (within " << tolerance << ")";
    };
}

Expectation typesNothing()
{
    return [] (UserHands&) {
        if (! hands_test::isTyping())
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "a text editor opened";
    };
}

Expectation both (Expectation first, Expectation second)
{
    return [first, second] (UserHands& hands) {
        auto result = first (hands);
        return result ? second (hands) : result;
    };
}

// The slider's pop-up bubble paints its text itself; a subclass's view reaches that painting.
struct BubbleContent : juce::BubbleComponent
{
    using juce::BubbleComponent::getContentSize;
    using juce::BubbleComponent::paintContent;
};

// Whether a slider's pop-up bubble reads this text: its content, painted as the bubble paints
// it, matches the text drawn in the slider's pop-up font and colour.
bool bubbleReads (juce::BubbleComponent& bubble, juce::Slider& slider, const juce::String& text)
{
    constexpr auto getContentSize = &BubbleContent::getContentSize;
    constexpr auto paintContent = &BubbleContent::paintContent;

    int width = 0, height = 0;
    (bubble.*getContentSize) (width, height);

    if (width <= 0 || height <= 0)
        return false;

    juce::Image shown { juce::Image::ARGB, width, height, true };
    juce::Image expected { juce::Image::ARGB, width, height, true };

    {
        juce::Graphics g { shown };
        (bubble.*paintContent) (g, width, height);
    }
    {
        juce::Graphics g { expected };
        g.setFont (slider.getLookAndFeel().getSliderPopupFont (slider));
        g.setColour (slider.findColour (juce::TooltipWindow::textColourId, true));
        g.drawFittedText (text, { width, height }, juce::Justification::centred, 1);
    }

    const juce::Image::BitmapData a { shown, juce::Image::BitmapData::readOnly };
    const juce::Image::BitmapData b { expected, juce::Image::BitmapData::readOnly };

    for (int y = 0; y < height; ++y)
        if (std::memcmp (a.getLinePointer (y), b.getLinePointer (y), (size_t) (width * a.pixelStride)) != 0)
            return false;

    return true;
}

// The parameter's value pops up beside the control, with two decimals, in a bubble on the panel.
Expectation popsUpItsValue (Place control, const char* id)
{
    return [control, id] (UserHands& hands) {
        const auto text = juce::String (hands.valueOf (id), 2);
        auto* slider = dynamic_cast<juce::Slider*> (hands.controlAt (control));

        if (slider == nullptr)
            return ::testing::AssertionFailure() << "no slider there";

        for (auto* child : hands.panel (*control.panel).getChildren())
            if (auto* bubble = dynamic_cast<juce::BubbleComponent*> (child); bubble != nullptr && bubble->isVisible())
                if (bubble->getBounds().getCentre().getDistanceFrom (control.bounds.getCentre()) < 60)
                    return bubbleReads (*bubble, *slider, text) ? ::testing::AssertionSuccess()
                                                                : ::testing::AssertionFailure() << "the pop-up does not read " << text;

        return ::testing::AssertionFailure() << "no value pops up beside it";
    };
}

// The call-out box, a window of its own, opens beside the button that was clicked, on screen.
Expectation opensItsBoxBeside (Place button)
{
    return [button] (UserHands& hands) {
        auto* box = editor_test::openWindow<juce::CallOutBox>();

        if (box == nullptr)
            return ::testing::AssertionFailure() << "no box opened";

        const auto buttonOnScreen = hands.controlAt (button)->getScreenBounds();

        if (box->getScreenBounds().expanded (4).intersects (buttonOnScreen))
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << "box at " << box->getScreenBounds().toString() << ", button at " << buttonOnScreen.toString();
    };
}

Expectation opensNoChangeGesture()
{
    return [] (UserHands& hands) {
        if (hands.hostNotifications.gestures == 0)
            return ::testing::AssertionSuccess();

        return ::testing::AssertionFailure() << hands.hostNotifications.gestures << " gesture calls reached the host";
    };
}

// Places, each in its panel's own coordinates.
const auto* filter1 = &typeid (Filter1Component);
const auto* stepper = &typeid (StepperComponent);
const auto* lfo = &typeid (LFOComponent);
const auto* information = &typeid (InformationComponent);
const auto* output = &typeid (OutputComponent);
const auto* envelope = &typeid (EnvelopeComponent);

const Place cutoffKnob { filter1, { 120, 64, 56, 48 } };
const Place cutoffLabel { filter1, { 116, 112, 64, 16 } };
const Place resonanceKnob { filter1, { 176, 64, 56, 48 } };
const Place mixLabel { output, { 64, 112, 56, 16 } };
const Place attackSlider { envelope, { 64, 32, 64, 80 } };
const Place stepCount { stepper, { 82, 12, 56, 16 } };
const Place firstStepBar { stepper, { StepperComponent::stepX (0), 40, 12, 72 } };
const Place stepperTitle { stepper, { 0, 7, 408, 24 } };
const Place lfoSyncedFrequencyKnob { lfo, { 176, 64, 56, 48 } };
const Place lfoSyncedFrequencyLabel { lfo, { 176, 112, 56, 16 } };
const Place lfoSyncedFadeInKnob { lfo, { 232, 64, 56, 48 } };
const Place lfoSyncedFadeInLabel { lfo, { 232, 112, 56, 16 } };
const Place lfoOptions { lfo, { 326, 11, 18, 18 } };
const Place initButton { information, { 144, 44, 56, 18 } };
const Place informationText { information, { 6, 70, 198, 16 } };

// clang-format off
const std::vector<HandsCase> handsCases {
    // name                                 host sets first            where              does                          typed    away
    { "RestingOnAValueLabelShowsItsValue",  {},                        cutoffLabel,       Gesture::rest,                "",      {},
      shows (cutoffLabel, "20000.00 Hz") },
    { "RestingOnAKnobShowsItsValueBelow",   {},                        cutoffKnob,        Gesture::rest,                "",      {},
      shows (cutoffLabel, "20000.00 Hz") },
    { "TypedValueCommitsOnReturn",          {},                        cutoffLabel,       Gesture::clickTypeReturn,     "3000",  {},
      holds ("5", 3000.0f) },
    { "TypedValueCommitsOnAClickInAnotherPanel", {},                   cutoffLabel,       Gesture::clickTypeClickAway,  "3000",  stepperTitle,
      holds ("5", 3000.0f) },
    { "TypedValueCommitsOnAClickOnAKnobBeside", {},                    cutoffLabel,       Gesture::clickTypeClickAway,  "3000",  resonanceKnob,
      holds ("5", 3000.0f) },
    { "TypedValueCommitsOnAClickOnPlainText", {},                      mixLabel,          Gesture::clickTypeClickAway,  "0.4",   informationText,
      holds ("14", 0.4f) },
    { "RestingOnTheSynchronisedRateShowsItsNote", { { "68", 1.0f } },  lfoSyncedFrequencyKnob, Gesture::rest,           "",      {},
      shows (lfoSyncedFrequencyLabel, "1/4") },
    { "RestingOnTheSynchronisedFadeShowsItsNote", { { "68", 1.0f }, { "66", 500.0f } }, lfoSyncedFadeInKnob, Gesture::rest, "", {},
      shows (lfoSyncedFadeInLabel, "1/64") },
    { "TheFadesLowestStepShowsTheShortestNote", { { "68", 1.0f }, { "66", 0.01f } }, lfoSyncedFadeInLabel, Gesture::rest, "", {},
      shows (lfoSyncedFadeInLabel, "1/64t") },
    { "RestingOnAStepBarPopsUpItsValue",    { { "35", 0.5f } },        firstStepBar,      Gesture::rest,                "",      {},
      popsUpItsValue (firstStepBar, "35") },
    { "StepCountDoubleClickReturnsSixteen", { { "34", 4.0f } },        stepCount,         Gesture::doubleClick,         "",      {},
      both (holds ("34", 16.0f), shows (stepCount, "16")) },
    { "StepCountAltClickReturnsSixteen",    { { "34", 4.0f } },        stepCount,         Gesture::altClick,            "",      {},
      holds ("34", 16.0f) },
    { "StepCountTypedCommitsOnReturn",      {},                        stepCount,         Gesture::clickTypeReturn,     "7.6",   {},
      holds ("34", 8.0f) },
    { "StepCountTypedCommitsOnAClickAway",  {},                        stepCount,         Gesture::clickTypeClickAway,  "5",     stepperTitle,
      holds ("34", 5.0f) },
    { "KnobDoubleClickReturnsItsDefault",   { { "5", 440.0f } },       cutoffKnob,        Gesture::doubleClick,         "",      {},
      holds ("5", 20000.0f) },
    { "OptionsOpenTheirBoxBesideTheButton", {},                        lfoOptions,        Gesture::click,               "",      {},
      opensItsBoxBeside (lfoOptions) },
    { "InitRestoresDefaultsWithoutAGesture", { { "5", 440.0f }, { "34", 4.0f } }, initButton, Gesture::click,           "",      {},
      both (both (holds ("5", 20000.0f), holds ("34", 16.0f)), opensNoChangeGesture()) },

    // Drags. A knob travels its whole range over 250 pixels, up or to the right, as JUCE's
    // sliders do by default; the host hears each value as the hand moves, without a gesture.
    { "KnobDraggedUpRises",                 { { "6", 0.2f } },         resonanceKnob,     Gesture::drag,                "",      {},
      both (holdsNear ("6", 0.4f, 0.01f), opensNoChangeGesture()),
      { { { 0, -25 }, hostHears ("6", 0.3f, 0.01f) }, { { 0, -50 }, hostHears ("6", 0.4f, 0.01f) } } },
    { "KnobDraggedDownFalls",               { { "6", 0.7f } },         resonanceKnob,     Gesture::drag,                "",      {},
      holdsNear ("6", 0.5f, 0.01f),
      { { { 0, 25 }, hostHears ("6", 0.6f, 0.01f) }, { { 0, 50 }, hostHears ("6", 0.5f, 0.01f) } } },
    { "KnobDraggedRightRises",              { { "6", 0.2f } },         resonanceKnob,     Gesture::drag,                "",      {},
      holdsNear ("6", 0.4f, 0.01f),
      { { { 50, 0 }, hostHears ("6", 0.4f, 0.01f) } } },
    // Half the travel from the bottom of a skewed knob reaches its mid-point value.
    { "CutoffKnobDraggedHalfWayReachesItsMidPoint", { { "5", 20.0f } }, cutoffKnob,       Gesture::drag,                "",      {},
      holdsNear ("5", 632.455f, 25.0f),
      { { { 0, -125 }, hostHears ("5", 632.455f, 25.0f) } } },
    // An envelope stage slider's value follows the pointer along its track: its middle is the
    // 1000 ms the skew puts there, and beyond its ends it holds its range's ends.
    { "EnvelopeStageFollowsThePointer",     {},                        attackSlider,      Gesture::drag,                "",      {},
      holds ("19", 0.0f),
      { { { 0, 0 }, hostHears ("19", 1000.0f, 120.0f) }, { { 0, -60 }, hostHears ("19", 10000.0f, 0.0f) },
        { { 0, 60 }, hostHears ("19", 0.0f, 0.0f) } } },
    // A step bar's value follows the pointer over the bar's height, -1 at the foot and 1 at the top.
    { "StepBarFollowsThePointer",           {},                        firstStepBar,      Gesture::drag,                "",      {},
      both (holdsNear ("35", -0.5f, 0.05f), opensNoChangeGesture()),
      { { { 0, -18 }, both (hostHears ("35", 0.5f, 0.05f), popsUpItsValue (firstStepBar, "35")) },
        { { 0, 18 }, both (hostHears ("35", -0.5f, 0.05f), popsUpItsValue (firstStepBar, "35")) } } },
    // The step count moves from where it was, a whole step for each 250 / 15 pixels.
    { "StepCountDraggedMovesByWholeSteps",  { { "34", 4.0f } },        stepCount,         Gesture::drag,                "",      {},
      both (both (holds ("34", 10.0f), shows (stepCount, "10")), typesNothing()),
      { { { 0, -50 }, both (hostHears ("34", 7.0f, 0.0f), shows (stepCount, "7")) },
        { { 0, -100 }, hostHears ("34", 10.0f, 0.0f) } } },
};
// clang-format on

TEST_P (UserHands, SeeWhatTheyExpect)
{
    const auto& row = GetParam();

    for (const auto& [id, value] : row.before)
        editor_test::automate (parameter (id), value);

    hands_test::runFor (60);
    ASSERT_NE (controlAt (row.where), nullptr) << "nothing at " << row.where.bounds.toString();

    const auto where = positionOf (row.where);

    switch (row.what)
    {
        case Gesture::rest:
            input.rest (where);
            break;

        case Gesture::click:
            input.click (where);
            break;

        case Gesture::doubleClick:
            input.doubleClick (where);
            break;

        case Gesture::altClick:
            input.altClick (where);
            break;

        case Gesture::drag:
            input.pressAt (where);

            for (const auto& stop : row.stops)
            {
                input.dragTo (where + stop.by);
                hands_test::runUntil ([this, &stop] { return (bool) stop.whileHeld (*this); });
                EXPECT_TRUE (stop.whileHeld (*this)) << "with the button held " << stop.by.toString() << " from where it went down";
            }

            input.release();
            break;

        case Gesture::clickTypeReturn:
        case Gesture::clickTypeClickAway:
        {
            input.click (where);
            ASSERT_TRUE (hands_test::runUntil (hands_test::isTyping))
                << "the click opened no text editor";
            juce::Component::SafePointer<juce::Component> typing { juce::Component::getCurrentlyFocusedComponent() };

            input.type (row.typed);

            if (row.what == Gesture::clickTypeReturn)
                input.pressReturn();
            else
                input.click (positionOf (*row.away));

            EXPECT_TRUE (hands_test::runUntil ([&typing] { return typing == nullptr || ! typing->hasKeyboardFocus (false); })) << "still typing";
            break;
        }
    }

    // What the user must see holds once the editor has caught up, and for good.
    hands_test::runUntil ([this, &row] { return (bool) row.expect (*this); });
    EXPECT_TRUE (row.expect (*this));
}

INSTANTIATE_TEST_SUITE_P (EditorWindow,
                          UserHands,
                          ::testing::ValuesIn (handsCases),
                          [] (const ::testing::TestParamInfo<HandsCase>& row) { return std::string (row.param.name); });
} // namespace
