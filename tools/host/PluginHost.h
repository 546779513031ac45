#pragma once

#include "BlockLoop.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>

// Loads the built VST 3 bundle through JUCE's VST 3 hosting, the way a host does, and
// drives it: bus layouts, a play head with a tempo, parameters by identifier, rendering.
namespace quillandrome::host
{
// The bundle this build produced, unless QUILLANDROME_VST3 names another.
juce::File defaultBundle();

// The VST 3 parameter ID that JUCE's VST 3 client gives a parameter identifier.
juce::uint32 vst3ParameterId (const juce::String& identifier);

struct LoadResult
{
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::PluginDescription description;
    juce::String error;
};

LoadResult loadBundle (const juce::File& bundle, double sampleRate, int blockSize);

// The hosted parameter whose plug-in identifier is the given one, or nullptr.
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& identifier);

// Sets a parameter from its text as the plug-in reads it ("1000", "LP 24dB", "1").
bool setParameterFromText (juce::AudioPluginInstance&, const juce::String& identifier, const juce::String& text);

// Main bus with `mainChannels` in and out; side chain with `sideChainChannels` (0 disables it,
// as some hosts do until the user enables side-chain input).
bool setLayout (juce::AudioPluginInstance&, int mainChannels, int sideChainChannels);

// A transport that plays from bar one at a fixed tempo.
class FixedTempoPlayHead final : public juce::AudioPlayHead
{
public:
    explicit FixedTempoPlayHead (std::optional<double> bpm, double sampleRate);

    juce::Optional<PositionInfo> getPosition() const override;
    void advance (int numSamples);

private:
    std::optional<double> bpm;
    double sampleRate;
    juce::int64 samplePosition = 0;
};

struct RenderSettings
{
    std::optional<double> bpm;
    int blockSize = 512;
};

// Runs `main` (and the optional side chain) through the plug-in; returns the main output.
juce::AudioBuffer<float> render (juce::AudioPluginInstance&,
                                 const juce::AudioBuffer<float>& main,
                                 const juce::AudioBuffer<float>* sideChain,
                                 double sampleRate,
                                 const RenderSettings&);

// On failure, `error` says what is wrong with the file (without naming it).
std::optional<juce::AudioBuffer<float>> readWav (const juce::File&, double& sampleRate, juce::String& error);
bool writeWav (const juce::File&, const juce::AudioBuffer<float>&, double sampleRate, juce::String& error);
} // namespace quillandrome::host
