#pragma once

#include "core/Parameters.h"
#include "editor/CustomSlider.h"
#include "editor/NoteValueSliders.h"
#include "editor/PanelComponent.h"

class QuillandromeAudioProcessor;

// The LFO: waveform, pulse width, frequency, fade-in, level and its live output, with the
// reset point and the amplitude type in a call-out box of their own.
class LFOComponent final : public PanelComponent
{
public:
    LFOComponent (QuillandromeAudioProcessor&, LFOParameters&);

    // The call-out box shows a member of the panel: it must close before the members go.
    ~LFOComponent() override;

    void buttonClicked (juce::Button*) override;

private:
    void setUpOptionsButton();
    void setUpOptions();
    void openOptions();

    bool isSynchronised() const;
    bool isRandom() const;

    QuillandromeAudioProcessor& pluginProcessor;
    LFOParameters& parameters;

    CustomLabel titleLabel, waveformLabel;
    CustomLabel pulsewidthLabel, frequencyLabel, syncedFrequencyLabel, fadeInLabel, syncedFadeInLabel, levelLabel;
    CustomLabel resetPointLabel, amplitudeLabel, outputLabel;
    juce::DrawableButton powerButton { {}, juce::DrawableButton::ImageFitted };
    juce::DrawableButton syncButton { {}, juce::DrawableButton::ImageFitted };
    juce::DrawableButton resetButton { {}, juce::DrawableButton::ImageFitted };
    juce::DrawableButton optionsButton { {}, juce::DrawableButton::ImageFitted };
    juce::ComboBox waveformComboBox;
    CustomSlider pulsewidthSlider, frequencySlider;
    StringToValueSlider syncedFrequencySlider;
    CustomSlider fadeInSlider;
    StringToValueSliderForFadeIn syncedFadeInSlider;
    CustomSlider levelSlider;

    // The call-out box's content; each opening views it in a new viewport.
    juce::Component optionsComponent;
    juce::Slider resetPointSlider { juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox };
    juce::ComboBox amplitudeComboBox;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LFOComponent)
};
