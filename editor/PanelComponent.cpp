/*
 * Turns a list of Row descriptions into a panel of labels, knobs, combo boxes and toggle buttons
 * tied to audio parameters. Rows come from factory functions, refined by chained modifiers, and go
 * to build(), which sets up the controls, places them and starts the timer. User changes then run
 * through the listener callbacks into push(), while each timer tick pulls parameter changes back
 * and refreshes visibility, readouts and hover texts. The bindings hold references, so controls
 * and parameters must exist for as long as the timer runs.
 */
#include "editor/PanelComponent.h"

#include "core/ParameterTable.h"
#include "engine/NoteValues.h"

#include <cmath>

namespace
{
// The combo boxes' own colours; an alpha of 1 of 255 draws all but nothing.
constexpr juce::uint32 comboBoxBackgroundColour = 0x01000b00;
// The same value as CustomComboBoxUI::menuTextColour, so a box and its menu show one grey; change
// the two together.
constexpr juce::uint32 comboBoxTextColour = 0xff9f9f9f;

// One step per second decimal, the precision valueText() shows.
constexpr double knobInterval = 0.01;
constexpr int knobTextBoxWidth = 56;
constexpr int knobTextBoxHeight = 16;
constexpr int valueLabelHeight = 16;

// The veils over a toggle button's black glyph: dim while off, bright while on.
constexpr float toggleOffVeil = 0.4f;
constexpr float toggleOnVeil = 0.8f;

// In a release build an unknown ID yields the table's first row, so the reference is valid, but
// the unit and default are then those of that row.
const ParameterInfo& infoOf (const juce::RangedAudioParameter& parameter)
{
    const auto* info = findParameterInfo (parameter.paramID.toRawUTF8());
    jassert (info != nullptr); // every parameter a panel shows is a row of the table
    return info != nullptr ? *info : parameterTable.front();
}
} // namespace

//==============================================================================
PanelComponent::Row::Row (Kind kindToUse, juce::Component* controlToUse, CustomLabel* labelToUse, juce::Rectangle<int> boundsToUse)
    : kind (kindToUse), control (controlToUse), label (labelToUse), bounds (boundsToUse)
{
}

// This and the following modifiers each set a field and return the same Row, so that they can be
// chained on a factory's result.
PanelComponent::Row& PanelComponent::Row::title()
{
    isTitle = true;
    return *this;
}

// Without this call the label keeps the shared colour set by resetSharedLookAndFeel().
PanelComponent::Row& PanelComponent::Row::colour (juce::uint32 argb)
{
    textColour = argb;
    return *this;
}

// Replaces the default place under the control. It counts only for rows with a control; a label
// alone takes the row's bounds.
PanelComponent::Row& PanelComponent::Row::labelAt (juce::Rectangle<int> area)
{
    labelBounds = area;
    return *this;
}

// The value at the middle of the knob's travel, which must lie strictly inside the range. With 0
// to 100 and a mid-point of 10, the lower half of the travel covers 0 to 10.
PanelComponent::Row& PanelComponent::Row::midPoint (double value)
{
    skewMidPoint = value;
    return *this;
}

// Takes precedence over the table's factory default on double-click and Alt-click.
PanelComponent::Row& PanelComponent::Row::returnValue (double value)
{
    doubleClickValue = value;
    return *this;
}

PanelComponent::Row& PanelComponent::Row::zeroBand()
{
    zeroDisplayBand = true;
    return *this;
}

PanelComponent::Row& PanelComponent::Row::vertical()
{
    isVertical = true;
    return *this;
}

PanelComponent::Row& PanelComponent::Row::valueText (std::function<juce::String (float)> toTextToUse)
{
    toText = std::move (toTextToUse);
    return *this;
}

// The function may return nullopt to refuse a text; the knob then stays where it is.
PanelComponent::Row& PanelComponent::Row::typedValue (std::function<std::optional<double> (const juce::String&)> fromTextToUse)
{
    fromText = std::move (fromTextToUse);
    return *this;
}

// For a knob the function is called again on every tick that shows the name, so the name may
// change while the panel is open. A text row asks for it once, in setUpLabel().
PanelComponent::Row& PanelComponent::Row::nameText (std::function<juce::String()> nameToUse)
{
    name = std::move (nameToUse);
    return *this;
}

// The rule is asked twice in each pass of applyVisibility(), on every tick and resize, so it
// should be quick, free of side effects and steady within a pass.
PanelComponent::Row& PanelComponent::Row::visibleWhen (std::function<bool()> rule)
{
    visibility = std::move (rule);
    return *this;
}

