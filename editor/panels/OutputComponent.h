#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

// The output stage: pan, dry/wet mix and level.
class OutputComponent final : public PanelComponent
{
public:
    explicit OutputComponent (OutputParameters&);
    ~OutputComponent() override;

private:
    void paintDividers (juce::Graphics&) override;

    [[maybe_unused]] OutputParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OutputComponent)
};
