#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

// The input stage: routing mode, balance between the filters and drive.
class InputComponent final : public PanelComponent
{
public:
    explicit InputComponent (InputParameters&);
    ~InputComponent() override;

private:
    [[maybe_unused]] InputParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InputComponent)
};
