#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

// Filter 2: power, type, cutoff, resonance and gain.
class Filter2Component final : public PanelComponent
{
public:
    explicit Filter2Component (Filter2Parameters&);
    ~Filter2Component() override;

private:
    void paintDividers (juce::Graphics&) override;

    [[maybe_unused]] Filter2Parameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter2Component)
};
