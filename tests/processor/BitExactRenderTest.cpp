// Ten seconds of the heaviest setting, compared bit for bit with a stored reference: any change
// made for speed or clarity must leave every output sample as it was. After an intended change
// to the output, run with QUILLANDROME_WRITE_RENDER=1 to rewrite tests/data/heaviest-render.txt.

#include "ModulationFixture.h"
#include "ModulationProbe.h"
#include "support/EveryRoute.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numSamples = 480000;
constexpr int renderedSamples = (numSamples + blockSize - 1) / blockSize * blockSize; // whole blocks, as the reference was taken
constexpr int numChecked = 300;
constexpr int checkSpacing = 1597;

const char* referencePath() { return QUILLANDROME_TEST_DATA "/heaviest-render.txt"; }

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

// Both filters in 24 dB types in series, every source on, synchronised and routed everywhere.
void heaviest (QuillandromeAudioProcessor& p)
{
    *p.inputParameters.mode = (int) RoutingMode::serial;
    *p.filter1Parameters.type = (int) FilterType::lowPass24;
    *p.filter1Parameters.resonance = 0.7f;
    *p.filter2Parameters.power = true;
    *p.filter2Parameters.type = (int) FilterType::bandPass24;
    *p.filter2Parameters.resonance = 0.5f;
    *p.inputParameters.drive = 6.0f;
    *p.inputParameters.balance = 0.3f;
    *p.outputParameters.pan = 0.2f;
    *p.outputParameters.mix = 0.8f;

    *p.envelopeParameters.power = true;
    *p.envelopeParameters.attack = 5.0f;
    *p.envelopeParameters.decay = 200.0f;
    *p.envelopeParameters.sustain = 0.5f;
    *p.envelopeParameters.release = 300.0f;
    *p.envelopeParameters.sensitivity = 0.5f;
    *p.stepperParameters.power = true;
    *p.stepperParameters.synchronize = true;
    *p.stepperParameters.glide = 0.5f;
    *p.lfoParameters.power = true;
    *p.lfoParameters.synchronize = true;
    *p.lfoParameters.waveform = (int) LFOWaveform::random;
    *p.lfoParameters.fadeIn = 500.0f;

    routeEverything (p, 40.0f);
}

struct Render
{
    std::uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a over every output sample's bits
    std::vector<std::uint32_t> checked;         // channel (k % 2) at sample k x checkSpacing
};

Render renderHeaviest()
{
    modulation_test::ModulationFixture fixture (sampleRate, 120.0, 2);
    auto& processor = fixture.processor;
    heaviest (processor);
    ModulationProbe::seedRandom (processor, 1234);
    processor.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> main (2, renderedSamples), sideChain (1, renderedSamples), output (2, renderedSamples);
    juce::Random random (5);

    for (int n = 0; n < renderedSamples; ++n)
    {
        main.setSample (0, n, random.nextFloat() - 0.5f);
        main.setSample (1, n, random.nextFloat() - 0.5f);
        // A burst every quarter second, then exact silence: the detectors fire and release.
        sideChain.setSample (0, n, (n % 12000) < 2000 ? random.nextFloat() - 0.5f : 0.0f);
    }

    quillandrome::host::processInBlocks (processor, main, &sideChain, &output, blockSize);

    Render render;

    for (int n = 0; n < renderedSamples; ++n)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto bits = bitsOf (output.getSample (channel, n));

            for (int byte = 0; byte < 4; ++byte)
            {
                render.hash ^= (bits >> (8 * byte)) & 0xffu;
                render.hash *= 0x100000001b3ull;
            }
        }

        if (n % checkSpacing == 0 && (int) render.checked.size() < numChecked)
            render.checked.push_back (bitsOf (output.getSample ((int) render.checked.size() % 2, n)));
    }

    return render;
}
} // namespace

TEST (BitExactRender, HeaviestSettingMatchesTheReference)
{
    const auto render = renderHeaviest();
    ASSERT_EQ ((int) render.checked.size(), numChecked);

    if (std::getenv ("QUILLANDROME_WRITE_RENDER") != nullptr)
    {
        std::ofstream out (referencePath());
        char line[64];
        std::snprintf (line, sizeof line, "%016" PRIx64 "\n", render.hash);
        out << line;

        for (const auto bits : render.checked)
        {
            std::snprintf (line, sizeof line, "%08" PRIx32 "\n", bits);
            out << line;
        }

        ASSERT_TRUE (out.good()) << referencePath();
        GTEST_SKIP() << "reference rewritten: " << referencePath();
    }

    std::ifstream in (referencePath());
    ASSERT_TRUE (in.good()) << "no reference at " << referencePath();

    std::string text;
    in >> text;
    const auto expectedHash = std::stoull (text, nullptr, 16);

    for (int k = 0; k < numChecked; ++k)
    {
        ASSERT_TRUE (static_cast<bool> (in >> text)) << "reference ends at line " << k + 2;
        const auto expected = (std::uint32_t) std::stoul (text, nullptr, 16);
        std::uint32_t actual = render.checked[(size_t) k];
        float expectedValue, actualValue;
        std::memcpy (&expectedValue, &expected, sizeof expected);
        std::memcpy (&actualValue, &actual, sizeof actual);

        EXPECT_EQ (actual, expected) << "sample " << k * checkSpacing << ", channel " << k % 2 << ": " << actualValue
                                     << " instead of " << expectedValue;
    }

    EXPECT_EQ (render.hash, expectedHash) << "the output's hash differs";
}

namespace
{
// One second of the heaviest setting, centred, with the same signal on every main channel.
juce::AudioBuffer<float> renderCentred (int numChannels)
{
    modulation_test::ModulationFixture fixture (sampleRate, 120.0, 1);
    auto& processor = fixture.processor;

    auto layout = processor.getBusesLayout();
    const auto main = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    layout.inputBuses.getReference (0) = main;
    layout.outputBuses.getReference (0) = main;
    EXPECT_TRUE (processor.setBusesLayout (layout));

    heaviest (processor);
    *processor.outputParameters.pan = 0.0f;
    ModulationProbe::seedRandom (processor, 1234);
    processor.prepareToPlay (sampleRate, blockSize);

    constexpr int length = 48000;
    juce::AudioBuffer<float> input (numChannels, length), sideChain (1, length), output (numChannels, length);
    juce::Random random (9);

    for (int n = 0; n < length; ++n)
    {
        const auto x = random.nextFloat() - 0.5f;

        for (int channel = 0; channel < numChannels; ++channel)
            input.setSample (channel, n, x);

        sideChain.setSample (0, n, (n % 12000) < 2000 ? random.nextFloat() - 0.5f : 0.0f);
    }

    quillandrome::host::processInBlocks (processor, input, &sideChain, &output, blockSize);
    return output;
}
} // namespace

// A mono input runs the one-channel kernel, a stereo input both channels side by side: fed the
// same signal, each stereo channel must come out exactly as the mono one does.
TEST (BitExactRender, StereoChannelsSoundAsMonoDoes)
{
    const auto mono = renderCentred (1);
    const auto stereo = renderCentred (2);

    for (int channel = 0; channel < 2; ++channel)
        for (int n = 0; n < mono.getNumSamples(); ++n)
            ASSERT_EQ (bitsOf (stereo.getSample (channel, n)), bitsOf (mono.getSample (0, n)))
                << "channel " << channel << ", sample " << n << ": " << stereo.getSample (channel, n) << " instead of " << mono.getSample (0, n);
}
