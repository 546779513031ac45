#pragma once

#include "editor/CustomComboBoxUI.h"
#include "editor/CustomLabel.h"
#include "editor/CustomSliderUI.h"
#include "editor/OwnedWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

// How often a panel copies the parameters back into its controls.
inline constexpr int panelRefreshIntervalMs = 20;

// The pattern of every panel of the editor, written once. A panel lists its controls through
// the set-ups below; from then on this class writes a parameter the moment its control moves
// (push), copies every parameter back into its control every 20 ms (pull), shows a knob's
// value in its label while the pointer rests on either, and takes values typed into labels.
class PanelComponent : public juce::Component,
                       public juce::Slider::Listener,
                       public juce::ComboBox::Listener,
                       public juce::Button::Listener,
                       public juce::Label::Listener,
                       public juce::Timer
{
public:
    ~PanelComponent() override;

    // Draws the panel's dividers, then resets the look-and-feel defaults that every label
    // and drawable button of the editor draws with.
    void paint (juce::Graphics&) override;

    void sliderValueChanged (juce::Slider*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override;
    void timerCallback() override;

    // Windows of their own that the panel opens; they close when the panel is destroyed.
    void showMessageBox (const juce::MessageBoxOptions&);
    juce::CallOutBox& launchCallOutBox (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area);

    static constexpr juce::uint32 dividerColour = 0x10f9f9f9;
    static constexpr juce::uint32 labelTextColour = 0xff9f9f9f;
    static constexpr juce::uint32 drawableButtonOnColour = 0x01004012;

    static constexpr float titleFontHeight = 18.0f;
    static constexpr float smallFontHeight = 10.5f;

    // A value label shows -0.0049 to 0.0049 of a bipolar value as zero, never as "-0.00".
    enum class ValueDisplay
    {
        plain,
        zeroDisplayBand
    };

    // One knob of a panel's table: its parameter, its value label (set up before it), the
    // unit after its value text, the value a double-click or an Alt-click returns it to, and
    // the value at the middle of its travel where it is skewed.
    struct KnobRow
    {
        template <typename Knob>
        KnobRow (Knob& knobToUse,
                 juce::AudioParameterFloat& parameterToUse,
                 CustomLabel& valueLabelToUse,
                 juce::String unitToUse,
                 double returnValueToUse,
                 std::optional<double> skewMidPointToUse = std::nullopt,
                 ValueDisplay displayToUse = ValueDisplay::plain)
            : knob (knobToUse),
              knobMouseOver (knobToUse.mouseOver),
              parameter (parameterToUse),
              valueLabel (valueLabelToUse),
              unit (std::move (unitToUse)),
              returnValue (returnValueToUse),
              skewMidPoint (skewMidPointToUse),
              display (displayToUse)
        {
        }

        juce::Slider& knob;
        const bool& knobMouseOver;
        juce::AudioParameterFloat& parameter;
        CustomLabel& valueLabel;
        juce::String unit;
        double returnValue;
        std::optional<double> skewMidPoint;
        ValueDisplay display;
    };

protected:
    PanelComponent();

    // The value label's hover text: the value with two decimals and its unit.
    static juce::String valueText (float value, const juce::String& unit, ValueDisplay);

    // The number a value label takes from typed text: its leading number, or 0 when there is
    // none or when it is not finite.
    static double typedValue (const juce::String& text);

    // Labels; each is added to the panel as it is set up.
    void setUpTitle (CustomLabel&, const juce::String& text);
    void setUpCaption (CustomLabel&, const juce::String& text);
    void setUpValueLabel (CustomLabel&, const juce::String& nameText);

    // Controls, each bound to its parameter and added to the panel.
    void setUpKnobs (std::initializer_list<KnobRow>);
    void setUpComboBox (juce::ComboBox&, juce::AudioParameterChoice&);
    void setUpToggleButton (juce::DrawableButton&,
                            juce::AudioParameterBool&,
                            const char* imageData,
                            int imageSize,
                            const juce::String& tooltip);

    // Push and pull for a control that a panel sets up its own way.
    void bind (juce::Slider&, juce::AudioParameterFloat&);
    void bind (juce::Slider&, juce::AudioParameterInt&);
    void bind (juce::ComboBox&, juce::AudioParameterChoice&);
    void bind (juce::Button&, juce::AudioParameterBool&);

    // The last step of construction and the first of destruction.
    void startPulling();
    void stopPulling();

    // The steps of a tick, for a panel that orders them its own way.
    void pullControls();
    void applyHoverRule();

    // Visibility and live readouts particular to a panel, between the two steps above.
    virtual void pullDisplay() {}

    virtual void paintDividers (juce::Graphics&) {}
    static void fillDivider (juce::Graphics&, juce::Rectangle<int>);
    juce::Rectangle<int> rightEdgeDivider() const;

    CustomSliderUI& getSliderUI();
    CustomComboBoxUI& getComboBoxUI();

private:
    struct Binding
    {
        const void* control;
        const juce::AudioProcessorParameter& parameter;
        std::function<void()> push;
        std::function<void()> pull;

        // The parameter's value when the control and it last agreed, at a pull or a push. A pull
        // moves the control only when the parameter has changed since, so it never undoes an
        // edit whose listener call is still on its way; the first tick moves every control.
        std::optional<float> pulledValue {};
    };

    struct ValueLabel
    {
        CustomLabel& label;
        juce::String nameText;
        juce::Slider* knob = nullptr;
        const bool* knobMouseOver = nullptr;
        const juce::AudioParameterFloat* parameter = nullptr;
        juce::String unit;
        ValueDisplay display = ValueDisplay::plain;
    };

    void addBinding (const void* control, const juce::AudioProcessorParameter&, std::function<void()> push, std::function<void()> pull);
    void push (const void* control);
    ValueLabel* findValueLabel (const juce::Label*);
    static void resetSharedLookAndFeel (juce::Component&);

    // Declared ahead of every control of the panel, so they outlive them.
    std::unique_ptr<CustomSliderUI> sliderUI;
    std::unique_ptr<CustomComboBoxUI> comboBoxUI;

    std::vector<Binding> bindings;
    std::vector<ValueLabel> valueLabels;
    OwnedWindows windows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelComponent)
};
