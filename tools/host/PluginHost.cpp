/*
 * Drives the built plug-in as a host would: it finds and loads the bundle, sets buses and
 * parameters, and renders whole recordings through processInBlocks. The WAV functions supply and
 * store those recordings. A caller loads first, then chooses the layout and parameters, then
 * renders, because render sizes its output from the main bus as it stands and prepares the
 * instance itself. Failures come back as a null pointer, false or an empty optional, with a
 * message where the function has an error string.
 */
#include "PluginHost.h"

#include <limits>

namespace quillandrome::host
{
juce::File defaultBundle()
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("QUILLANDROME_VST3", {});

    // A variable that is set but empty counts as unset.
    if (fromEnvironment.isNotEmpty())
        return juce::File (fromEnvironment);

    return juce::File (QUILLANDROME_BUILT_VST3);
}

juce::uint32 vst3ParameterId (const juce::String& identifier)
{
    juce::uint32 hash = 0;

    // Unsigned arithmetic, so long identifiers wrap modulo 2^32 instead of overflowing. For
    // example, "ab" gives 97 * 31 + 98 = 3105.
    for (auto character : identifier)
        hash = hash * 31 + (juce::uint32) character;

    // VST 3 reserves IDs with the top bit set for the host, so the hash is cut to 31 bits.
    return hash & 0x7fffffffu;
}

// Success shows in a non-null instance. A missing bundle or one without plug-ins returns early,
// with the description still at its defaults.
LoadResult loadBundle (const juce::File& bundle, double sampleRate, int blockSize)
{
    LoadResult result;

    if (! bundle.exists())
    {
        result.error = "no plug-in bundle at " + bundle.getFullPathName();
        return result;
    }

    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());

    if (descriptions.isEmpty())
    {
        result.error = "the bundle at " + bundle.getFullPathName() + " holds no VST 3 plug-in";
        return result;
    }

    // Copied, because the array deletes its descriptions when this function returns.
    result.description = *descriptions.getFirst();

    juce::AudioPluginFormatManager manager;
    // The manager takes ownership of the format it is given, so it needs one from the heap and
    // cannot share the local one used for the scan.
    manager.addFormat (new juce::VST3PluginFormat());
    result.instance = manager.createPluginInstance (result.description, sampleRate, blockSize, result.error);
    return result;
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& identifier)
{
    // A hosted VST 3 parameter reports its numeric ID as decimal text, so the hash is compared in
    // that form and not the identifier itself.
    const auto wanted = juce::String (vst3ParameterId (identifier));

    for (auto* parameter : instance.getParameters())
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == wanted)
                return parameter;

    return nullptr;
}

bool setParameterFromText (juce::AudioPluginInstance& instance, const juce::String& identifier, const juce::String& text)
{
    auto* parameter = findParameter (instance, identifier);

    if (parameter == nullptr)
        return false;

    // The plug-in's own parser turns the text into the normalised 0 to 1 value that the host
    // interface expects.
    parameter->setValueNotifyingHost (parameter->getValueForText (text));
    return true;
}

bool setLayout (juce::AudioPluginInstance& instance, int mainChannels, int sideChainChannels)
{
    // Starts from the current layout, so that buses after the side chain keep what they have.
    auto layout = instance.getBusesLayout();

    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;

    const auto main = juce::AudioChannelSet::canonicalChannelSet (mainChannels);
    layout.inputBuses.getReference (0) = main;
    layout.outputBuses.getReference (0) = main;

    // VST 3 speaker arrangements name channel layouts, so ask for the usual one of each size.
    if (layout.inputBuses.size() > 1)
        layout.inputBuses.getReference (1) = sideChainChannels > 0
                                                 ? juce::AudioChannelSet::canonicalChannelSet (sideChainChannels)
                                                 : juce::AudioChannelSet::disabled();

    // The plug-in may refuse the combination, in which case this returns false.
    return instance.setBusesLayout (layout);
}

