// The signal chain through the processor, in-process.

#include "support/ProcessorHarness.h"

#include "core/ChoiceLists.h"
#include "engine/SoftClip.h"

#include <gtest/gtest.h>

namespace
{
using namespace signals;

// The fast exponential the engine uses, written out here.
double fastExp (double y)
{
    return (1680.0 + y * (840.0 + y * (180.0 + y * (20.0 + y)))) / (1680.0 + y * (-840.0 + y * (180.0 + y * (-20.0 + y))));
}

// Steady-state gain, in dB, of a sine through the processor as it stands.
double gainAt (ProcessorHarness& harness, double frequency, float amplitude = 0.1f)
{
    const auto length = (int) harness.sampleRate;
    const auto input = sine (frequency, harness.sampleRate, length, amplitude);
    const auto output = harness.process (input);
    const auto tail = length / 2;
    return juce::Decibels::gainToDecibels (rms (output, 0, tail, tail) / rms (input, 0, tail, tail), -400.0);
}

TEST (SignalChain, FactoryDefaultsAreALowPassJustBelowTwentyKilohertz)
{
    ProcessorHarness harness;
    harness.prepare();

    // The note number of 20 kHz does not map back exactly through the fast exponential.
    const auto note = 12.0f * std::log2 (20000.0f * 0.0022727272f) + 69.0f;
    const auto cutoff = (float) (440.0 * fastExp ((double) ((-69.0f) + note) * 0.057762265046666664));
    EXPECT_NEAR (cutoff / 20000.0f, 0.99f, 0.005f);

    EXPECT_NEAR (gainAt (harness, cutoff), -3.0103, 0.02);
    EXPECT_NEAR (gainAt (harness, 1000.0), 0.0, 0.01);
}

TEST (SignalChain, FactoryDefaultsSoftClipLoudInput)
{
    ProcessorHarness harness;
    *harness.processor.filter1Parameters.power = false;
    harness.prepare();

    const auto input = noise (4096, 2, 1.5f);
    const auto output = harness.process (input);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (c, i), softClip (input.getSample (c, i)));
}

TEST (SignalChain, DriveOfTwentyFourDecibels)
{
    ProcessorHarness harness;
    *harness.processor.filter1Parameters.power = false;
    *harness.processor.inputParameters.drive = 24.0f;
    harness.prepare();

    const auto driveGain = (float) fastExp (24.0f * 0.1151292546495);
    EXPECT_LT (driveGain, std::pow (10.0f, 24.0f / 20.0f));

    // The first block glides up from the smoothers' initial 0.
    const auto output = harness.process (constant (0.01f, 2048));
    EXPECT_LT (output.getSample (0, 0), 0.01f * driveGain);
    EXPECT_EQ (output.getSample (0, 1500), 0.01f * driveGain);
    EXPECT_EQ (output.getSample (1, 2047), 0.01f * driveGain);
}

