#pragma once

#include "host/BlockLoop.h"
#include "support/HostedPlugin.h"
#include "support/Signals.h"

#include <functional>
#include <memory>

// One loaded instance of the bundle, driven through the calls a host makes: release,
// re-layout, prepare, then blocks of any size. Loading is slow, so a test keeps one
// session per sample rate and reconfigures it.
class HostedSession
{
public:
    explicit HostedSession (double rate, int maximumBlockSize = 512)
        : sampleRate (rate), maximumBlock (maximumBlockSize), plugin (loadBuiltPlugin (rate, maximumBlockSize))
    {
        if (plugin != nullptr)
            plugin->setPlayHead (&playHead);
    }

    ~HostedSession()
    {
        if (plugin != nullptr)
        {
            plugin->releaseResources();
            plugin->setPlayHead (nullptr);
        }
    }

    bool isLoaded() const { return plugin != nullptr; }

    // Deactivates, applies the layout and activates again with a new maximum block size.
    bool reconfigure (int mainChannels, int sideChainChannels, int maximumBlockSize)
    {
        plugin->releaseResources();

        if (! quillandrome::host::setLayout (*plugin, mainChannels, sideChainChannels))
            return false;

        prepare (maximumBlockSize);
        return true;
    }

    void prepare (int maximumBlockSize)
    {
        maximumBlock = maximumBlockSize;
        plugin->prepareToPlay (sampleRate, maximumBlock);
    }

    void release() { plugin->releaseResources(); }

    int mainChannels() const { return plugin->getMainBusNumInputChannels(); }
    int sideChainChannels() const { return quillandrome::host::channelsOfSideChain (*plugin); }

    using BlockSizes = quillandrome::host::BlockSizes;
    using BeforeBlock = std::function<void (int start, int numSamples)>;

    // Runs `main` (and the side chain, if any) through the plug-in in blocks whose sizes
    // `blockSize` picks, calling `beforeBlock` ahead of each; returns the main output.
    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& main,
                                      const juce::AudioBuffer<float>* sideChain,
                                      const BlockSizes& blockSize,
                                      const BeforeBlock& beforeBlock = {})
    {
        juce::AudioBuffer<float> output (juce::jmax (1, plugin->getMainBusNumOutputChannels()), main.getNumSamples());
        output.clear();

        // Blocks may pass the announced maximum, up to the whole input at once.
        quillandrome::host::processInBlocks (*plugin, main, sideChain, &output, main.getNumSamples(), blockSize,
                                             [&] (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, int start)
                                             {
                                                 if (beforeBlock)
                                                     beforeBlock (start, block.getNumSamples());

                                                 processBlock (block, midi);
                                                 playHead.advance (block.getNumSamples());
                                             });
        return output;
    }

    juce::AudioBuffer<float> process (const juce::AudioBuffer<float>& main, const juce::AudioBuffer<float>* sideChain, int blockSize)
    {
        return process (main, sideChain, [blockSize] (int) { return blockSize; });
    }

    const double sampleRate;
    int maximumBlock;

    // How each block reaches the plug-in; a test may wrap the call.
    std::function<void (juce::AudioBuffer<float>&, juce::MidiBuffer&)> processBlock = [this] (auto& buffer, auto& midi)
    { plugin->processBlock (buffer, midi); };

    quillandrome::host::FixedTempoPlayHead playHead { 120.0, sampleRate };
    std::unique_ptr<juce::AudioPluginInstance> plugin;
};
