/*
 * Builds the panel of one filter, with the filter's number as a template argument so that each
 * number gets its own parameter type. The constructor hands build the list of controls, and the
 * title colour comes from the derived class. The gain knob is the one control that comes and goes:
 * its visibility callback asks usesGain, which looks at the type selected in the combo box.
 */
#pragma once

#include "core/ChoiceLists.h"
#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"
#include "resources/EmbeddedImages.h"

// One filter: power, type, cutoff, resonance, and the gain of the types that use one.
template <int filterNumber>
class FilterComponent : public PanelComponent
{
public:
    FilterComponent (FilterParameters<filterNumber>& parametersToUse, juce::uint32 titleColour)
        : parameters (parametersToUse)
    {
        auto& p = parameters;
        const auto title = "Filter " + juce::String (filterNumber);

        // clang-format off
        build ({
            text   (titleLabel, title, { 0, 7, 296, 24 }).title().colour (titleColour),
            toggle (powerButton, *p.power, { EmbeddedImages::power_png, EmbeddedImages::power_pngSize }, powerTooltip, { 8, 10, 18, 18 }),
            combo  (typeComboBox, *p.type, { 12, 66, 104, 20 }),
            text   (typeLabel, "Type", { 8, 112, 112, 16 }),
            knob   (cutoffSlider, cutoffLabel, *p.cutoff, "Cutoff", { 120, 64, 56, 48 }).midPoint (632.455).labelAt ({ 116, 112, 64, 16 }),
            knob   (resonanceSlider, resonanceLabel, *p.resonance, "Resonance", { 176, 64, 56, 48 }),
            knob   (gainSlider, gainLabel, *p.gain, "Gain", { 232, 64, 56, 48 }).zeroBand().visibleWhen ([this] { return usesGain(); }),
        });
        // clang-format on
    }

private:
    // The types whose response has a gain; followed from the combo box, so from the host too.
    bool usesGain() const
    {
        // The index is cast straight to the enum, so the combo box must list the types in the
        // enum's order. With nothing selected JUCE gives -1, which is no place in that list.
        const auto type = static_cast<FilterType> (typeComboBox.getSelectedItemIndex());
        return type == FilterType::peak12 || type == FilterType::lowShelf12 || type == FilterType::highShelf12;
    }

    FilterParameters<filterNumber>& parameters;

    CustomLabel titleLabel, typeLabel, cutoffLabel, resonanceLabel, gainLabel;
    juce::DrawableButton powerButton { {}, juce::DrawableButton::ImageFitted };
    juce::ComboBox typeComboBox;
    CustomSlider cutoffSlider, resonanceSlider, gainSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterComponent)
};