PanelComponent::Row PanelComponent::text (CustomLabel& label, const juce::String& textToShow, juce::Rectangle<int> bounds)
{
    Row row { Row::Kind::text, nullptr, &label, bounds };
    row.text = textToShow;
    return row;
}

// The function is called during build() and then on every tick, so whatever it captures must live
// as long as the panel pulls.
PanelComponent::Row PanelComponent::readout (CustomLabel& label, std::function<float()> value, juce::Rectangle<int> bounds)
{
    Row row { Row::Kind::readout, nullptr, &label, bounds };
    row.displayValue = std::move (value);
    return row;
}

PanelComponent::Row PanelComponent::toggle (juce::DrawableButton& button,
                                            juce::AudioParameterBool& parameter,
                                            Image image,
                                            const juce::String& tooltip,
                                            juce::Rectangle<int> bounds)
{
    // A toggle has no label, so the text field carries its tooltip instead of a name.
    Row row { Row::Kind::toggle, &button, nullptr, bounds };
    row.boolParameter = &parameter;
    row.image = image;
    row.text = tooltip;
    return row;
}

PanelComponent::Row PanelComponent::rateKnob (StringToValueSlider& slider,
                                              CustomLabel& valueLabel,
                                              juce::AudioParameterFloat& parameter,
                                              const juce::String& nameText,
                                              juce::Rectangle<int> bounds)
{
    // The modifiers return a reference to the temporary Row from knob(); returning by value copies
    // it before the temporary ends.
    return knob (slider, valueLabel, parameter, nameText, bounds)
        .valueText ([] (float value) { return rateToNoteText (value); })
        .typedValue ([] (const juce::String& typed) { return rateValueOfNoteText (typed); });
}

// The knob's lowest step above Off, 0.01, is stored as the float just below the first time
// edge, in no bin. The label names it as the knob does, the shortest note value, and so any
// other value a host may set between Off and that edge.
PanelComponent::Row PanelComponent::timeKnob (StringToValueSliderForFadeIn& slider,
                                              CustomLabel& valueLabel,
                                              juce::AudioParameterFloat& parameter,
                                              const juce::String& nameText,
                                              juce::Rectangle<int> bounds)
{
    return knob (slider, valueLabel, parameter, nameText, bounds)
        .valueText ([] (float value) {
            // Exactly 0 fails the first test and so still reads "Off".
            return value > 0.0f && (double) value < timeBinEdges.front() ? timeToNoteText (timeBinEdges.front()) : timeToNoteText (value);
        })
        .typedValue ([] (const juce::String& typed) { return timeValueOfNoteText (typed); });
}

PanelComponent::Row PanelComponent::custom (juce::Component& component, juce::Rectangle<int> bounds, std::function<void()> setUp)
{
    // The function must not be empty: setUpControl() calls it without a check, just before it adds
    // the component to the panel.
    Row row { Row::Kind::custom, &component, nullptr, bounds };
    row.setUp = std::move (setUp);
    return row;
}

PanelComponent::Row PanelComponent::combo (juce::ComboBox& box, juce::AudioParameterChoice& parameter, juce::Rectangle<int> bounds)
{
    Row row { Row::Kind::combo, &box, nullptr, bounds };
    row.choiceParameter = &parameter;
    return row;
}

//==============================================================================
PanelComponent::PanelComponent() = default;

// The controls are members of the panels and are gone by now; no tick can fall in between,
// as ticks and destruction both run on the message thread.
PanelComponent::~PanelComponent()
{
    stopPulling();
}

void PanelComponent::build (std::vector<Row> rowsToUse)
{
    // The rows are stored first, as every later step reads them from the member. Call this once,
    // since bindings are appended to those already there. Labels are added before controls, so
    // where the two overlap the control lies in front and gets the mouse.
    rows = std::move (rowsToUse);

    for (auto& row : rows)
        if (row.label != nullptr)
            setUpLabel (row);

    for (auto& row : rows)
        if (row.control != nullptr)
            setUpControl (row);

    // Placing and hiding come before the timer starts, so the first tick finds a finished panel.
    resized();
    startTimer (panelRefreshIntervalMs);
}

