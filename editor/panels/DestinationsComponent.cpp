/*
 * Turns a list of sections into one row of knobs with a heading and a bracket over each group. The
 * constructor collects table rows and bracket rectangles in a single pass, then gives the
 * rectangles to setDividers and the rows to build.
 */
#include "editor/panels/DestinationsComponent.h"

namespace
{
constexpr int knobWidth = 56;
constexpr int firstKnobX = 8;
constexpr int sectionLabelY = 40;
constexpr int bracketY = 56;
constexpr int tickHeight = 4;

int knobX (int knob)
{
    return firstKnobX + knobWidth * knob;
}

// Knob 0 spans x 8 to 63, so its centre line is 8 + 28 = 36; knob 1 has 92.
int centreLine (int knob)
{
    return knobX (knob) + knobWidth / 2;
}
} // namespace

DestinationsComponent::DestinationsComponent (const juce::String& title, const std::vector<Section>& sections, bool withRightEdgeDivider)
{
    std::vector<Row> table { text (titleLabel, title, { 0, 7, 408, 24 }).title() };
    std::vector<juce::Rectangle<int>> brackets;

    int index = 0; // of the knob, from the left

    for (const auto& section : sections)
    {
        const auto first = index;
        const auto count = (int) section.amounts.size();

        // The reference holds only until the table grows again, so the colour is set before any
        // knob row is pushed.
        auto& sectionRow = table.emplace_back (text (*sectionLabels.add (new CustomLabel()), section.name, { knobX (first), sectionLabelY, knobWidth * count, 16 }));

        if (section.colour.has_value())
            sectionRow.colour (*section.colour);

        for (const auto& amount : section.amounts)
        {
            table.push_back (PanelComponent::knob (amountSliders[(size_t) index], valueLabels[(size_t) index], *amount.parameter, amount.name, { knobX (index), 64, knobWidth, 48 }));

            // A bar from this knob's centre line to the next one's, and a tick under every knob.
            if (count > 1)
            {
                if (index == first)
                    brackets.push_back ({ centreLine (index), bracketY, knobWidth, 1 });

                brackets.push_back ({ centreLine (index), bracketY, 1, tickHeight });

                // The last knob starts no bar. With three knobs from index 0, bars start at 36 and
                // 92, and ticks stand at 36, 92 and 148.
                if (index > first && index < first + count - 1)
                    brackets.push_back ({ centreLine (index), bracketY, knobWidth, 1 });
            }

            ++index;
        }
    }

    jassert (index == numAmounts);

    setDividers (withRightEdgeDivider, std::move (brackets));
    build (std::move (table));
}
