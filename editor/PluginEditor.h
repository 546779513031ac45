#pragma once

#include "editor/panels/DetectorComponent.h"
#include "editor/panels/EnvelopeComponent.h"
#include "editor/panels/EnvelopeDestinationsComponent.h"
#include "editor/panels/Filter1Component.h"
#include "editor/panels/Filter2Component.h"
#include "editor/panels/InformationComponent.h"
#include "editor/panels/InputComponent.h"
#include "editor/panels/LFOComponent.h"
#include "editor/panels/LFODestinationsComponent.h"
#include "editor/panels/OutputComponent.h"
#include "editor/panels/StepperComponent.h"
#include "editor/panels/StepperDestinationsComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

class QuillandromeAudioProcessor;

// The plug-in's fixed window: twelve panels in three bands of 136 pixels over two greys.
// Everything it shows, the panels pull from the processor; it keeps no state of its own.
class QuillandromeAudioProcessorEditor final : public juce::AudioProcessorEditor
{
public:
    static constexpr int width = 1224;
    static constexpr int height = 408;
    static constexpr int upperBandsHeight = 272;

    static constexpr juce::uint32 lowerBandColour = 0xff292929;
    static constexpr juce::uint32 upperBandsColour = 0xff272727;
    static constexpr int tooltipDelayMs = 700;

    explicit QuillandromeAudioProcessorEditor (QuillandromeAudioProcessor&);
    ~QuillandromeAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    QuillandromeAudioProcessor& pluginProcessor;

    // Construction order, and reversed, destruction order. The LFO panel comes before the
    // stepper panel, although it lies to its right.
    InputComponent inputComponent;
    Filter1Component filter1Component;
    Filter2Component filter2Component;
    OutputComponent outputComponent;
    InformationComponent informationComponent;
    DetectorComponent detectorComponent;
    EnvelopeComponent envelopeComponent;
    LFOComponent lfoComponent;
    StepperComponent stepperComponent;
    EnvelopeDestinationsComponent envelopeDestinationsComponent;
    StepperDestinationsComponent stepperDestinationsComponent;
    LFODestinationsComponent lfoDestinationsComponent;

    // Shows the tips of the panels' buttons inside the editor; destroyed before the panels.
    juce::TooltipWindow tooltipWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (QuillandromeAudioProcessorEditor)
};
