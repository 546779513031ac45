#pragma once

#include "PanelTestSupport.h"

#include "editor/CustomSlider.h"

#include <cmath>
#include <optional>
#include <string>

// One knob of a panel with its value label, as the user and the host reach it. The tests of
// the suite live in PanelControlsTest.cpp; each panel's test file instantiates the suite
// with its own rows: INSTANTIATE_TEST_SUITE_P (SomePanel, Knobs, ::testing::ValuesIn (rows)).
namespace editor_test
{
struct KnobCase
{
    const std::type_info* panel;
    const char* panelName;
    juce::Rectangle<int> knobBounds;
    juce::Rectangle<int> labelBounds;
    std::string parameterId;
    const char* nameText;
    float hoverValue;
    const char* hoverText;
    double returnValue;
    std::optional<double> midPoint = std::nullopt;
    bool vertical = false; // a linear vertical slider instead of a rotary knob
    std::string switchedOff = {}; // a switch turned off first, where the knob shares its place with another
};

inline void PrintTo (const KnobCase& row, std::ostream* os)
{
    *os << row.panelName << " " << row.nameText << " (" << row.parameterId << ")";
}

class Knobs : public editor_test::EditorFixture, public ::testing::WithParamInterface<KnobCase>
{
protected:
    void SetUp() override
    {
        const auto& row = GetParam();

        if (! row.switchedOff.empty())
        {
            editor_test::automate (parameter (row.switchedOff), 0.0f);
            tick();
        }

        auto& panel = panelOfType (*row.panel);
        knob = childAt<CustomSlider> (panel, row.knobBounds);
        label = childAt<CustomLabel> (panel, row.labelBounds);
        ASSERT_NE (knob, nullptr) << "no knob at its bounds";
        ASSERT_NE (label, nullptr) << "no value label at its bounds";
        range = parameter (row.parameterId).getNormalisableRange();
    }

    float value() { return valueOf (GetParam().parameterId); }
    void automate (float v) { editor_test::automate (parameter (GetParam().parameterId), v); }

    // The value the knob snaps to: the range's start plus whole steps of 0.01.
    double snapped (double v) const
    {
        const auto clamped = juce::jlimit ((double) range.start, (double) range.end, v);
        return range.start + std::round ((clamped - range.start) / 0.01) * 0.01;
    }

    CustomSlider* knob = nullptr;
    CustomLabel* label = nullptr;
    juce::NormalisableRange<float> range;
};

inline std::string knobCaseName (const ::testing::TestParamInfo<KnobCase>& info)
{
    return juce::String (info.param.panelName).removeCharacters (" ").toStdString() + "_" + info.param.parameterId;
}
} // namespace editor_test
