#pragma once

#include "editor/CustomComboBoxUI.h"
#include "editor/CustomLabel.h"
#include "editor/CustomSliderUI.h"
#include "editor/NoteValueSliders.h"
#include "editor/OwnedWindows.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// How often a panel copies the parameters back into its controls.
inline constexpr int panelRefreshIntervalMs = 20;

// The pattern of every panel of the editor, written once. A panel declares its controls as
// one table of rows; from then on this class adds and places them, writes a parameter the
// moment its control moves (push), copies every parameter back into its control every 20 ms
// (pull), shows a knob's value in its label while the pointer rests on either, and takes
// values typed into labels.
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

    // Places every row at its fixed bounds, then applies the visibility rules.
    void resized() override;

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
    static constexpr juce::uint32 filter1Colour = 0xffcf3883;
    static constexpr juce::uint32 filter2Colour = 0xff00c3e3;

    // The knobs' own colours; an alpha of 1 of 255 draws all but nothing.
    static constexpr juce::uint32 knobThumbColour = 0x01001300;
    static constexpr juce::uint32 knobValueArcColour = 0xff9f9f9f;
    static constexpr juce::uint32 knobBackgroundArcColour = 0x109f9f9f;

    static constexpr float titleFontHeight = 18.0f;
    static constexpr float smallFontHeight = 10.5f;

    static constexpr const char* powerTooltip = "When on, DSP is performed.";

    // An embedded image: its bytes and their count.
    struct Image
    {
        const char* data;
        int size;
    };

    // One control of a panel's table, with the label that belongs to it. Made by the
    // functions below and refined by the chained settings that follow them.
    class Row
    {
    public:
        // Text rows: a title instead of a caption, and a text colour of its own.
        Row& title();
        Row& colour (juce::uint32 argb);

        // Knob rows. Where the label is not the knob's width directly under it.
        Row& labelAt (juce::Rectangle<int> bounds);
        // The value at the middle of the knob's travel; the parameter's own skew is not copied.
        Row& midPoint (double value);
        // The double-click and Alt-click value, where it is not the factory default.
        Row& returnValue (double value);
        // A bipolar value: -0.0049 to 0.0049 shows as zero, never as "-0.00".
        Row& zeroBand();
        // A vertical linear slider instead of a rotary knob.
        Row& vertical();
        // Hover text and typed text of a knob that reads its value otherwise than as a number
        // with a unit; a typed text without a value (nullopt) changes nothing.
        Row& valueText (std::function<juce::String (float)> toText);
        Row& typedValue (std::function<std::optional<double> (const juce::String&)> fromText);

        // A name text that follows the panel's state, read at set-up and at every tick.
        Row& nameText (std::function<juce::String()> name);

        // Any row: shown only while the rule holds, checked at every layout and every tick.
        Row& visibleWhen (std::function<bool()> rule);

    private:
        friend class PanelComponent;

        enum class Kind
        {
            text,
            readout,
            toggle,
            combo,
            knob,
            custom
        };

        Row (Kind, juce::Component*, CustomLabel*, juce::Rectangle<int>);

        Kind kind;
        juce::Component* control;
        CustomLabel* label;
        juce::Rectangle<int> bounds;
        std::optional<juce::Rectangle<int>> labelBounds;

        juce::String text;
        bool isTitle = false;
        std::optional<juce::uint32> textColour;

        juce::AudioParameterBool* boolParameter = nullptr;
        juce::AudioParameterChoice* choiceParameter = nullptr;
        juce::AudioParameterFloat* floatParameter = nullptr;
        Image image {};

        const bool* knobMouseOver = nullptr;
        juce::String unit;
        std::optional<double> skewMidPoint;
        std::optional<double> doubleClickValue;
        bool zeroDisplayBand = false;
        bool isVertical = false;
        std::function<juce::String (float)> toText;
        std::function<std::optional<double> (const juce::String&)> fromText;
        std::function<juce::String()> name;
        std::function<void()> setUp;

        std::function<float()> displayValue;
        std::function<bool()> visibility;
    };

    // A title or caption label.
    static Row text (CustomLabel&, const juce::String& text, juce::Rectangle<int> bounds);
    // A label that shows a display value of the processor with two decimals; it ignores the pointer.
    static Row readout (CustomLabel&, std::function<float()> value, juce::Rectangle<int> bounds);
    // A power, synchronise or reset switch drawn as its image under a dim or a bright veil.
    static Row toggle (juce::DrawableButton&, juce::AudioParameterBool&, Image, const juce::String& tooltip, juce::Rectangle<int> bounds);
    // A choice, listing the parameter's texts.
    static Row combo (juce::ComboBox&, juce::AudioParameterChoice&, juce::Rectangle<int> bounds);

    // A knob with its value label, 16 pixels high under it unless placed otherwise. Its unit
    // and its return value come from the parameter table.
    template <typename Knob>
    static Row knob (Knob& slider, CustomLabel& valueLabel, juce::AudioParameterFloat& parameter, const juce::String& nameText, juce::Rectangle<int> bounds)
    {
        Row row { Row::Kind::knob, &slider, &valueLabel, bounds };
        row.floatParameter = &parameter;
        row.text = nameText;
        row.knobMouseOver = &slider.mouseOver;
        return row;
    }

    // The synchronised knob of a rate or a time: its label shows the note value the engine plays
    // and takes a typed note text (the whole text, exactly); other typed text changes nothing.
    static Row rateKnob (StringToValueSlider&, CustomLabel& valueLabel, juce::AudioParameterFloat&, const juce::String& nameText, juce::Rectangle<int> bounds);
    static Row timeKnob (StringToValueSliderForFadeIn&, CustomLabel& valueLabel, juce::AudioParameterFloat&, const juce::String& nameText, juce::Rectangle<int> bounds);

    // A control that the panel sets up its own way (binding it with bind()), at its place in
    // the stacking order and at these bounds.
    static Row custom (juce::Component&, juce::Rectangle<int> bounds, std::function<void()> setUp);

