#pragma once

#include "core/Parameters.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The transient detector's threshold.
class DetectorComponent final : public PanelComponent
{
public:
    DetectorComponent (QuillandromeAudioProcessor&, DetectorParameters&);
    ~DetectorComponent() override;

private:
    void paintDividers (juce::Graphics&) override;

    [[maybe_unused]] QuillandromeAudioProcessor& pluginProcessor;
    [[maybe_unused]] DetectorParameters& parameters;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DetectorComponent)
};