void PanelComponent::setUpLabel (const Row& row)
{
    auto& label = *row.label;
    // Only a knob's label can be edited and is listened to; texts and readouts are display only.
    const auto isValueLabel = row.kind == Row::Kind::knob;

    label.setText (row.kind == Row::Kind::readout ? juce::String (row.displayValue(), 2) : nameOf (row), juce::dontSendNotification);
    label.setFont (juce::FontOptions (row.isTitle ? titleFontHeight : smallFontHeight));

    if (row.textColour.has_value())
        label.setColour (juce::Label::textColourId, juce::Colour (*row.textColour));

    if (isValueLabel)
    {
        // A single click opens the editor, a double click has no role of its own, and losing focus
        // keeps the typed text instead of dropping it.
        label.setEditable (true, false, false);
        label.addListener (this);
    }

    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label, -1);
}

void PanelComponent::setUpControl (Row& row)
{
    switch (row.kind)
    {
        // The casts rely on the row's kind: toggle() and combo() set it together with a control of
        // the matching type and its parameter.
        case Row::Kind::toggle:
            setUpToggleButton (static_cast<juce::DrawableButton&> (*row.control), *row.boolParameter, row.image, row.text);
            break;

        case Row::Kind::combo:
            setUpComboBox (static_cast<juce::ComboBox&> (*row.control), *row.choiceParameter);
            break;

        case Row::Kind::knob:
            setUpKnob (row);
            break;

        case Row::Kind::custom:
            row.setUp();
            addAndMakeVisible (*row.control, -1);
            break;

        // Their labels are already complete from setUpLabel(). With no default case, a compiler
        // can warn when a new kind is not handled here.
        case Row::Kind::text:
        case Row::Kind::readout:
            break;
    }
}

void PanelComponent::setUpKnob (Row& row)
{
    auto& knob = static_cast<juce::Slider&> (*row.control);
    auto& parameter = *row.floatParameter;
    const auto& info = infoOf (parameter);

    // The leading space is part of the stored unit, so valueText() can simply append it: 5 with
    // "Hz" reads "5.00 Hz". Without a unit nothing is appended.
    row.unit = info.unit.empty() ? juce::String() : " " + juce::String (info.unit.data(), info.unit.size());

    knob.setLookAndFeel (&getSliderUI());
    knob.setSliderStyle (row.isVertical ? juce::Slider::LinearVertical : juce::Slider::RotaryHorizontalVerticalDrag);
    // The range comes before the value, which the slider would otherwise clamp to its old range,
    // and before the skew, which is worked out from the range. The value is set silently, so
    // opening a panel changes no parameter.
    knob.setRange (parameter.range.start, parameter.range.end, knobInterval);
    knob.setValue (parameter.get(), juce::dontSendNotification);

    if (row.skewMidPoint.has_value())
        knob.setSkewFactorFromMidPoint (*row.skewMidPoint);

    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, knobTextBoxWidth, knobTextBoxHeight);
    // The row's own return value wins over the table's default. Alt-click does the same as a
    // double click.
    knob.setDoubleClickReturnValue (true, row.doubleClickValue.value_or (info.factoryDefault), juce::ModifierKeys::altModifier);
    // Linear sliders read other colour IDs than rotary ones, so the same three colours are
    // assigned to track and background here.
    if (row.isVertical)
    {
        knob.setColour (juce::Slider::thumbColourId, juce::Colour (knobThumbColour));
        knob.setColour (juce::Slider::backgroundColourId, juce::Colour (knobBackgroundArcColour));
        knob.setColour (juce::Slider::trackColourId, juce::Colour (knobValueArcColour));
    }
    else
    {
        setKnobColours (knob);
    }

    knob.addListener (this);
    addAndMakeVisible (knob, -1);

    bind (knob, parameter);
}

void PanelComponent::setKnobColours (juce::Slider& knob)
{
    knob.setColour (juce::Slider::thumbColourId, juce::Colour (knobThumbColour));
    knob.setColour (juce::Slider::rotarySliderFillColourId, juce::Colour (knobValueArcColour));
    knob.setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (knobBackgroundArcColour));
}

void PanelComponent::setUpComboBox (juce::ComboBox& box, juce::AudioParameterChoice& parameter)
{
    prepareComboBox (box, parameter);
    addAndMakeVisible (box, -1);
}

