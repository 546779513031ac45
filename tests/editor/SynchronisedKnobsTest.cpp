#include "PanelTestSupport.h"

#include "editor/CustomSlider.h"
#include "editor/NoteValueSliders.h"
#include "engine/NoteValues.h"

#include <algorithm>
#include <string>
#include <vector>

// The knob pairs of the stepper and the LFO: one knob shows a parameter free (hertz or
// milliseconds), the other as the note value it plays while synchronised, and the switch
// decides which of the two shows.
namespace
{
using editor_test::childAt;

enum class Scale
{
    rate,
    time
};

struct PairCase
{
    const std::type_info* panel;
    const char* name;
    juce::Rectangle<int> knobBounds;
    juce::Rectangle<int> labelBounds;     // the synchronised knob's label
    juce::Rectangle<int> freeLabelBounds; // the free knob's label
    std::string parameterId;
    std::string switchId;
    Scale scale;
    const char* nameText;
    double returnValue;
    double midPoint; // of the synchronised knob
};

void PrintTo (const PairCase& c, std::ostream* os)
{
    *os << c.name;
}

// clang-format off
const std::vector<PairCase> pairCases {
    { &typeid (StepperComponent), "StepperFrequency", { 8, 64, 56, 48 },   { 8, 112, 56, 16 },   { 8, 112, 56, 16 },   "32", "52", Scale::rate, "Frequency", 51.7303734, (double) 51.72f },
    { &typeid (LFOComponent),     "LFOFrequency",     { 176, 64, 56, 48 }, { 176, 112, 56, 16 }, { 176, 112, 56, 16 }, "65", "68", Scale::rate, "Frequency", 51.7303734, (double) 51.72f },
    { &typeid (LFOComponent),     "LFOFadeIn",        { 232, 64, 56, 48 }, { 232, 112, 56, 16 }, { 228, 112, 64, 16 }, "66", "68", Scale::time, "Fade In",   0.0,        5000.0 },
};
// clang-format on

class SynchronisedKnobs : public editor_test::EditorFixture, public ::testing::WithParamInterface<PairCase>
{
protected:
    void SetUp() override
    {
        ASSERT_EQ (valueOf (GetParam().switchId), 1.0f) << "synchronised by default";
        auto& panel = panelOfType (*GetParam().panel);
        freeKnob = childAt<CustomSlider> (panel, GetParam().knobBounds);
        syncedLabel = childAt<CustomLabel> (panel, GetParam().labelBounds);

        if (GetParam().scale == Scale::rate)
            syncedKnob = childAt<StringToValueSlider> (panel, GetParam().knobBounds);
        else
            syncedKnob = childAt<StringToValueSliderForFadeIn> (panel, GetParam().knobBounds);

        ASSERT_NE (freeKnob, nullptr);
        ASSERT_NE (syncedKnob, nullptr);
        ASSERT_NE (syncedLabel, nullptr);
        freeLabel = findFreeLabel();
        ASSERT_NE (freeLabel, nullptr);
        ASSERT_NE (freeLabel, syncedLabel);
    }

    // The label at the free knob's place that is not the synchronised one.
    CustomLabel* findFreeLabel()
    {
        for (auto* child : panelOfType (*GetParam().panel).getChildren())
            if (auto* label = dynamic_cast<CustomLabel*> (child); label != nullptr && label != syncedLabel && child->getBounds() == GetParam().freeLabelBounds)
                return label;

        return nullptr;
    }

    void hoverSynced (bool over)
    {
        if (GetParam().scale == Scale::rate)
            static_cast<StringToValueSlider*> (syncedKnob)->mouseOver = over;
        else
            static_cast<StringToValueSliderForFadeIn*> (syncedKnob)->mouseOver = over;
    }

    float value() { return valueOf (GetParam().parameterId); }
    void automate (float v) { editor_test::automate (parameter (GetParam().parameterId), v); }

    // The note value the engine plays for the parameter's value.
    float playedDivisor()
    {
        return GetParam().scale == Scale::rate ? rateToDivisor (value()) : timeToDivisor (value());
    }

