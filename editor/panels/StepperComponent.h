#pragma once

#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/NoteValueSliders.h"
#include "editor/PanelComponent.h"

#include <array>

class QuillandromeAudioProcessor;

// The stepper: its sixteen steps, frequency, glide and level, and the playing step.
class StepperComponent final : public PanelComponent
{
public:
    StepperComponent (QuillandromeAudioProcessor&, StepperParameters&);

    // Where step bar and indicator i stand: four groups of four, 8 pixels apart.
    static constexpr int stepX (int i) { return 124 + 12 * i + 8 * (i / 4); }

private:
    // A picture that lights while the engine plays its step; clicking it does nothing.
    struct StepIndicator final : juce::DrawableButton
    {
        StepIndicator() : juce::DrawableButton ({}, juce::DrawableButton::ImageFitted) {}
    };

    void setUpNumberOfSteps();
    void setUpStepBar (int step);
    void setUpStepIndicator (int step);

    // Lights the indicator of the step the engine plays; none while that is no step.
    void pullDisplay() override;

    bool isSynchronised() const;

    QuillandromeAudioProcessor& pluginProcessor;
    StepperParameters& parameters;

    CustomLabel titleLabel, frequencyLabel, syncedFrequencyLabel, glideLabel, stepsLabel, levelLabel, outputLabel;
    juce::DrawableButton powerButton { {}, juce::DrawableButton::ImageFitted };
    CustomSlider frequencySlider;
    StringToValueSlider syncedFrequencySlider;
    CustomSlider glideSlider;
    juce::Slider numberOfStepsSlider;
    std::array<juce::Slider, StepperParameters::numSteps> stepSliders;
    std::array<StepIndicator, StepperParameters::numSteps> stepIndicators;
    CustomSlider levelSlider;
    juce::DrawableButton syncButton { {}, juce::DrawableButton::ImageFitted };
    juce::DrawableButton resetButton { {}, juce::DrawableButton::ImageFitted };

    int litStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperComponent)
};