// Does everything but add the box to the panel, so that a caller can place the box inside another
// component.
void PanelComponent::prepareComboBox (juce::ComboBox& box, juce::AudioParameterChoice& parameter)
{
    box.setLookAndFeel (&getComboBoxUI());
    // IDs start at 1 because JUCE keeps 0 for "nothing selected". The code works with zero-based
    // indices, which match the parameter's: index 2 has ID 3. The items must exist before one is
    // selected.
    box.addItemList (parameter.getAllValueStrings(), 1);
    box.setSelectedItemIndex (parameter.getIndex(), juce::dontSendNotification);
    box.setJustificationType (juce::Justification::centred);
    box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (comboBoxBackgroundColour));
    box.setColour (juce::ComboBox::textColourId, juce::Colour (comboBoxTextColour));
    box.setColour (juce::ComboBox::arrowColourId, juce::Colour (comboBoxTextColour));
    box.addListener (this);

    bind (box, parameter);
}

void PanelComponent::setUpToggleButton (juce::DrawableButton& button,
                                        juce::AudioParameterBool& parameter,
                                        Image imageToShow,
                                        const juce::String& tooltip)
{
    const auto off = veiledImage (imageToShow, false);
    const auto on = veiledImage (imageToShow, true);

    // The button keeps copies of the drawables, so both may go at the end of this method. The null
    // states fall back on the images given.
    button.setImages (off.get(), nullptr, nullptr, nullptr, on.get());
    // The button flips its state before it calls buttonClicked(), so push() reads the new one.
    button.setClickingTogglesState (true);
    button.setTooltip (tooltip);
    button.addListener (this);
    addAndMakeVisible (button, -1);

    bind (button, parameter);
}

// In the units the knob shows, not the 0 to 1 form that getValue() returns.
double PanelComponent::factoryDefaultOf (const juce::RangedAudioParameter& parameter)
{
    return infoOf (parameter).factoryDefault;
}

// The picture is decoded once and shared through JUCE's image cache.
std::unique_ptr<juce::DrawableImage> PanelComponent::veiledImage (Image imageToShow, bool bright)
{
    auto drawable = std::make_unique<juce::DrawableImage>();
    drawable->setImage (juce::ImageCache::getFromMemory (imageToShow.data, imageToShow.size));
    // White at this opacity turns a black pixel into grey: about 102 of 255 while off and 204
    // while on.
    drawable->setOverlayColour (juce::Colours::white.withAlpha (bright ? toggleOnVeil : toggleOffVeil));
    return drawable;
}

//==============================================================================
void PanelComponent::resized()
{
    for (const auto& row : rows)
    {
        if (row.control != nullptr)
            row.control->setBounds (row.bounds);

        if (row.label != nullptr)
        {
            // A knob at y 10 and 40 high puts its label at y 50, with the knob's x and width.
            const auto underTheKnob = row.bounds.withY (row.bounds.getBottom()).withHeight (valueLabelHeight);
            row.label->setBounds (row.control != nullptr ? row.labelBounds.value_or (underTheKnob) : row.bounds);
        }
    }

    // Visibility is settled here as well, so build() does not leave hidden controls showing until
    // the first tick.
    applyVisibility();
}

//==============================================================================
void PanelComponent::addBinding (const void* control,
                                 const juce::AudioProcessorParameter& parameter,
                                 std::function<void()> pushToParameter,
                                 std::function<void()> pullFromParameter)
{
    // The control's address serves only as a key that push() compares; the two functions do the
    // actual work.
    bindings.push_back ({ control, parameter, std::move (pushToParameter), std::move (pullFromParameter) });
}

void PanelComponent::bind (juce::Slider& slider, juce::AudioParameterFloat& parameter)
{
    // The lambdas refer to the slider and parameter themselves, not to copies, so both must
    // outlive the binding. The same holds for the other overloads. The pull is silent, or it would
    // come back through sliderValueChanged() as a push.
    addBinding (
        &slider,
        parameter,
        [&] { parameter = (float) slider.getValue(); },
        [&] { slider.setValue (parameter.get(), juce::dontSendNotification); });
}

void PanelComponent::bind (juce::Slider& slider, juce::AudioParameterInt& parameter)
{
    // Rounded, not cut off: a slider value of 2.9999 becomes 3, where a cast would give 2.
    addBinding (
        &slider,
        parameter,
        [&] { parameter = juce::roundToInt (slider.getValue()); },
        [&] { slider.setValue (parameter.get(), juce::dontSendNotification); });
}

void PanelComponent::bind (juce::ComboBox& box, juce::AudioParameterChoice& parameter)
{
    // Works with indices, not item IDs, as the parameter counts its choices from 0.
    addBinding (
        &box,
        parameter,
        [&] { parameter = box.getSelectedItemIndex(); },
        [&] { box.setSelectedItemIndex (parameter.getIndex(), juce::dontSendNotification); });
}