    std::vector<juce::String> noteTexts()
    {
        std::vector<juce::String> texts;

        for (const auto& row : NoteValueTable::rows)
            texts.push_back (juce::String (row.text.data(), row.text.size()));

        return texts;
    }

    CustomSlider* freeKnob = nullptr;
    juce::Slider* syncedKnob = nullptr;
    CustomLabel* freeLabel = nullptr;
    CustomLabel* syncedLabel = nullptr;
};

TEST_P (SynchronisedKnobs, AreSetUpAsKnobsOnTheSameParameter)
{
    const auto range = parameter (GetParam().parameterId).getNormalisableRange();

    for (auto* knob : { (juce::Slider*) freeKnob, syncedKnob })
    {
        EXPECT_EQ (knob->getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (knob->getMinimum(), range.start);
        EXPECT_EQ (knob->getMaximum(), range.end);
        EXPECT_EQ (knob->getInterval(), 0.01);
        EXPECT_EQ (knob->getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (knob->getDoubleClickReturnValue(), GetParam().returnValue);
        EXPECT_EQ (knob->findColour (juce::Slider::thumbColourId).getARGB(), 0x01001300u);
        EXPECT_EQ (knob->findColour (juce::Slider::rotarySliderFillColourId).getARGB(), 0xff9f9f9fu);
        EXPECT_EQ (knob->findColour (juce::Slider::rotarySliderOutlineColourId).getARGB(), 0x109f9f9fu);
    }

    EXPECT_NEAR (syncedKnob->proportionOfLengthToValue (0.5), GetParam().midPoint, 1.0e-4);

    for (auto* label : { freeLabel, syncedLabel })
    {
        EXPECT_EQ (label->getText(), GetParam().nameText);
        EXPECT_TRUE (label->isEditableOnSingleClick());
        EXPECT_EQ (label->getFont().getHeight(), 10.5f);
    }
}

TEST_P (SynchronisedKnobs, TheSwitchFromTheHostSwapsKnobAndLabelWithinOneTick)
{
    for (const auto synchronised : { false, true, false, true })
    {
        SCOPED_TRACE (synchronised ? "synchronised" : "free");
        editor_test::automate (parameter (GetParam().switchId), synchronised ? 1.0f : 0.0f);
        tick();

        EXPECT_EQ (syncedKnob->isVisible(), synchronised);
        EXPECT_EQ (syncedLabel->isVisible(), synchronised);
        EXPECT_EQ (freeKnob->isVisible(), ! synchronised);
        EXPECT_EQ (freeLabel->isVisible(), ! synchronised);
    }

    EXPECT_EQ (hostNotifications.count, 0);
}

// Either knob moves the other, through the parameter; each reads the value its own way.
TEST_P (SynchronisedKnobs, BothKnobsAlwaysHoldTheParametersValue)
{
    const auto isRate = GetParam().scale == Scale::rate;

    editor_test::automate (parameter (GetParam().switchId), 0.0f);
    tick();
    freeKnob->setValue (isRate ? 53.0 : 4000.0, juce::sendNotificationSync);
    tick();
    EXPECT_EQ (syncedKnob->getValue(), freeKnob->getValue());

    freeKnob->mouseOver = true;
    tick();
    EXPECT_EQ (freeLabel->getText(), isRate ? "53.00 Hz" : "4000.00 ms");
    freeKnob->mouseOver = false;

    editor_test::automate (parameter (GetParam().switchId), 1.0f);
    hoverSynced (true);
    tick();
    EXPECT_EQ (syncedLabel->getText(), isRate ? "1/4" : "1/4t");

    syncedKnob->setValue (isRate ? 10.35 : 500.0, juce::sendNotificationSync);
    tick();
    EXPECT_EQ (freeKnob->getValue(), syncedKnob->getValue());
    EXPECT_EQ (syncedLabel->getText(), isRate ? "8 bars" : "1/64");
    EXPECT_EQ (hostNotifications.count, 2);
}

TEST_P (SynchronisedKnobs, ReadTheEndsAndTheDefaultAsNoteValues)
{
    struct Hover
    {
        float value;
        const char* text;
    };

    const auto cases = GetParam().scale == Scale::rate
                           ? std::vector<Hover> { { 51.73f, "1/4" }, { 0.01f, "16 bars" }, { 3.46f, "12 bars" }, { 100.0f, "1/64t" } }
                           : std::vector<Hover> { { 0.0f, "Off" }, { 0.02f, "1/64t" }, { 344.84f, "1/64" }, { 10000.0f, "16 bars" },
                                                  // The knob's lowest step above Off, stored as a float just
                                                  // below the first edge, and a host's value below it: the
                                                  // shortest note, as the knob itself reads.
                                                  { 0.01f, "1/64t" }, { 0.005f, "1/64t" } };

    hoverSynced (true);

    for (const auto& hover : cases)
    {
        SCOPED_TRACE (hover.text);
        automate (hover.value);
        tick();
        EXPECT_EQ (syncedLabel->getText(), hover.text);
    }

    hoverSynced (false);
    syncedLabel->mouseOver = true;
    tick();
    EXPECT_EQ (syncedLabel->getText(), cases.back().text);

    // What the label shows is what the knob tells assistive technology (its value as text),
    // down to the lowest step.
    for (const auto& hover : cases)
    {
        SCOPED_TRACE (hover.text);
        automate (hover.value);
        tick();
        EXPECT_EQ (syncedKnob->getTextFromValue (syncedKnob->getValue()), syncedLabel->getText());
    }

    syncedLabel->mouseOver = false;
    tick();
    EXPECT_EQ (syncedLabel->getText(), GetParam().nameText);
}

// Typed into the label, each note text sets a value the engine plays as that note, and the
// label reads it back as the same text.
TEST_P (SynchronisedKnobs, EveryNoteTextTypedComesBackAsTheSameText)
{
    auto texts = noteTexts();

    if (GetParam().scale == Scale::time)
        texts.push_back ("Off");

    for (const auto& text : texts)
    {
        SCOPED_TRACE (text);
        syncedLabel->setText (text, juce::sendNotification);

        if (text == "Off")
        {
            EXPECT_EQ (value(), 0.0f);
        }
        else
        {
            const auto row = std::find (texts.begin(), texts.end(), text) - texts.begin();
            EXPECT_EQ (playedDivisor(), NoteValueTable::rows[(size_t) row].divisor);
        }

        hoverSynced (true);
        tick();
        EXPECT_EQ (syncedLabel->getText(), text);

        hoverSynced (false);
        tick();
        EXPECT_EQ (syncedLabel->getText(), GetParam().nameText);
    }
}

// The label takes a note text as it is; numbers, blanks and other cases are not note values.
TEST_P (SynchronisedKnobs, OtherTypedTextChangesNothing)
{
    automate (GetParam().scale == Scale::rate ? 20.0f : 2000.0f);
    tick();
    const auto before = value();

    for (const auto* typed : { "1/4 ", " 1/4", "1/4 Hz", "1/4Hz", "25", "1/4T", "1 BAR", "off", "", "abc" })
    {
        SCOPED_TRACE (std::string ("\"") + typed + "\"");
        syncedLabel->setText (typed, juce::sendNotification);
        EXPECT_EQ (value(), before);
    }

    EXPECT_EQ (hostNotifications.count, 0);
}

// The knob's 0.01 steps snap a frequency's return value to 51.73, in the same bin.
TEST_P (SynchronisedKnobs, ReturnOnADoubleClickOrAnAltClick)
{
    for (const auto withAlt : { false, true })
    {
        SCOPED_TRACE (withAlt ? "alt-click" : "double-click");
        syncedKnob->setValue (GetParam().scale == Scale::rate ? 90.0 : 9000.0, juce::sendNotificationSync);
        editor_test::clickToReturn (*syncedKnob, withAlt);

        if (GetParam().scale == Scale::rate)
        {
            EXPECT_EQ (playedDivisor(), 60.0f) << "the bin of 1/4";
            EXPECT_NEAR (value(), 51.73f, 0.005f);
        }
        else
        {
            EXPECT_EQ (value(), 0.0f);
        }
    }
}

std::string pairCaseName (const ::testing::TestParamInfo<PairCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P (Panels, SynchronisedKnobs, ::testing::ValuesIn (pairCases), pairCaseName);
} // namespace
