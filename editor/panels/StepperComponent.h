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

    // A number box: a click opens its text editor to type a value; a double-click returns it to
    // its default. The first click of a double-click has already opened the editor over the
    // box, so the second lands in the editor, not on the slider: the box watches for it there.
    class NumberBox final : public juce::Slider
    {
    public:
        NumberBox();
        ~NumberBox() override;

    private:
        struct EditorDoubleClicks final : juce::MouseListener
        {
            explicit EditorDoubleClicks (NumberBox& boxToUse) : box (boxToUse) {}
            void mouseDoubleClick (const juce::MouseEvent&) override;

            NumberBox& box;
        };

        EditorDoubleClicks editorDoubleClicks { *this };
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
    NumberBox numberOfStepsSlider;
    std::array<juce::Slider, StepperParameters::numSteps> stepSliders;
    std::array<StepIndicator, StepperParameters::numSteps> stepIndicators;
    CustomSlider levelSlider;
    juce::DrawableButton syncButton { {}, juce::DrawableButton::ImageFitted };
    juce::DrawableButton resetButton { {}, juce::DrawableButton::ImageFitted };

    int litStep = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepperComponent)
};
