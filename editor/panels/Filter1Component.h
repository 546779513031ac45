#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

// Filter 1: power, type, cutoff, resonance and gain.
class Filter1Component final : public PanelComponent
{
public:
    explicit Filter1Component (Filter1Parameters&);
    ~Filter1Component() override;

private:
    void paintDividers (juce::Graphics&) override;

    [[maybe_unused]] Filter1Parameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter1Component)
};