void PanelComponent::bind (juce::Button& button, juce::AudioParameterBool& parameter)
{
    addBinding (
        &button,
        parameter,
        [&] { parameter = button.getToggleState(); },
        [&] { button.setToggleState (parameter.get(), juce::dontSendNotification); });
}

//==============================================================================
// Push: the assignment operators notify the host only when the value changes, and no change
// gesture surrounds them. The control and its parameter now agree, so the next pull moves the
// control only if the parameter changes again, even back to where an earlier pull found it.
void PanelComponent::push (const void* control)
{
    for (auto& binding : bindings)
    {
        // Addresses match because bind() and the listener callbacks both hold the control as the
        // same JUCE base type. Several bindings may share a control, so the loop does not stop at
        // the first.
        if (binding.control == control)
        {
            binding.push();
            // Read back from the parameter, so the stored number is the normalised one that
            // pullControls() compares.
            binding.pulledValue = binding.parameter.getValue();
        }
    }
}

void PanelComponent::sliderValueChanged (juce::Slider* slider)
{
    push (slider);
}

void PanelComponent::comboBoxChanged (juce::ComboBox* box)
{
    push (box);
}

void PanelComponent::buttonClicked (juce::Button* button)
{
    push (button);
}

// Typed values reach the parameter before this returns: an asynchronous notification could
// wait behind the next pull, which would put the old value back into the knob first.
void PanelComponent::labelTextChanged (juce::Label* label)
{
    // Null for a label that belongs to no knob row; its edits are ignored.
    const auto* row = findValueLabelRow (label);

    if (row == nullptr)
        return;

    const auto typed = label->getText();
    // A row's own reader decides first. Otherwise the leading number counts, so "12.5 ms" gives
    // 12.5. When a reader refuses the text the knob stays put, and applyHoverRule() replaces the
    // typed text on a later tick.
    const auto value = row->fromText != nullptr ? row->fromText (typed) : std::optional<double> (typedValue (typed));

    if (value.has_value())
        static_cast<juce::Slider&> (*row->control).setValue (*value, juce::sendNotificationSync);
}

double PanelComponent::typedValue (const juce::String& text)
{
    // Text without a leading number gives 0, and so do "inf" and "nan", which would otherwise
    // reach the slider as values that are not finite.
    const auto value = text.getDoubleValue();
    return std::isfinite (value) ? value : 0.0;
}

//==============================================================================
void PanelComponent::stopPulling()
{
    // The timer stops first, so no tick follows once the windows are gone. Calling this again does
    // no harm: the list is then empty.
    stopTimer();
    windows.closeAll();
}

void PanelComponent::timerCallback()
{
    // Controls are pulled before visibility is judged, so a rule that looks at a control sees this
    // tick's value.
    pullControls();
    applyVisibility();
    pullReadouts();
    pullDisplay();
    applyHoverRule();
}

// Without notification: pulling never writes a parameter and never notifies the host.
void PanelComponent::pullControls()
{
    for (auto& binding : bindings)
    {
        // The normalised value, compared exactly: it is stored, not recalculated, so any
        // difference is a real change. An unchanged parameter leaves its control alone.
        const auto value = binding.parameter.getValue();

        if (binding.pulledValue != value)
        {
            binding.pull();
            binding.pulledValue = value;
        }
    }
}

// What is hidden goes first, then what is shown, so that two controls sharing a place never
// show together.
void PanelComponent::applyVisibility()
{
    for (const auto shown : { false, true })
    {
        for (const auto& row : rows)
        {
            // Rows without a rule are skipped in both passes and keep the visibility they were
            // given when added.
            if (row.visibility == nullptr || row.visibility() != shown)
                continue;

            if (row.label != nullptr)
                row.label->setVisible (shown);

            if (row.control != nullptr)
                row.control->setVisible (shown);
        }
    }
}

void PanelComponent::pullReadouts()
{
    for (const auto& row : rows)
    {
        // Readouts have no binding; their value is fetched anew on every tick.
        if (row.kind == Row::Kind::readout)
        {
            row.label->setText (juce::String (row.displayValue(), 2), juce::dontSendNotification);
            row.label->setFont (juce::FontOptions (smallFontHeight));
        }
    }
}