protected:
    PanelComponent();

    // Sets every row up in the order the editor stacks its children (the labels first, then
    // the other controls, each group in row order) and starts the pull. The last step of a
    // panel's construction.
    void build (std::vector<Row> rows);

    // What paint draws in the divider colour: the right edge's divider (unless the panel has
    // none), then the panel's own lines.
    void setDividers (bool rightEdgeDivider, std::vector<juce::Rectangle<int>> lines = {});
    juce::Rectangle<int> rightEdgeDivider() const;

    // A value label's hover text: the value with two decimals and its unit.
    static juce::String valueText (float value, const juce::String& unit, bool zeroDisplayBand);

    // The number a value label takes from typed text: its leading number, or 0 when there is
    // none or when it is not finite.
    static double typedValue (const juce::String& text);

    // Push and pull for a control that a panel sets up its own way.
    void bind (juce::Slider&, juce::AudioParameterFloat&);
    void bind (juce::Slider&, juce::AudioParameterInt&);
    void bind (juce::ComboBox&, juce::AudioParameterChoice&);
    void bind (juce::Button&, juce::AudioParameterBool&);

    // The parameter's factory default, where a panel sets up a control its own way.
    static double factoryDefaultOf (const juce::RangedAudioParameter&);

    // The thumb and arc colours of a rotary knob.
    static void setKnobColours (juce::Slider&);

    // The combo-box set-up of every panel, for a box that the panel adds somewhere else.
    void prepareComboBox (juce::ComboBox&, juce::AudioParameterChoice&);

    // An embedded image under the dim veil of a switch that is off, or the bright one of a switch that is on.
    static std::unique_ptr<juce::DrawableImage> veiledImage (Image, bool bright);

    // Particular to a panel, after the visibility rules and the readouts of a tick.
    virtual void pullDisplay() {}

    // The first step of a panel's destruction, where the panel owns windows with content of its own.
    void stopPulling();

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

    void setUpLabel (const Row&);
    void setUpControl (Row&);
    void setUpKnob (Row&);
    void setUpComboBox (juce::ComboBox&, juce::AudioParameterChoice&);
    void setUpToggleButton (juce::DrawableButton&, juce::AudioParameterBool&, Image, const juce::String& tooltip);

    void addBinding (const void* control, const juce::AudioProcessorParameter&, std::function<void()> push, std::function<void()> pull);
    void push (const void* control);

    void pullControls();
    void applyVisibility();
    void pullReadouts();
    void applyHoverRule();

    const Row* findValueLabelRow (const juce::Label*) const;
    juce::String hoverText (const Row&) const;
    static juce::String nameOf (const Row&);
    static void resetSharedLookAndFeel (juce::Component&);

    // Declared ahead of every control of the panel, so they outlive them.
    std::unique_ptr<CustomSliderUI> sliderUI;
    std::unique_ptr<CustomComboBoxUI> comboBoxUI;

    std::vector<Row> rows;
    std::vector<Binding> bindings;
    bool hasRightEdgeDivider = true;
    std::vector<juce::Rectangle<int>> dividerLines;
    OwnedWindows windows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PanelComponent)
};
