// Renders audio through the built Quillandrome bundle, loaded as a VST 3 host loads it.
//
//   quillandrome-render --in main.wav [--sidechain side.wav] [--bpm 120] [--set ID=TEXT ...]
//                       [--block 512] [--plugin path.vst3] --out out.wav
//   quillandrome-render --info [--plugin path.vst3]
//   quillandrome-render --make-demo-input DIR

#include "CommandLine.h"

#include <iostream>

namespace
{
using namespace quillandrome::host;
using quillandrome::render::Failure;

int fail (const juce::String& message)
{
    std::cerr << "quillandrome-render: " << message << std::endl;
    return 1;
}

void printUsage()
{
    std::cout << "usage: quillandrome-render --in main.wav [--sidechain side.wav] [--bpm 120]\n"
                 "                           [--set ID=TEXT ...] [--block 512] [--plugin path.vst3] --out out.wav\n"
                 "       quillandrome-render --info [--plugin path.vst3]\n"
                 "       quillandrome-render --make-demo-input DIR\n"
                 "TEXT is what the parameter reads: a number in its own units (\"1000\" for a cutoff),\n"
                 "a choice's text (\"LP 24dB\"), or 1/0 (on/off) for a switch; --info lists the parameters.\n"
                 "Without --sidechain the side chain hears silence, as an active input with nothing routed to it.\n";
}

int printInfo (const juce::File& bundle)
{
    auto loaded = loadBundle (bundle, 48000.0, 512);

    if (loaded.instance == nullptr)
        return fail (loaded.error);

    const auto& d = loaded.description;
    std::cout << "name: " << d.name << "\nvendor: " << d.manufacturerName << "\nversion: " << d.version
              << "\ncategory: " << d.category << "\n\n";

    for (auto* parameter : loaded.instance->getParameters())
    {
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        std::cout << parameter->getParameterIndex() << "\t" << (hosted != nullptr ? hosted->getParameterID() : juce::String())
                  << "\t" << parameter->getName (256) << "\t" << parameter->getCurrentValueAsText() << "\n";
    }

    return 0;
}

// A two-bar loop at 120 BPM: a sawtooth chord for the main input, and for the side chain
// a decaying noise burst on every beat, with digital silence in between.
int makeDemoInput (const juce::File& directory)
{
    constexpr double sampleRate = 48000.0;
    constexpr double bpm = 120.0;
    constexpr int length = (int) (sampleRate * 60.0 / bpm * 8.0);
    const auto beat = (int) (sampleRate * 60.0 / bpm);

    juce::AudioBuffer<float> main (2, length);
    juce::AudioBuffer<float> side (2, length);
    juce::Random random (1);

    const double chord[] { 110.0, 164.81, 220.0, 277.18 };

    for (int i = 0; i < length; ++i)
    {
        double saw = 0.0;

        for (auto frequency : chord)
            saw += 2.0 * std::fmod ((double) i * frequency / sampleRate, 1.0) - 1.0;

        const auto position = i % beat;
        const auto burst = position < beat / 4 ? (1.0f - (float) position / (float) (beat / 4)) : 0.0f;

        for (int channel = 0; channel < 2; ++channel)
        {
            main.setSample (channel, i, (float) (0.15 * saw));
            side.setSample (channel, i, burst * (random.nextFloat() * 2.0f - 1.0f));
        }
    }

    juce::String error;
    directory.createDirectory();

    if (! writeWav (directory.getChildFile ("main.wav"), main, sampleRate, error)
        || ! writeWav (directory.getChildFile ("sidechain.wav"), side, sampleRate, error))
        return fail (error);

    return 0;
}

int renderFile (const quillandrome::render::CommandLine& commandLine)
{
    using namespace quillandrome::render;

    // Everything is checked before any audio is processed; what the tool adjusts, it says.
    juce::StringArray notes;
    checkOutput (*commandLine.output);
    const auto inputs = readInputs (commandLine, notes);

    auto loaded = loadBundle (commandLine.bundle, inputs.sampleRate, commandLine.settings.blockSize);

    if (loaded.instance == nullptr)
        throw Failure ("--plugin " + commandLine.bundle.getFullPathName() + ": " + loaded.error);

    auto& plugin = *loaded.instance;

    // Without a side-chain file the side chain keeps the plug-in's own layout and hears silence,
    // as an active side-chain input with nothing routed to it: the LFO and the stepper run, the
    // envelope never fires.
    const auto sideChainChannels = inputs.sideChain ? inputs.sideChainChannels : channelsOfSideChain (plugin);

    if (! setLayout (plugin, inputs.mainChannels, sideChainChannels))
        throw Failure ("the plug-in refused " + juce::String (inputs.mainChannels) + " main and "
                       + juce::String (sideChainChannels) + " side-chain channels");

    const auto values = readParameterValues (plugin, commandLine.parameters, notes);

    for (const auto& note : notes)
        std::cerr << "quillandrome-render: " << note << std::endl;

    for (const auto& [parameter, value] : values)
        parameter->setValueNotifyingHost (value);

    const auto result = render (plugin,
                                inputs.main,
                                inputs.sideChain ? &*inputs.sideChain : nullptr,
                                inputs.sampleRate,
                                commandLine.settings);

    juce::String error;

    if (! writeWav (*commandLine.output, result, inputs.sampleRate, error))
        throw Failure ("--out: " + error);

    std::cout << "wrote " << commandLine.output->getFullPathName() << " (" << result.getNumSamples() << " samples, "
              << result.getNumChannels() << " channels)" << std::endl;
    return 0;
}
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (argv[i]);

    try
    {
        const auto commandLine = quillandrome::render::parseCommandLine (arguments);

        if (commandLine.help)
        {
            printUsage();
            return 0;
        }

        if (commandLine.demoDirectory)
            return makeDemoInput (*commandLine.demoDirectory);

        if (commandLine.info)
            return printInfo (commandLine.bundle);

        return renderFile (commandLine);
    }
    catch (const Failure& failure)
    {
        return fail (failure.what());
    }
}
