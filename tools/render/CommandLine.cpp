#include "CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quillandrome::render
{
namespace
{
// A decimal number and nothing else: no hexadecimal, infinity or NaN, no text after it.
std::optional<double> parseNumber (const juce::String& text)
{
    auto trimmed = text.trim().toStdString();

    if (trimmed.size() > 1 && trimmed.front() == '+' && trimmed[1] != '-')
        trimmed.erase (0, 1);

    double value = 0.0;
    const auto* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars (trimmed.data(), end, value, std::chars_format::general);

    if (trimmed.empty() || error != std::errc() || stop != end || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

juce::String numberText (double value)
{
    return juce::String (value, 0);
}

juce::File fileFrom (const juce::String& argument)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (argument);
}

//==============================================================================
double tempoFrom (const juce::String& text)
{
    const auto bpm = parseNumber (text);

    if (! bpm || *bpm <= 0.0)
        throw Failure ("--bpm " + text + ": not a tempo; give a number of beats per minute above 0, such as 120");

    return *bpm;
}

int blockSizeFrom (const juce::String& text)
{
    constexpr int largest = 65536;
    const auto size = parseNumber (text);

    if (! size || *size < 1.0 || *size > largest || ! juce::exactlyEqual (*size, std::round (*size)))
        throw Failure ("--block " + text + ": give a whole number of samples from 1 to " + juce::String (largest));

    return (int) *size;
}

ParameterText parameterTextFrom (const juce::String& text)
{
    const ParameterText setting { text.upToFirstOccurrenceOf ("=", false, false),
                                  text.fromFirstOccurrenceOf ("=", false, false) };

    if (! text.contains ("=") || setting.id.isEmpty())
        throw Failure ("--set " + text + ": give ID=TEXT, such as --set 5=1000 (--info lists the identifiers)");

    if (setting.text.isEmpty())
        throw Failure ("--set " + text + ": no value after the =; give ID=TEXT, such as --set 5=1000");

    return setting;
}

struct Option
{
    const char* name;
    const char* value; // what follows the option, or nullptr for one that stands alone
    void (*apply) (CommandLine&, const juce::String& value);
};

const Option options[] {
    { "--in", "FILE", [] (CommandLine& c, const juce::String& v) { c.input = fileFrom (v); } },
    { "--sidechain", "FILE", [] (CommandLine& c, const juce::String& v) { c.sideChain = fileFrom (v); } },
    { "--out", "FILE", [] (CommandLine& c, const juce::String& v) { c.output = fileFrom (v); } },
    { "--plugin", "BUNDLE", [] (CommandLine& c, const juce::String& v) { c.bundle = fileFrom (v); } },
    { "--bpm", "BPM", [] (CommandLine& c, const juce::String& v) { c.settings.bpm = tempoFrom (v); } },
    { "--block", "SAMPLES", [] (CommandLine& c, const juce::String& v) { c.settings.blockSize = blockSizeFrom (v); } },
    { "--set", "ID=TEXT", [] (CommandLine& c, const juce::String& v) { c.parameters.push_back (parameterTextFrom (v)); } },
    { "--info", nullptr, [] (CommandLine& c, const juce::String&) { c.info = true; } },
    { "--make-demo-input", "DIR", [] (CommandLine& c, const juce::String& v) { c.demoDirectory = fileFrom (v); } },
    { "--help", nullptr, [] (CommandLine& c, const juce::String&) { c.help = true; } },
    { "-h", nullptr, [] (CommandLine& c, const juce::String&) { c.help = true; } },
};

const Option* findOption (const juce::String& name)
{
    for (const auto& option : options)
        if (name == option.name)
            return &option;

    return nullptr;
}

//==============================================================================
juce::AudioBuffer<float> readWavArgument (const char* option, const juce::File& file, double& sampleRate)
{
    const auto argument = juce::String (option) + " " + file.getFullPathName();

    if (file.isDirectory())
        throw Failure (argument + ": a folder, not a WAV file");

    if (! file.existsAsFile())
        throw Failure (argument + ": no such file");

    juce::String error;
    auto buffer = host::readWav (file, sampleRate, error);

    if (! buffer)
        throw Failure (argument + ": " + error);

    return std::move (*buffer);
}

// The plug-in's buses are mono or stereo; of a file with more channels, the first two are used.
int channelsToUse (const char* option, const juce::File& file, int channels, juce::StringArray& notes)
{
    constexpr int most = 2;

    if (channels > most)
        notes.add (juce::String (option) + " " + file.getFullPathName() + ": " + juce::String (channels)
                   + " channels; the plug-in takes one or two, so the first two are used");

    return juce::jmin (channels, most);
}

//==============================================================================
// How a hosted parameter reads text, told from the texts it shows: a switch shows Off and
// On, a choice shows its texts, and the rest show numbers, whole ones without a point.
// (VST 3 lists the steps of switches and choices only; a whole-number range looks continuous.)
struct Form
{
    enum class Kind
    {
        number,
        wholeNumber,
        onOff,
        choice
    };

    Kind kind = Kind::number;
    juce::StringArray choices;
    std::optional<double> minimum, maximum;
};

Form formOf (const juce::AudioProcessorParameter& parameter)
{
    constexpr int mostSteps = 1000;
    const auto steps = parameter.isDiscrete() ? parameter.getNumSteps() : 0;
    const auto listed = steps >= 2 && steps <= mostSteps;
    const auto samples = listed ? steps : 3;

    juce::StringArray texts;
    std::vector<double> numbers;

    for (int i = 0; i < samples; ++i)
    {
        texts.add (parameter.getText ((float) i / (float) (samples - 1), 128).trim());

        if (const auto number = parseNumber (texts[i]))
            numbers.push_back (*number);
    }

    Form form;

    if (numbers.size() == (size_t) texts.size())
    {
        const auto whole = std::all_of (texts.begin(), texts.end(), [] (const auto& t) { return t.containsOnly ("+-0123456789"); });
        form.kind = whole ? Form::Kind::wholeNumber : Form::Kind::number;
        form.minimum = *std::min_element (numbers.begin(), numbers.end());
        form.maximum = *std::max_element (numbers.begin(), numbers.end());
    }
    else if (listed)
    {
        form.kind = texts == juce::StringArray { "Off", "On" } ? Form::Kind::onOff : Form::Kind::choice;
        form.choices = texts;
    }

    return form;
}

float valueFor (juce::AudioProcessorParameter& parameter, const ParameterText& setting, juce::StringArray& notes)
{
    const auto form = formOf (parameter);
    const auto culprit = setting.argument() + ": " + parameter.getName (128);

    switch (form.kind)
    {
        case Form::Kind::choice:
            if (! form.choices.contains (setting.text))
                throw Failure (culprit + " is one of: " + form.choices.joinIntoString (", "));

            return (float) form.choices.indexOf (setting.text) / (float) (form.choices.size() - 1);

        case Form::Kind::onOff:
        {
            const auto text = setting.text.trim().toLowerCase();

            if (text != "1" && text != "0" && text != "on" && text != "off")
                throw Failure (culprit + " is a switch; give 1 or 0 (or on or off)");

            return text == "1" || text == "on" ? 1.0f : 0.0f;
        }

        case Form::Kind::number:
        case Form::Kind::wholeNumber:
            break;
    }

    const auto whole = form.kind == Form::Kind::wholeNumber;
    const auto range = form.minimum && form.maximum ? " from " + numberText (*form.minimum) + " to " + numberText (*form.maximum)
                                                    : juce::String();
    const auto number = parseNumber (setting.text);

    if (! number || (whole && ! juce::exactlyEqual (*number, std::round (*number))))
        throw Failure (culprit + " takes a " + (whole ? "whole number" : "number") + range);

    const auto outside = (form.minimum && *number < *form.minimum) || (form.maximum && *number > *form.maximum);

    // A whole number goes in as digits, limited first, since the plug-in reads no exponent in one.
    const auto text = whole ? juce::String ((juce::int64) juce::jlimit (*form.minimum, *form.maximum, *number))
                            : setting.text.trim();
    const auto value = parameter.getValueForText (text);

    if (outside)
    {
        const auto shown = parameter.getText (value, 128);
        const auto used = parseNumber (shown);
        notes.add (culprit + " goes" + range + "; limited to " + (used ? numberText (*used) : shown));
    }

    return value;
}
} // namespace

//==============================================================================
CommandLine parseCommandLine (const juce::StringArray& arguments)
{
    CommandLine commandLine;

    for (int i = 0; i < arguments.size(); ++i)
    {
        const auto& argument = arguments[i];
        const auto* option = findOption (argument);

        if (option == nullptr)
            throw Failure (argument.startsWith ("-") ? argument + ": unknown option; --help lists the options"
                                                     : argument + ": not an option; options start with --, --help lists them");

        if (option->value == nullptr)
        {
            option->apply (commandLine, {});
            continue;
        }

        // An option where the value belongs means the value was left out.
        if (i + 1 == arguments.size() || arguments[i + 1].startsWith ("--"))
            throw Failure (argument + ": missing " + option->value + " after it");

        option->apply (commandLine, arguments[++i]);
    }

    const auto renders = ! commandLine.help && ! commandLine.info && ! commandLine.demoDirectory;

    if (renders && ! commandLine.input)
        throw Failure ("--in is missing: give the WAV file to render (--help shows the usage)");

    if (renders && ! commandLine.output)
        throw Failure ("--out is missing: give the WAV file to write (--help shows the usage)");

    return commandLine;
}

void checkOutput (const juce::File& output)
{
    const auto argument = "--out " + output.getFullPathName();
    const auto folder = output.getParentDirectory();

    if (output.isDirectory())
        throw Failure (argument + ": a folder; give the name of the WAV file to write");

    if (! folder.isDirectory())
        throw Failure (argument + ": " + (folder.exists() ? folder.getFullPathName() + " is a file, not a folder"
                                                          : "there is no folder " + folder.getFullPathName()));

    if (! folder.hasWriteAccess() || (output.exists() && ! output.hasWriteAccess()))
        throw Failure (argument + ": cannot be written; give a file in a folder you may write to");
}

Inputs readInputs (const CommandLine& commandLine, juce::StringArray& notes)
{
    Inputs inputs;
    inputs.main = readWavArgument ("--in", *commandLine.input, inputs.sampleRate);
    inputs.mainChannels = channelsToUse ("--in", *commandLine.input, inputs.main.getNumChannels(), notes);

    if (! commandLine.sideChain)
        return inputs;

    const auto& file = *commandLine.sideChain;
    const auto argument = "--sidechain " + file.getFullPathName();
    double sideChainRate = 0.0;
    inputs.sideChain = readWavArgument ("--sidechain", file, sideChainRate);
    inputs.sideChainChannels = channelsToUse ("--sidechain", file, inputs.sideChain->getNumChannels(), notes);

    if (! juce::exactlyEqual (sideChainRate, inputs.sampleRate))
        throw Failure (argument + ": " + numberText (sideChainRate) + " Hz, but --in is " + numberText (inputs.sampleRate)
                       + " Hz; the tool does not resample, so give both at one sample rate");

    const auto length = inputs.sideChain->getNumSamples();
    const auto mainLength = inputs.main.getNumSamples();
    const auto lengths = juce::String (length) + " samples, ";

    if (length < mainLength)
        notes.add (argument + ": " + lengths + "shorter than --in (" + juce::String (mainLength) + "); silence follows its end");
    else if (length > mainLength)
        notes.add (argument + ": " + lengths + "longer than --in (" + juce::String (mainLength) + "); its last "
                   + juce::String (length - mainLength) + " samples are not used");

    return inputs;
}

std::vector<ParameterValue> readParameterValues (juce::AudioPluginInstance& plugin,
                                                 const std::vector<ParameterText>& settings,
                                                 juce::StringArray& notes)
{
    std::vector<ParameterValue> values;

    for (const auto& setting : settings)
    {
        auto* parameter = host::findParameter (plugin, setting.id);

        if (parameter == nullptr)
            throw Failure (setting.argument() + ": the plug-in has no parameter " + setting.id + "; --info lists them");

        values.push_back ({ parameter, valueFor (*parameter, setting, notes) });
    }

    return values;
}
} // namespace quillandrome::render