TEST (SignalChain, SerialWithBothFiltersOffReturnsTheClippedInput)
{
    ProcessorHarness harness;
    *harness.processor.filter1Parameters.power = false;
    *harness.processor.inputParameters.balance = 0.37f;
    harness.prepare();

    const auto input = noise (2048, 2, 0.6f);
    const auto output = harness.process (input);

    for (int i = 0; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (output.getSample (1, i), input.getSample (1, i), 1.0e-7f);
}

struct BalanceCase
{
    const char* description;
    int mode;
    float balance;
    bool filter1On, filter2On;
    double expectedGainDb; // of a 5 kHz tone, with each powered filter a 20 Hz low-pass
};

class Balance : public ::testing::TestWithParam<BalanceCase> {};

TEST_P (Balance, SplitsTheSignalBetweenTheFilters)
{
    const auto& c = GetParam();
    ProcessorHarness harness;
    auto& p = harness.processor;
    *p.inputParameters.mode = c.mode;
    *p.inputParameters.balance = c.balance;
    *p.filter1Parameters.power = c.filter1On;
    *p.filter1Parameters.cutoff = 20.0f;
    *p.filter2Parameters.power = c.filter2On;
    *p.filter2Parameters.cutoff = 20.0f;
    harness.prepare();

    const auto gain = gainAt (harness, 5000.0);

    if (c.expectedGainDb < -60.0)
        EXPECT_LT (gain, -60.0) << c.description;
    else
        EXPECT_NEAR (gain, c.expectedGainDb, 0.01) << c.description;
}

INSTANTIATE_TEST_SUITE_P (
    SignalChain,
    Balance,
    ::testing::Values (BalanceCase { "parallel, all to filter 2 (off)", 1, 1.0f, true, false, 0.0 },
                       BalanceCase { "parallel, all to filter 1 (off)", 1, 0.0f, false, true, 0.0 },
                       BalanceCase { "parallel, all to filter 1 (on)", 1, 0.0f, true, false, -100.0 },
                       BalanceCase { "parallel, half each, filter 1 on", 1, 0.5f, true, false, -6.0206 },
                       BalanceCase { "serial, all past filter 1, filter 2 on", 0, 1.0f, true, true, -100.0 },
                       BalanceCase { "serial, all past filter 1, filter 2 off", 0, 1.0f, true, false, 0.0 },
                       BalanceCase { "serial, all through filter 1", 0, 0.0f, true, false, -100.0 }));

// In parallel each filter hears its share of the clipped input and the two outputs are added.
// Each path alone is the processor in series with the other filter off: at balance 0 filter 2
// passes what filter 1 made, at balance 1 filter 1 passes silence and filter 2 hears everything.
// The filters are linear and halving is exact in binary floating point, so at balance 0.5 each
// path gives, to the bit, half of what it gives alone, and the output must be half of the one
// plus half of the other, to the bit.
struct ParallelCase
{
    const char* name;
    FilterType type1;
    float cutoff1, gain1;
    FilterType type2;
    float cutoff2, gain2;
};

void PrintTo (const ParallelCase& c, std::ostream* os) { *os << c.name; }

class ParallelSum : public ::testing::TestWithParam<ParallelCase>
{
protected:
    static juce::AudioBuffer<float> render (RoutingMode mode, float balance, bool power1, bool power2, const juce::AudioBuffer<float>& input)
    {
        const auto& c = GetParam();
        ProcessorHarness harness;
        auto& p = harness.processor;
        *p.inputParameters.mode = (int) mode;
        *p.inputParameters.balance = balance;
        *p.filter1Parameters.power = power1;
        *p.filter1Parameters.type = (int) c.type1;
        *p.filter1Parameters.cutoff = c.cutoff1;
        *p.filter1Parameters.resonance = 0.5f;
        *p.filter1Parameters.gain = c.gain1;
        *p.filter2Parameters.power = power2;
        *p.filter2Parameters.type = (int) c.type2;
        *p.filter2Parameters.cutoff = c.cutoff2;
        *p.filter2Parameters.resonance = 0.5f;
        *p.filter2Parameters.gain = c.gain2;
        harness.prepare();
        // The smoothers glide to their targets on silence, which leaves the filters at rest.
        harness.process (constant (0.0f, 2048));
        return harness.process (input);
    }
};

TEST_P (ParallelSum, OutputIsTheSumOfBothPaths)
{
    const auto input = noise (9600, 2, 0.5f);
    const auto path1 = render (RoutingMode::serial, 0.0f, true, false, input);
    const auto path2 = render (RoutingMode::serial, 1.0f, false, true, input);
    const auto both = render (RoutingMode::parallel, 0.5f, true, true, input);

    for (int c = 0; c < 2; ++c)
    {
        // Each path is clearly heard, so a path dropped or subtracted shows.
        EXPECT_GT (rms (path1, c, 0, input.getNumSamples()), 0.02) << "channel " << c;
        EXPECT_GT (rms (path2, c, 0, input.getNumSamples()), 0.02) << "channel " << c;

        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (both.getSample (c, i), 0.5f * path1.getSample (c, i) + 0.5f * path2.getSample (c, i))
                << "channel " << c << ", sample " << i << ": path 1 " << path1.getSample (c, i) << ", path 2 " << path2.getSample (c, i);
    }
}

INSTANTIATE_TEST_SUITE_P (SignalChain,
                          ParallelSum,
                          ::testing::Values (ParallelCase { "LowPassBesideHighPass", FilterType::lowPass12, 800.0f, 0.0f, FilterType::highPass12, 3000.0f, 0.0f },
                                             ParallelCase { "BandPass24BesideCombMinus", FilterType::bandPass24, 1000.0f, 0.0f, FilterType::combMinus, 440.0f, 0.0f },
                                             ParallelCase { "PeakBesideLowShelf", FilterType::peak12, 1000.0f, 9.0f, FilterType::lowShelf12, 300.0f, -6.0f }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

// At full resonance a comb's feedback stops at 0.99. Held at a constant, a comb settles at
// 1 + 0.99 / (1 - 0.99) = 101 times it ("Comb +") or 1 - 1 / 1.99 of it ("Comb -"). Once the
// input stops, the line's content comes round again every round trip, 0.99 times as loud each
// time (and of the other sign for "Comb -"). A feedback of 1 would never settle: "Comb +" would
// grow by the input every round trip, "Comb -" would flip between the input and 0, and the
// ring-out would never fade.
struct CombCase
{
    const char* name;
    int filter;
    FilterType type;
    double settledGain; // output over the held input
    double firstRound;  // output over the held input in the first round trip after it stops
    double perRound;    // each round trip's output over the one before
};

void PrintTo (const CombCase& c, std::ostream* os) { *os << c.name; }

class CombAtFullResonance : public ::testing::TestWithParam<CombCase>
{
};

TEST_P (CombAtFullResonance, SettlesAndRingsOutByTheFeedbackLimit)
{
    const auto& c = GetParam();
    ProcessorHarness harness;
    auto& p = harness.processor;

    // 440 Hz is note 69, where the cutoff's exponential is exactly 1: a round trip lasts 48000 / 440 samples.
    constexpr double roundTrip = 48000.0 / 440.0;
    const auto combOn = [&c] (auto& filter)
    {
        *filter.power = true;
        *filter.type = (int) c.type;
        *filter.cutoff = 440.0f;
        *filter.resonance = 1.0f;
    };

    // Filter 1 is on only when it holds the comb; off, it passes the whole input (balance 0) to filter 2.
    *p.filter1Parameters.power = false;
    c.filter == 1 ? combOn (p.filter1Parameters) : combOn (p.filter2Parameters);
    harness.prepare();
    harness.process (constant (0.0f, 2048));

    // Three seconds held (1320 round trips: 0.99^1320 < 2e-6), then a second of silence.
    constexpr float held = 0.01f;
    constexpr int holdLength = 144000;
    auto input = constant (held, holdLength + 48000);

    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (input.getWritePointer (ch, holdLength), 0.0f, 48000);

    const auto output = harness.process (input);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_NEAR (output.getSample (ch, holdLength - 1), held * c.settledGain, 1.0e-4 * held * c.settledGain) << "channel " << ch;

        // Read mid-way through each round trip, away from the cubic read's smear where one round
        // meets the next. 1 % is a tenth of what a feedback of 1 makes of the tenth round trip.
        for (const auto round : { 0, 1, 2, 10, 100, 430 })
        {
            const auto expected = held * c.firstRound * std::pow (c.perRound, round);
            EXPECT_NEAR (output.getSample (ch, holdLength + (int) ((round + 0.5) * roundTrip)), expected, 0.01 * std::abs (expected))
                << "round trip " << round << ", channel " << ch;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (SignalChain,
                          CombAtFullResonance,
                          ::testing::Values (CombCase { "Filter1CombPlus", 1, FilterType::combPlus, 101.0, 100.0, 0.99 },
                                             CombCase { "Filter1CombMinus", 1, FilterType::combMinus, 1.0 - 1.0 / 1.99, -1.0 / 1.99, -0.99 },
                                             CombCase { "Filter2CombPlus", 2, FilterType::combPlus, 101.0, 100.0, 0.99 },
                                             CombCase { "Filter2CombMinus", 2, FilterType::combMinus, 1.0 - 1.0 / 1.99, -1.0 / 1.99, -0.99 }),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (SignalChain, OutputLevel)
{
    for (const auto level : { 12.0f, -6.5f, -100.0f })
    {
        ProcessorHarness harness;
        *harness.processor.filter1Parameters.power = false;
        *harness.processor.outputParameters.level = level;
        harness.prepare();

        const auto input = noise (1024, 2, 0.5f);
        const auto output = harness.process (input);
        const auto gain = level > -100.0f ? std::pow (10.0f, level * 0.05f) : 0.0f;

        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_EQ (output.getSample (0, i), input.getSample (0, i) * gain) << "level " << level;
    }
}

TEST (SignalChain, MixZeroPassesTheDrySignalTimesTheLevel)
{
    ProcessorHarness harness;
    auto& p = harness.processor;
    *p.inputParameters.drive = 12.0f;
    *p.filter1Parameters.cutoff = 500.0f;
    *p.outputParameters.mix = 0.0f;
    *p.outputParameters.level = -6.0f;
    harness.prepare();

    const auto input = noise (9600, 2, 0.9f);
    const auto output = harness.process (input);
    const auto gain = std::pow (10.0f, -6.0f * 0.05f);

    // The mix glides from its initial full wet over 50 ms.
    for (int i = 2400; i < input.getNumSamples(); ++i)
        ASSERT_EQ (output.getSample (1, i), input.getSample (1, i) * gain) << i;
}

TEST (SignalChain, PanScalesTheSidesAndLeavesMonoAlone)
{
    {
        ProcessorHarness harness;
        *harness.processor.filter1Parameters.power = false;
        *harness.processor.outputParameters.pan = -1.0f;
        harness.prepare();

        const auto input = noise (9600, 2, 0.3f);
        const auto output = harness.process (input);
        const auto last = input.getNumSamples() - 1;
        EXPECT_FLOAT_EQ (output.getSample (0, last), 2.0f * input.getSample (0, last));
        EXPECT_EQ (output.getSample (1, last), 0.0f);
    }
    {
        ProcessorHarness harness (48000.0, 1);
        *harness.processor.filter1Parameters.power = false;
        *harness.processor.outputParameters.pan = -1.0f;
        harness.prepare();

        const auto input = noise (9600, 1, 0.3f);
        EXPECT_TRUE (identical (harness.process (input), input));
    }
}

// A step of the drive reaches its target after floor(0.02205 x rate) samples.
TEST (SignalChain, SmoothersGlideOverTheirRamp)
{
    for (const auto& [rate, steps] : { std::pair { 44100.0, 972 }, std::pair { 48000.0, 1058 } })
    {
        ProcessorHarness harness (rate);
        *harness.processor.filter1Parameters.power = false;
        harness.prepare();
        harness.process (constant (0.01f, 64));

        *harness.processor.inputParameters.drive = 12.0f;
        const auto output = harness.process (constant (0.01f, 2048));
        const auto target = output.getSample (0, 2047);

        EXPECT_EQ (output.getSample (0, steps - 1), target) << rate;
        EXPECT_LT (output.getSample (0, steps - 2), target) << rate;
        EXPECT_GT (output.getSample (0, 0), 0.01f) << rate;
    }
}

TEST (SignalChain, SecondPrepareKeepsTheFilterRingingAndEmptiesTheCombs)
{
    const auto impulseThenSilence = []
    {
        juce::AudioBuffer<float> buffer (2, 256);
        buffer.clear();
        buffer.setSample (0, 0, 0.5f);
        buffer.setSample (1, 0, 0.5f);
        return buffer;
    }();
    const auto silence = constant (0.0f, 256);

    {
        ProcessorHarness harness;
        *harness.processor.filter1Parameters.cutoff = 1000.0f;
        *harness.processor.filter1Parameters.resonance = 1.0f;
        harness.prepare();
        harness.process (constant (0.0f, 2048)); // let the cutoff glide to its value
        harness.process (impulseThenSilence);
        harness.prepare();
        EXPECT_GT (rms (harness.process (silence), 0, 0, 256), 1.0e-3);
    }
    {
        ProcessorHarness harness;
        *harness.processor.filter1Parameters.type = (int) FilterType::combPlus;
        *harness.processor.filter1Parameters.cutoff = 1000.0f; // a 48-sample delay
        *harness.processor.filter1Parameters.resonance = 0.99f;
        harness.prepare();
        harness.process (constant (0.0f, 2048));
        EXPECT_GT (rms (harness.process (impulseThenSilence), 0, 64, 192), 1.0e-3);
        harness.prepare();
        EXPECT_EQ (rms (harness.process (silence), 0, 0, 256), 0.0);
    }
}

TEST (SignalChain, BlockSizesDoNotChangeTheResult)
{
    const auto input = noise (3000, 2, 0.8f);
    const auto render = [&input] (int blockSize, int maxBlock)
    {
        ProcessorHarness harness (48000.0, 2, 2, maxBlock);
        auto& p = harness.processor;
        *p.filter1Parameters.type = (int) FilterType::bandPass24;
        *p.filter1Parameters.cutoff = 700.0f;
        *p.filter1Parameters.resonance = 0.6f;
        *p.filter2Parameters.power = true;
        *p.filter2Parameters.type = (int) FilterType::combMinus;
        *p.inputParameters.balance = 0.4f;
        *p.outputParameters.pan = 0.3f;
        *p.outputParameters.mix = 0.7f;
        harness.prepare();
        return harness.process (input, nullptr, blockSize);
    };

    const auto reference = render (512, 512);
    EXPECT_TRUE (identical (render (1, 512), reference));
    EXPECT_TRUE (identical (render (17, 512), reference));
    EXPECT_TRUE (identical (render (333, 512), reference));
    // Longer than announced: processed in slices, never past the prepared buffers.
    EXPECT_TRUE (identical (render (1500, 512), reference));
    EXPECT_TRUE (identical (render (3000, 64), reference));
}

TEST (SignalChain, EmptyBlockChangesNothing)
{
    ProcessorHarness harness;
    harness.prepare();
    const auto output = harness.process (juce::AudioBuffer<float> (2, 0));
    EXPECT_EQ (output.getNumSamples(), 0);
}

TEST (SignalChain, WithoutATransportPositionTheBlockPassesUntouched)
{
    ProcessorHarness harness;
    *harness.processor.inputParameters.drive = 24.0f;
    harness.transport.hasPosition = false;
    harness.prepare();

    const auto input = noise (1024, 2, 0.9f);
    EXPECT_TRUE (identical (harness.process (input), input));

    harness.processor.setPlayHead (nullptr);
    EXPECT_TRUE (identical (harness.process (input), input));
    EXPECT_EQ (harness.processor.hostBpm.load(), 0.0f);
}

TEST (SignalChain, HostTempoIsKeptUntilTheHostReportsAnother)
{
    ProcessorHarness harness;
    harness.prepare();
    EXPECT_EQ (harness.processor.hostBpm.load(), 0.0f);

    harness.transport.bpm = 97.5;
    harness.process (constant (0.0f, 64));
    EXPECT_EQ (harness.processor.hostBpm.load(), 97.5f);

    harness.transport.bpm.reset();
    harness.process (constant (0.0f, 64));
    EXPECT_EQ (harness.processor.hostBpm.load(), 97.5f);
}

struct RateCase
{
    double rate;
    int mainChannels, sideChannels;
};

class SampleRates : public ::testing::TestWithParam<RateCase> {};

TEST_P (SampleRates, ResonantFiltersAtTheTopStayBounded)
{
    const auto& c = GetParam();

    for (const auto type : { FilterType::lowPass24, FilterType::highShelf12, FilterType::combPlus, FilterType::peak12 })
    {
        ProcessorHarness harness (c.rate, c.mainChannels, c.sideChannels, 1024);
        auto& p = harness.processor;
        *p.filter1Parameters.type = (int) type;
        *p.filter1Parameters.resonance = 1.0f;
        *p.filter1Parameters.gain = 24.0f;
        *p.filter2Parameters.power = true;
        *p.filter2Parameters.type = (int) type;
        *p.filter2Parameters.resonance = 1.0f;
        *p.inputParameters.drive = 24.0f;
        *p.outputParameters.level = 12.0f;
        harness.prepare();

        const auto input = noise ((int) c.rate / 4, c.mainChannels, 1.0f);
        const auto side = noise ((int) c.rate / 4, juce::jmax (1, c.sideChannels), 1.0f, 7);
        const auto output = harness.process (input, &side, 1024);

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_TRUE (std::isfinite (output.getSample (ch, i)) && std::abs (output.getSample (ch, i)) < 1.0e6f)
                    << c.rate << " Hz, type " << (int) type << ", sample " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (SignalChain,
                          SampleRates,
                          ::testing::Values (RateCase { 22050.0, 2, 2 },
                                             RateCase { 32000.0, 1, 0 },
                                             RateCase { 44100.0, 2, 1 },
                                             RateCase { 96000.0, 1, 4 },
                                             RateCase { 192000.0, 2, 0 }));
} // namespace
