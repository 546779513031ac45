#pragma once

#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"

#include <array>
#include <optional>

// How far one modulation source moves each of its seven destinations: a row of amount knobs
// from 0 to 100 %, grouped under the names of the sections they move, each section of two or
// more knobs joined by a bracket.
class DestinationsComponent : public PanelComponent
{
public:
    static constexpr int numAmounts = 7;

    struct Amount
    {
        juce::AudioParameterFloat* parameter;
        const char* name;
    };

    struct Section
    {
        const char* name;
        std::optional<juce::uint32> colour;
        std::vector<Amount> amounts;
    };

protected:
    DestinationsComponent (const juce::String& title, const std::vector<Section>&, bool withRightEdgeDivider);

private:
    CustomLabel titleLabel;
    juce::OwnedArray<CustomLabel> sectionLabels; // one per section, made with the panel
    std::array<CustomLabel, numAmounts> valueLabels;
    std::array<CustomSlider, numAmounts> amountSliders;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DestinationsComponent)
};
