/*
 * Builds the output panel from three knobs.
 */
#include "editor/panels/OutputComponent.h"

// The mid-point puts 0.0 halfway along the level knob's travel, even if its range reaches further
// on one side of zero.
OutputComponent::OutputComponent (OutputParameters& parametersToUse)
    : parameters (parametersToUse)
{
    auto& p = parameters;

    // clang-format off
    build ({
        text (titleLabel, "Output", { 0, 7, 184, 24 }).title(),
        knob (panSlider, panLabel, *p.pan, "Pan", { 8, 64, 56, 48 }).zeroBand(),
        knob (mixSlider, mixLabel, *p.mix, "Mix", { 64, 64, 56, 48 }),
        knob (levelSlider, levelLabel, *p.level, "Level", { 120, 64, 56, 48 }).midPoint (0.0).zeroBand(),
    });
    // clang-format on
}
