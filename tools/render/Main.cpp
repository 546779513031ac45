// Renders audio through the built Quillandrome bundle, loaded as a VST 3 host loads it.
//
//   quillandrome-render --in main.wav [--sidechain side.wav] [--bpm 120] [--set ID=TEXT ...]
//                       [--block 512] [--plugin path.vst3] --out out.wav
//   quillandrome-render --info [--plugin path.vst3]
//   quillandrome-render --make-demo-input DIR

#include "host/PluginHost.h"

#include <iostream>

namespace
{
using namespace quillandrome::host;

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
                 "a choice's text (\"LP 24dB\"), or 1/0 for a switch.\n";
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
} // namespace

int main (int argc, char* argv[])
{
    juce::ScopedJuceInitialiser_GUI juce;

    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    auto bundle = defaultBundle();
    juce::File input, sideChainInput, output;
    RenderSettings settings;
    juce::StringPairArray parameterTexts;
    bool info = false;

    for (int i = 0; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        const auto hasValue = i + 1 < args.size();
        const auto value = hasValue ? args[i + 1] : juce::String();
        const auto path = [&value] { return juce::File::getCurrentWorkingDirectory().getChildFile (value); };

        if (arg == "--help" || arg == "-h")
        {
            printUsage();
            return 0;
        }

        if (arg == "--info")
        {
            info = true;
            continue;
        }

        if (! hasValue)
            return fail ("missing value after " + arg);

        ++i;

        if (arg == "--plugin")                bundle = path();
        else if (arg == "--in")               input = path();
        else if (arg == "--sidechain")        sideChainInput = path();
        else if (arg == "--out")              output = path();
        else if (arg == "--bpm")              settings.bpm = value.getDoubleValue();
        else if (arg == "--block")            settings.blockSize = juce::jlimit (1, 65536, value.getIntValue());
        else if (arg == "--make-demo-input")  return makeDemoInput (path());
        else if (arg == "--set")
        {
            if (! value.contains ("="))
                return fail ("--set takes ID=TEXT, not " + value);

            parameterTexts.set (value.upToFirstOccurrenceOf ("=", false, false), value.fromFirstOccurrenceOf ("=", false, false));
        }
        else
            return fail ("unknown option " + arg);
    }

    if (info)
        return printInfo (bundle);

    if (input == juce::File() || output == juce::File())
    {
        printUsage();
        return 1;
    }

    juce::String error;
    double sampleRate = 0.0, sideChainRate = 0.0;
    auto main = readWav (input, sampleRate, error);

    if (! main)
        return fail (error);

    std::optional<juce::AudioBuffer<float>> sideChain;

    if (sideChainInput != juce::File())
    {
        sideChain = readWav (sideChainInput, sideChainRate, error);

        if (! sideChain)
            return fail (error);

        if (! juce::exactlyEqual (sideChainRate, sampleRate))
            return fail ("the side chain's sample rate differs from the main input's");
    }

    auto loaded = loadBundle (bundle, sampleRate, settings.blockSize);

    if (loaded.instance == nullptr)
        return fail (loaded.error);

    auto& plugin = *loaded.instance;
    const auto mainChannels = juce::jlimit (1, 2, main->getNumChannels());

    if (! setLayout (plugin, mainChannels, sideChain ? sideChain->getNumChannels() : 0))
        return fail ("the plug-in refused the bus layout");

    for (const auto& id : parameterTexts.getAllKeys())
        if (! setParameterFromText (plugin, id, parameterTexts[id]))
            return fail ("the plug-in has no parameter " + id);

    const auto result = render (plugin, *main, sideChain ? &*sideChain : nullptr, sampleRate, settings);

    if (! writeWav (output, result, sampleRate, error))
        return fail (error);

    std::cout << "wrote " << output.getFullPathName() << " (" << result.getNumSamples() << " samples, "
              << result.getNumChannels() << " channels)" << std::endl;
    return 0;
}
