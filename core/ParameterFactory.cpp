/*
 * Turns rows of the parameter table into JUCE parameter objects. Each create function looks its
 * row up by identifier and passes the row's name, range and default to the JUCE constructor for
 * that class of parameter. Nothing is cached, so a second call with the same identifier makes a
 * second object.
 */
#include "core/ParameterFactory.h"

#include "core/ChoiceLists.h"

namespace parameter_factory
{
namespace
{
    // The id must have a row of the expected class. The check is an assertion that release builds
    // drop, which leaves expected unused there, hence ignoreUnused.
    const ParameterInfo& rowFor (std::string_view id, ParameterClass expected)
    {
        const auto* row = findParameterInfo (id);
        jassert (row != nullptr && row->parameterClass == expected);
        juce::ignoreUnused (expected);
        return *row;
    }

    juce::ParameterID parameterId (const ParameterInfo& row)
    {
        // A string_view promises no terminator, so its size goes along with the pointer. The 0 is
        // JUCE's version hint.
        return { juce::String (row.id.data(), row.id.size()), 0 };
    }

    juce::String nameOf (const ParameterInfo& row)
    {
        return juce::String (row.name.data(), row.name.size());
    }

    template <std::size_t size>
    juce::StringArray toStringArray (const std::array<std::string_view, size>& texts)
    {
        juce::StringArray result;

        for (auto text : texts)
            result.add (juce::String (text.data(), text.size()));

        return result;
    }
} // namespace

juce::StringArray choiceTexts (ChoiceList list)
{
    switch (list)
    {
        case ChoiceList::routingMode:   return toStringArray (routingModeTexts);
        case ChoiceList::filterType:    return toStringArray (filterTypeTexts);
        case ChoiceList::lfoWaveform:   return toStringArray (lfoWaveformTexts);
        case ChoiceList::amplitudeType: return toStringArray (amplitudeTypeTexts);
        case ChoiceList::none:          break;
    }

    // ChoiceList::none ends up here: a row without a list has no texts to give.
    jassertfalse;
    return {};
}

juce::AudioParameterFloat* createFloat (std::string_view id)
{
    const auto* row = findParameterInfo (id);
    jassert (row != nullptr);

    if (row->parameterClass == ParameterClass::skewedFloat)
    {
        // Interval 0 means no snapping, so the value stays continuous.
        const juce::NormalisableRange<float> range { row->minimum, row->maximum, 0.0f, row->skew };
        return new juce::AudioParameterFloat (parameterId (*row), nameOf (*row), range, row->factoryDefault);
    }

    jassert (row->parameterClass == ParameterClass::steppedFloat);
    // This constructor takes no interval: JUCE applies its own 0.01, which is the step that
    // steppedFloat promises.
    return new juce::AudioParameterFloat (parameterId (*row), nameOf (*row), row->minimum, row->maximum, row->factoryDefault);
}

juce::AudioParameterBool* createBool (std::string_view id)
{
    const auto& row = rowFor (id, ParameterClass::boolean);
    // The row keeps the default as a float, 1 for on and 0 for off.
    return new juce::AudioParameterBool (parameterId (row), nameOf (row), row.factoryDefault >= 0.5f);
}

juce::AudioParameterInt* createInt (std::string_view id)
{
    const auto& row = rowFor (id, ParameterClass::integer);
    return new juce::AudioParameterInt (parameterId (row),
                                        nameOf (row),
                                        juce::roundToInt (row.minimum),
                                        juce::roundToInt (row.maximum),
                                        juce::roundToInt (row.factoryDefault));
}

juce::AudioParameterChoice* createChoice (std::string_view id)
{
    // The row's minimum and maximum are both 0 and are not read here: JUCE takes the index range
    // from the number of texts.
    const auto& row = rowFor (id, ParameterClass::choice);
    return new juce::AudioParameterChoice (parameterId (row),
                                           nameOf (row),
                                           choiceTexts (row.choices),
                                           juce::roundToInt (row.factoryDefault));
}

std::array<juce::AudioParameterFloat*, 16> createStepperSteps()
{
    std::array<juce::AudioParameterFloat*, 16> steps {};
    // steps[i] has identifier 35 + i, so steps[0] is "35", Step 1, and steps[15] is "50", Step 16.
    constexpr std::array<std::string_view, 16> ids { "35", "36", "37", "38", "39", "40", "41", "42",
                                                     "43", "44", "45", "46", "47", "48", "49", "50" };

    for (std::size_t i = 0; i < steps.size(); ++i)
        steps[i] = createFloat (ids[i]);

    return steps;
}
} // namespace parameter_factory
