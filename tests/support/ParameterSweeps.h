#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Moves every parameter of a processor at once, in-process or hosted, as a host's
// automation can. The bypass that JUCE's VST 3 client adds is left alone: a bypassed
// plug-in would pass any bound.
namespace parameter_sweeps
{
enum class Setting
{
    minimum,
    maximum,
    random,        // anywhere in the range
    randomExtreme  // each parameter at one end of its range or the other
};

inline const char* describe (Setting setting)
{
    switch (setting)
    {
        case Setting::minimum:       return "every parameter at its minimum";
        case Setting::maximum:       return "every parameter at its maximum";
        case Setting::random:        return "every parameter at random";
        case Setting::randomExtreme: return "every parameter at a random end of its range";
    }

    return "";
}

inline float normalisedValue (Setting setting, juce::Random& random)
{
    switch (setting)
    {
        case Setting::minimum:       return 0.0f;
        case Setting::maximum:       return 1.0f;
        case Setting::random:        return random.nextFloat();
        case Setting::randomExtreme: return random.nextBool() ? 1.0f : 0.0f;
    }

    return 0.0f;
}

inline void setEveryParameter (juce::AudioProcessor& processor, Setting setting, juce::Random& random)
{
    const auto* bypass = processor.getBypassParameter();

    for (auto* parameter : processor.getParameters())
        if (parameter != bypass)
            parameter->setValueNotifyingHost (normalisedValue (setting, random));
}
} // namespace parameter_sweeps
