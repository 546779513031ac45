/*
 * Declares the output panel, which owns its labels and sliders and refers to a parameter group
 * that must outlive it.
 */
#pragma once

#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"

// The output stage: pan, dry/wet mix and level.
class OutputComponent final : public PanelComponent
{
public:
    explicit OutputComponent (OutputParameters&);

private:
    OutputParameters& parameters;

    CustomLabel titleLabel, panLabel, mixLabel, levelLabel;
    CustomSlider panSlider, mixSlider, levelSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputComponent)
};