void PanelComponent::applyHoverRule()
{
    for (const auto& row : rows)
    {
        // Setting a label's text closes its editor, so a label being edited is left alone;
        // otherwise the next tick would discard what is being typed.
        if (row.kind != Row::Kind::knob || row.label->isBeingEdited())
            continue;

        // Either flag is enough, so the value stays up while the pointer rests on the label, where
        // a click opens the editor.
        const auto hovered = *row.knobMouseOver || row.label->mouseOver;
        row.label->setText (hovered ? hoverText (row) : nameOf (row), juce::dontSendNotification);
    }
}

juce::String PanelComponent::hoverText (const Row& row) const
{
    // Taken from the parameter, not the knob, whose value is rounded to its step.
    const auto value = row.floatParameter->get();
    return row.toText != nullptr ? row.toText (value) : valueText (value, row.unit, row.zeroDisplayBand);
}

juce::String PanelComponent::nameOf (const Row& row)
{
    return row.name != nullptr ? row.name() : row.text;
}

juce::String PanelComponent::valueText (float value, const juce::String& unit, bool zeroDisplayBand)
{
    // Just under 0.005, half of the last digit shown. With the band -0.004 reads "0.00"; without
    // it the sign would remain, as "-0.00".
    constexpr double zeroBand = 0.0049;

    if (zeroDisplayBand && -zeroBand <= (double) value && (double) value <= zeroBand)
        return juce::String (0.0f, 2) + unit;

    return juce::String (value, 2) + unit;
}

// The pointer leads into the rows vector, so it is good only until the rows are replaced.
const PanelComponent::Row* PanelComponent::findValueLabelRow (const juce::Label* label) const
{
    for (const auto& row : rows)
        if (row.kind == Row::Kind::knob && row.label == label)
            return &row;

    return nullptr;
}

//==============================================================================
void PanelComponent::setDividers (bool rightEdgeDivider, std::vector<juce::Rectangle<int>> lines)
{
    // No repaint is requested, so a change made after the panel is on screen shows at the next
    // paint.
    hasRightEdgeDivider = rightEdgeDivider;
    dividerLines = std::move (lines);
}

void PanelComponent::paint (juce::Graphics& g)
{
    // One colour serves all dividers. They are painted by the panel itself, so child components
    // lie over them.
    g.setColour (juce::Colour (dividerColour));

    if (hasRightEdgeDivider)
        g.fillRoundedRectangle (rightEdgeDivider().toFloat(), 0.0f);

    for (const auto& line : dividerLines)
        g.fillRoundedRectangle (line.toFloat(), 0.0f);

    resetSharedLookAndFeel (*this);
}

// 1 pixel on the right edge, over the middle half of the panel's height.
juce::Rectangle<int> PanelComponent::rightEdgeDivider() const
{
    // A panel 120 wide and 200 high gets its line at x 119, from y 50, 100 high.
    return { getWidth() - 1, getHeight() / 4, 1, getHeight() / 2 };
}

// These live in the library's shared default look-and-feel, so they reach every label and
// drawable button of the editor that has no colour of its own. A panel paints before its
// children, so the first frame already has them.
void PanelComponent::resetSharedLookAndFeel (juce::Component& panel)
{
    juce::LookAndFeel::getDefaultLookAndFeel().setDefaultSansSerifTypefaceName ("Arial");

    // This is the default look-and-feel unless the panel or a parent has been given another.
    auto& lookAndFeel = panel.getLookAndFeel();
    lookAndFeel.setColour (juce::Label::textColourId, juce::Colour (labelTextColour));
    lookAndFeel.setColour (juce::DrawableButton::backgroundOnColourId, juce::Colour (drawableButtonOnColour));
}

//==============================================================================
void PanelComponent::showMessageBox (const juce::MessageBoxOptions& options)
{
    windows.showMessageBox (options);
}

juce::CallOutBox& PanelComponent::launchCallOutBox (std::unique_ptr<juce::Component> content, juce::Rectangle<int> area)
{
    // The panel owns the box from here on, and stopPulling() deletes it even if it is still open.
    return windows.launchCallOutBox (std::move (content), area);
}

// Created on first use, then shared by the panel's knobs. It belongs to the panel and must not be
// replaced while a knob uses it; the same goes for getComboBoxUI() and the combo boxes.
CustomSliderUI& PanelComponent::getSliderUI()
{
    if (sliderUI == nullptr)
        sliderUI = std::make_unique<CustomSliderUI>();

    return *sliderUI;
}

CustomComboBoxUI& PanelComponent::getComboBoxUI()
{
    if (comboBoxUI == nullptr)
        comboBoxUI = std::make_unique<CustomComboBoxUI>();

    return *comboBoxUI;
}
