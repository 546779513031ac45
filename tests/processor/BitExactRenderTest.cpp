// Renders of named settings, each compared bit for bit with a stored reference: any change made
// for speed or clarity must leave every output sample as it was. After an intended change to the
// output, run with QUILLANDROME_WRITE_RENDER=1 to rewrite the files in tests/data.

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
constexpr int numChecked = 300;

std::uint32_t bitsOf (float value)
{
    std::uint32_t bits;
    std::memcpy (&bits, &value, sizeof bits);
    return bits;
}

// Every source on and routed everywhere, as the heaviest setting has them.
void allSourcesOn (QuillandromeAudioProcessor& p)
{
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

    allSourcesOn (p);
}

// The gain types read the filters' gain sums, which only the stepper fills. Its two gain amounts
// differ, so a sum that lands on the other filter moves the output; they are large enough that
// the gliding steps carry each filter's summed gain past the +-24 dB clamp and back, so the unit
// of the sums and the clamp both show. A fast free stepper gives many steps in a short render.
void stepperDrivesTheGains (QuillandromeAudioProcessor& p, float amount1, float amount2)
{
    allSourcesOn (p);
    *p.lfoParameters.waveform = (int) LFOWaveform::sine;
    *p.stepperParameters.synchronize = false;
    *p.stepperParameters.frequency = 12.0f;
    *p.stepperParameters.level = 1.0f;
    *p.stepperParameters.glide = 0.3f;
    *p.stepperParameters.filter1GainAmount = amount1;
    *p.stepperParameters.filter2GainAmount = amount2;
}

// A peak boosted into the upper clamp, then a high shelf cut into the lower one.
void peakIntoHighShelf (QuillandromeAudioProcessor& p)
{
    *p.inputParameters.mode = (int) RoutingMode::serial;
    *p.inputParameters.balance = 0.3f;
    *p.inputParameters.drive = 3.0f;
    *p.filter1Parameters.type = (int) FilterType::peak12;
    *p.filter1Parameters.cutoff = 1200.0f;
    *p.filter1Parameters.resonance = 0.4f;
    *p.filter1Parameters.gain = 18.0f;
    *p.filter2Parameters.power = true;
    *p.filter2Parameters.type = (int) FilterType::highShelf12;
    *p.filter2Parameters.cutoff = 3000.0f;
    *p.filter2Parameters.resonance = 0.2f;
    *p.filter2Parameters.gain = -20.0f;

    stepperDrivesTheGains (p, 100.0f, 55.0f);
}

// A low shelf cut into the lower clamp beside a peak boosted into the upper one, both audible.
void lowShelfBesidePeak (QuillandromeAudioProcessor& p)
{
    *p.inputParameters.mode = (int) RoutingMode::parallel;
    *p.inputParameters.balance = 0.5f;
    *p.filter1Parameters.type = (int) FilterType::lowShelf12;
    *p.filter1Parameters.cutoff = 300.0f;
    *p.filter1Parameters.resonance = 0.3f;
    *p.filter1Parameters.gain = -18.0f;
    *p.filter2Parameters.power = true;
    *p.filter2Parameters.type = (int) FilterType::peak12;
    *p.filter2Parameters.cutoff = 2500.0f;
    *p.filter2Parameters.resonance = 0.6f;
    *p.filter2Parameters.gain = 12.0f;

    stepperDrivesTheGains (p, 100.0f, 80.0f);
}

struct RenderSetting
{
    const char* name;
    const char* file; // in tests/data
    void (*apply) (QuillandromeAudioProcessor&);
    int numSamples;
    int checkSpacing; // the numChecked samples kept in the file lie this far apart
};

void PrintTo (const RenderSetting& r, std::ostream* os) { *os << r.name; }

const RenderSetting renderSettings[] {
    { "Heaviest", "heaviest-render.txt", heaviest, 480000, 1597 },
    { "PeakIntoHighShelf", "peak-high-shelf-render.txt", peakIntoHighShelf, 96000, 317 },
    { "LowShelfBesidePeak", "low-shelf-peak-render.txt", lowShelfBesidePeak, 96000, 317 },
};

std::string referencePath (const RenderSetting& r) { return std::string (QUILLANDROME_TEST_DATA "/") + r.file; }

struct Render
{
    std::uint64_t hash = 0xcbf29ce484222325ull; // FNV-1a over every output sample's bits
    std::vector<std::uint32_t> checked;         // channel (k % 2) at sample k x checkSpacing
};

Render render (const RenderSetting& setting)
{
    modulation_test::ModulationFixture fixture (sampleRate, 120.0, 2);
    auto& processor = fixture.processor;
    setting.apply (processor);
    ModulationProbe::seedRandom (processor, 1234);
    processor.prepareToPlay (sampleRate, blockSize);

    const auto renderedSamples = (setting.numSamples + blockSize - 1) / blockSize * blockSize; // whole blocks, as the references were taken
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

    Render result;

    for (int n = 0; n < renderedSamples; ++n)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto bits = bitsOf (output.getSample (channel, n));

            for (int byte = 0; byte < 4; ++byte)
            {
                result.hash ^= (bits >> (8 * byte)) & 0xffu;
                result.hash *= 0x100000001b3ull;
            }
        }

        if (n % setting.checkSpacing == 0 && (int) result.checked.size() < numChecked)
            result.checked.push_back (bitsOf (output.getSample ((int) result.checked.size() % 2, n)));
    }

    return result;
}

class StoredRender : public ::testing::TestWithParam<RenderSetting>
{
};
} // namespace

TEST_P (StoredRender, MatchesItsReference)
{
    const auto& setting = GetParam();
    const auto path = referencePath (setting);
    const auto rendered = render (setting);
    ASSERT_EQ ((int) rendered.checked.size(), numChecked);

    if (std::getenv ("QUILLANDROME_WRITE_RENDER") != nullptr)
    {
        std::ofstream out (path);
        char line[64];
        std::snprintf (line, sizeof line, "%016" PRIx64 "\n", rendered.hash);
        out << line;

        for (const auto bits : rendered.checked)
        {
            std::snprintf (line, sizeof line, "%08" PRIx32 "\n", bits);
            out << line;
        }

        ASSERT_TRUE (out.good()) << path;
        GTEST_SKIP() << "reference rewritten: " << path;
    }

    std::ifstream in (path);
    ASSERT_TRUE (in.good()) << "no reference at " << path;

    std::string text;
    in >> text;
    const auto expectedHash = std::stoull (text, nullptr, 16);

    for (int k = 0; k < numChecked; ++k)
    {
        ASSERT_TRUE (static_cast<bool> (in >> text)) << "reference ends at line " << k + 2;
        const auto expected = (std::uint32_t) std::stoul (text, nullptr, 16);
        std::uint32_t actual = rendered.checked[(size_t) k];
        float expectedValue, actualValue;
        std::memcpy (&expectedValue, &expected, sizeof expected);
        std::memcpy (&actualValue, &actual, sizeof actual);

        EXPECT_EQ (actual, expected) << "sample " << k * setting.checkSpacing << ", channel " << k % 2 << ": " << actualValue
                                     << " instead of " << expectedValue;
    }

    EXPECT_EQ (rendered.hash, expectedHash) << "the output's hash differs";
}

INSTANTIATE_TEST_SUITE_P (BitExactRender,
                          StoredRender,
                          ::testing::ValuesIn (renderSettings),
                          [] (const ::testing::TestParamInfo<RenderSetting>& testInfo) { return std::string (testInfo.param.name); });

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
