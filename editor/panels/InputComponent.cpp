#include "editor/panels/InputComponent.h"

InputComponent::InputComponent (InputParameters& parametersToUse)
    : parameters (parametersToUse)
{
    auto& p = parameters;

    // clang-format off
    build ({
        text  (titleLabel, "Input", { 0, 7, 240, 24 }).title(),
        combo (modeComboBox, *p.mode, { 12, 66, 104, 20 }),
        text  (modeLabel, "Mode", { 8, 112, 112, 16 }),
        knob  (balanceSlider, balanceLabel, *p.balance, "Balance", { 120, 64, 56, 48 }),
        knob  (driveSlider, driveLabel, *p.drive, "Drive", { 176, 64, 56, 48 }),
    });
    // clang-format on
}

// The panel spans the upper two bands. Its second line, the separator between them, shows
// through the panels above it, which draw no background.
void InputComponent::resized()
{
    setDividers (false, { { 239, 34, 1, 68 }, { getWidth() / 4, 136, getWidth() / 2, 1 } });
    PanelComponent::resized();
}