FixedTempoPlayHead::FixedTempoPlayHead (std::optional<double> bpmToUse, double rate) : bpm (bpmToUse), sampleRate (rate) {}

juce::Optional<juce::AudioPlayHead::PositionInfo> FixedTempoPlayHead::getPosition() const
{
    PositionInfo info;
    info.setIsPlaying (true);
    info.setTimeInSamples (samplePosition);
    info.setTimeInSeconds ((double) samplePosition / sampleRate);
    info.setTimeSignature (TimeSignature { 4, 4 });

    // Without a tempo both fields stay unset, as with a host that reports none.
    if (bpm.has_value())
    {
        info.setBpm (*bpm);
        // Seconds times beats per second: 48000 samples at 48 kHz and 120 BPM are 1 s, so position
        // 2.0 in quarter notes.
        info.setPpqPosition ((double) samplePosition / sampleRate * *bpm / 60.0);
    }

    return info;
}

void FixedTempoPlayHead::advance (int numSamples)
{
    samplePosition += numSamples;
}

juce::AudioBuffer<float> render (juce::AudioPluginInstance& instance,
                                 const juce::AudioBuffer<float>& main,
                                 const juce::AudioBuffer<float>* sideChain,
                                 double sampleRate,
                                 const RenderSettings& settings)
{
    FixedTempoPlayHead playHead (settings.bpm, sampleRate);
    // The instance keeps a plain pointer to this local object, so it has to be cleared before
    // returning.
    instance.setPlayHead (&playHead);
    instance.prepareToPlay (sampleRate, settings.blockSize);

    juce::AudioBuffer<float> output (instance.getMainBusNumOutputChannels(), main.getNumSamples());
    processInBlocks (instance, main, sideChain, &output, settings.blockSize,
                     [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, int)
                     {
                         instance.processBlock (block, midi);
                         // Moves on after the block, so that during processBlock the play head
                         // gives the position of the block's first sample.
                         playHead.advance (block.getNumSamples());
                     });

    instance.releaseResources();
    instance.setPlayHead (nullptr);
    return output;
}

std::optional<juce::AudioBuffer<float>> readWav (const juce::File& file, double& sampleRate, juce::String& error)
{
    // JUCE's readers take the stream as given: a file that cannot be opened has to stop here.
    auto stream = file.createInputStream();

    if (stream == nullptr)
    {
        error = "cannot be opened";
        return std::nullopt;
    }

    juce::WavAudioFormat wav;
    // The reader takes over the stream, and the true flag has it deleted if no reader can be made.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (stream.release(), true));

    if (reader == nullptr)
    {
        error = "not a WAV file that can be read";
        return std::nullopt;
    }

    // Buffer lengths are int, so a longer file would not survive the cast below; at 48 kHz the
    // limit is about 12 hours.
    if (reader->lengthInSamples > std::numeric_limits<int>::max())
    {
        error = "too long to read at once";
        return std::nullopt;
    }

    juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true);
    sampleRate = reader->sampleRate;
    return buffer;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate, juce::String& error)
{
    // Written beside the file and moved over it when complete: a failed write leaves the file as it was.
    juce::TemporaryFile temporary (file);
    // Set in advance for the early returns below and cleared only once the file is in place.
    error = "cannot write " + file.getFullPathName();

    {
        // The inner scope destroys the writer before the move, which completes the WAV header and
        // closes the file.
        auto stream = temporary.getFile().createOutputStream();

        if (stream == nullptr)
            return false;

        juce::WavAudioFormat wav;
        // Gets a plain pointer because the writer owns the stream only if it is created; on
        // failure the stream is still ours to delete.
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));

        if (writer == nullptr)
        {
            error = "cannot encode " + file.getFullPathName();
            return false;
        }

        stream.release(); // the writer owns it now

        if (! writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples()))
            return false;
    }

    if (! temporary.overwriteTargetFileWithTemporary())
        return false;

    error.clear();
    return true;
}
} // namespace quillandrome::host
