#pragma once

#include "host/PluginHost.h"

#include <gtest/gtest.h>

// A fresh instance of the built bundle, loaded through JUCE's VST 3 hosting.
inline std::unique_ptr<juce::AudioPluginInstance> loadBuiltPlugin (double sampleRate = 48000.0, int blockSize = 512)
{
    auto loaded = quillandrome::host::loadBundle (quillandrome::host::defaultBundle(), sampleRate, blockSize);
    EXPECT_NE (loaded.instance, nullptr) << loaded.error;
    return std::move (loaded.instance);
}
