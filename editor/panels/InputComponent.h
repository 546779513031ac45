#pragma once

#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/PanelComponent.h"

// The input stage: routing mode, balance between the filters and drive.
class InputComponent final : public PanelComponent
{
public:
    explicit InputComponent (InputParameters&);

    void resized() override;

private:
    InputParameters& parameters;

    CustomLabel titleLabel, modeLabel, balanceLabel, driveLabel;
    juce::ComboBox modeComboBox;
    CustomSlider balanceSlider, driveSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputComponent)
};
