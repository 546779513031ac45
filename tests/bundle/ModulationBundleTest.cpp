// The modulation sources as a host hears them: the side chain and the tempo move filter 1.

#include "support/HostedPlugin.h"

#include <cmath>
#include <initializer_list>

namespace
{
using namespace quillandrome::host;

constexpr double sampleRate = 48000.0;

// Both fit a whole number of cycles into every 10000-sample window.
constexpr double lowTone = 96.0;
constexpr double highTone = 4800.0;
constexpr int windowLength = 10000;

juce::AudioBuffer<float> twoTones (int length)
{
    juce::AudioBuffer<float> buffer (2, length);

    for (int i = 0; i < length; ++i)
    {
        const auto t = i / sampleRate;
        const auto value = 0.2 * std::sin (juce::MathConstants<double>::twoPi * lowTone * t)
                         + 0.2 * std::sin (juce::MathConstants<double>::twoPi * highTone * t);

        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, (float) value);
    }

    return buffer;
}

// The magnitude of one frequency over a window of channel 0 (Goertzel).
double magnitudeAt (const juce::AudioBuffer<float>& buffer, int start, double frequency)
{
    const auto coefficient = 2.0 * std::cos (juce::MathConstants<double>::twoPi * frequency / sampleRate);
    double previous = 0.0, beforePrevious = 0.0;

    for (int i = start; i < start + windowLength; ++i)
    {
        const auto current = buffer.getSample (0, i) + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }

    return std::sqrt (previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious);
}

// How much of the high tone gets through relative to the low one, in dB.
double brightnessDb (const juce::AudioBuffer<float>& buffer, int start)
{
    return juce::Decibels::gainToDecibels (magnitudeAt (buffer, start, highTone) / magnitudeAt (buffer, start, lowTone), -400.0);
}

std::unique_ptr<juce::AudioPluginInstance> loadWithSettings (std::initializer_list<std::pair<const char*, const char*>> settings)
{
    auto plugin = loadBuiltPlugin (sampleRate, 512);

    if (plugin == nullptr)
        return nullptr;

    EXPECT_TRUE (setLayout (*plugin, 2, 2));

    for (const auto& [id, text] : settings)
        EXPECT_TRUE (setParameterFromText (*plugin, id, text)) << id;

    return plugin;
}

// Bursts of 0.25 s open filter 1 through the envelope; the exact silence between them releases it.
TEST (BundleModulation, AGatedSideChainOpensFilter1InStepWithItsBursts)
{
    auto plugin = loadWithSettings ({ { "5", "200" },   // filter 1 cutoff
                                      { "17", "1" },    // envelope on
                                      { "19", "0" },    // attack
                                      { "20", "0" },    // decay
                                      { "21", "1" },    // sustain
                                      { "22", "0" },    // release
                                      { "23", "1" },    // level
                                      { "26", "100" } }); // "Envelope > Filter 1 Cutoff"
    ASSERT_NE (plugin, nullptr);

    constexpr int halfPeriod = 12000;
    constexpr int periods = 4;
    constexpr int length = 2 * halfPeriod * periods;

    juce::AudioBuffer<float> sideChain (2, length);
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < 2; ++c)
            sideChain.setSample (c, i, (i / halfPeriod) % 2 == 0 ? (i % 2 == 0 ? 0.5f : -0.5f) : 0.0f);

    const auto output = render (*plugin, twoTones (length), &sideChain, sampleRate, { 120.0, 512 });

    for (int period = 0; period < periods; ++period)
    {
        const auto burst = period * 2 * halfPeriod + 1000;
        const auto gap = burst + halfPeriod;
        EXPECT_GT (brightnessDb (output, burst), -3.0) << "burst " << period;
        EXPECT_LT (brightnessDb (output, gap), -40.0) << "gap " << period;
    }
}

// Steps of +1 and -1, one per beat at 120 BPM, swing filter 1 between its limits.
TEST (BundleModulation, ASynchronisedStepperAlternatesTheSpectrumOncePerBeat)
{
    auto plugin = loadWithSettings ({ { "5", "1000" },  // filter 1 cutoff
                                      { "31", "1" },    // stepper on
                                      { "52", "1" },    // synchronised
                                      { "32", "51.73" }, // a quarter note
                                      { "51", "1" },    // level
                                      { "55", "100" } }); // "Stepper > Filter 1 Cutoff"
    ASSERT_NE (plugin, nullptr);

    for (int step = 0; step < 16; ++step)
        EXPECT_TRUE (setParameterFromText (*plugin, juce::String (35 + step), step % 2 == 0 ? "1" : "-1"));

    constexpr int beat = 24000;
    constexpr int beats = 8;

    // The side chain is present but silent: it only has to run the modulation steps.
    const auto output = render (*plugin, twoTones (beat * beats), nullptr, sampleRate, { 120.0, 512 });

    for (int k = 0; k < beats; ++k)
    {
        const auto brightness = brightnessDb (output, k * beat + 2000);

        if (k % 2 == 0)
            EXPECT_GT (brightness, -3.0) << "beat " << k;
        else
            EXPECT_LT (brightness, -40.0) << "beat " << k;
    }
}
} // namespace
