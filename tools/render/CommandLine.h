#pragma once

#include "host/PluginHost.h"

#include <optional>
#include <stdexcept>
#include <vector>

// Everything the render tool checks about what it was given: the options, the files, and the
// parameter values against the loaded plug-in. Each check either passes or throws a Failure,
// before any audio is processed.
namespace quillandrome::render
{
// A mistake in the input: one line that names the argument, what is wrong and what is accepted.
struct Failure : std::runtime_error
{
    explicit Failure (const juce::String& message) : std::runtime_error (message.toStdString()) {}
};

struct ParameterText
{
    juce::String id, text;

    juce::String argument() const { return "--set " + id + "=" + text; }
};

struct CommandLine
{
    bool help = false;
    bool info = false;
    std::optional<juce::File> demoDirectory;

    juce::File bundle = host::defaultBundle();
    std::optional<juce::File> input, sideChain, output;
    host::RenderSettings settings;
    std::vector<ParameterText> parameters;
};

// Reads the options; a render needs --in and --out.
CommandLine parseCommandLine (const juce::StringArray& arguments);

// The output's folder exists and may be written, and the output is not itself a folder.
void checkOutput (const juce::File& output);

struct Inputs
{
    juce::AudioBuffer<float> main;
    std::optional<juce::AudioBuffer<float>> sideChain;
    double sampleRate = 0.0;
    int mainChannels = 0, sideChainChannels = 0; // the buses to ask the plug-in for, the side chain's only with a file
};

// Reads --in and --sidechain. What the tool does with a side chain of another length, or with
// more channels than the plug-in takes, is added to `notes`.
Inputs readInputs (const CommandLine&, juce::StringArray& notes);

struct ParameterValue
{
    juce::AudioProcessorParameter* parameter;
    float normalised;
};

// The value of each --set as the plug-in reads it; a value the plug-in limits to its range
// is added to `notes` with the value used.
std::vector<ParameterValue> readParameterValues (juce::AudioPluginInstance&,
                                                 const std::vector<ParameterText>&,
                                                 juce::StringArray& notes);
} // namespace quillandrome::render
