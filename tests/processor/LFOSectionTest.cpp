/*
 * Runs the processor and checks the LFO value it shows at each sample: its rate, fade-in, restart,
 * power switch, random draws and pulse width. Cycle lengths are measured on a rising ramp, whose
 * sudden falls cycleStarts turns into sample positions; the other checks compare single samples
 * with the phase worked out by hand. Successive runs on one rig continue from the same phase, so
 * parameters changed between two runs act on an LFO already under way.
 */
#include "ModulationFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace modulation_test;

namespace
{
// A processor whose LFO runs free at full level, with a side chain.
class LFORig
{
public:
    // Without a value for bpm the host reports no tempo. Synchronisation is switched off here, so
    // a test that wants it must turn it on itself.
    explicit LFORig (double sampleRate = 48000.0, std::optional<double> bpm = 120.0) : fixture (sampleRate, bpm)
    {
        *lfo.power = true;
        *lfo.level = 1.0f;
        *lfo.synchronize = false;
    }

    void setWaveform (LFOWaveform waveform) { *lfo.waveform = (int) waveform; }

    std::vector<float> runLFO (int samples, const SideChain& sideChain = steady)
    {
        std::vector<float> trace;

        for (const auto& values : fixture.run (samples, sideChain))
            trace.push_back (values.lfo);

        return trace;
    }

    ModulationFixture fixture;
    LFOParameters& lfo = fixture.processor.lfoParameters;
};

// The rig is a class apart from the test fixture so that a test can also create a second LFO
// beside its own.
class LFOSection : public ::testing::Test, protected LFORig
{
protected:
    explicit LFOSection (double sampleRate = 48000.0, std::optional<double> bpm = 120.0) : LFORig (sampleRate, bpm) {}
};

// The samples at which a rising ramp falls back: the first step of each new cycle.
std::vector<int> cycleStarts (const std::vector<float>& rampUp)
{
    std::vector<int> starts;

    // The ramp climbs from -1 to 1 in small steps and falls by nearly 2 at a wrap, so a drop of
    // more than 0.5 can only be a new cycle. Sample 0 is not listed: the first entry is the length
    // of the first cycle.
    for (size_t i = 1; i < rampUp.size(); ++i)
        if (rampUp[i] < rampUp[i - 1] - 0.5f)
            starts.push_back ((int) i);

    return starts;
}

struct RateCase
{
    const char* name;
    bool synchronised;
    float frequency;
    double bpm;
    double sampleRate;
    double cycleSeconds;
};

// GoogleTest calls this to describe a case in its messages, in place of the struct's raw bytes.
void PrintTo (const RateCase& c, std::ostream* os) { *os << c.name; }

class LFORate : public LFOSection, public ::testing::WithParamInterface<RateCase>
{
protected:
    // The fixture takes sample rate and tempo when it is built, so they are read from the
    // parameter here and not in the test's body.
    LFORate() : LFOSection (GetParam().sampleRate, GetParam().bpm) {}
};

TEST_P (LFORate, OneCyclePerNoteValueOrHertz)
{
    const auto& c = GetParam();
    setWaveform (LFOWaveform::rampUp);
    *lfo.synchronize = c.synchronised;
    *lfo.frequency = c.frequency;

    const auto cycleSamples = c.cycleSeconds * c.sampleRate;
    // Two and a half cycles contain exactly two wraps, with half a cycle to spare on either side.
    const auto starts = cycleStarts (runLFO ((int) (cycleSamples * 2.5)));

    ASSERT_EQ (starts.size(), 2u);
    EXPECT_NEAR (starts[0], cycleSamples, cycleSamples * 0.002 + 1);
    EXPECT_NEAR (starts[1] - starts[0], cycleSamples, cycleSamples * 0.002 + 1);
}

// When synchronised, the frequency is a place on the rate scale, not hertz. At 120 BPM a beat
// lasts 0.5 s, so sixteen bars of four beats take 32 s and a 1/64 triplet, 24 to the beat, 1/48 s.
// The slowest case runs at 1000 Hz to keep its 80 seconds down to 80000 samples.
INSTANTIATE_TEST_SUITE_P (
    Rates,
    LFORate,
    ::testing::Values (RateCase { "free 2 Hz", false, 2.0f, 120.0, 48000.0, 0.5 },
                       RateCase { "free 100 Hz", false, 100.0f, 120.0, 48000.0, 0.01 },
                       RateCase { "quarter at 120 BPM", true, 51.73f, 120.0, 48000.0, 0.5 },
                       RateCase { "quarter at 90 BPM", true, 51.73f, 90.0, 48000.0, 2.0 / 3.0 },
                       RateCase { "sixteen bars at 120 BPM", true, 0.01f, 120.0, 1000.0, 32.0 },
                       RateCase { "sixty-fourth triplet at 120 BPM", true, 100.0f, 120.0, 48000.0, 1.0 / 48.0 }));

struct EnvelopeRateCase
{
    const char* name;
    bool synchronised;
    double cycleSeconds;
};

void PrintTo (const EnvelopeRateCase& c, std::ostream* os) { *os << c.name; }

class LFOFrequencyFromTheEnvelope : public LFOSection, public ::testing::WithParamInterface<EnvelopeRateCase>
{
};

// The envelope's share is added in the frequency's own units: hertz free, the rate scale synchronised.
TEST_P (LFOFrequencyFromTheEnvelope, RaisesTheFrequencyValueByTheAmount)
{
    auto& env = fixture.processor.envelopeParameters;
    *env.power = true;
    *env.level = 1.0f;
    *env.lfoFrequencyAmount = 100.0f;

    setWaveform (LFOWaveform::rampUp);
    *lfo.synchronize = GetParam().synchronised;
    *lfo.frequency = 0.01f;

    const auto cycleSamples = GetParam().cycleSeconds * 48000.0;
    const auto starts = cycleStarts (runLFO ((int) (cycleSamples * 3.5)));

    ASSERT_GE (starts.size(), 3u);
    // The first cycle is left out, as the envelope has yet to rise from 0 during it. The cycles
    // expected are 480 samples free and 1000 synchronised.
    EXPECT_NEAR (starts[2] - starts[1], cycleSamples, 2.0);
}

INSTANTIATE_TEST_SUITE_P (Modes,
                          LFOFrequencyFromTheEnvelope,
                          ::testing::Values (EnvelopeRateCase { "free runs at 100 Hz", false, 0.01 },
                                             EnvelopeRateCase { "synchronised plays 1/64t", true, 2.5 / 120.0 }));

TEST_F (LFOSection, FreeFadeInRisesLinearlyAfterEachRestart)
{
    // A square stands at 1 or -1, so its magnitude is the gain of the fade alone.
    setWaveform (LFOWaveform::square);
    *lfo.frequency = 1.0f;
    *lfo.fadeIn = 1000.0f;
    *lfo.reset = true;

    // Fires at sample 0, re-arms at 60000 and fires again at 60001.
    const auto trace = runLFO (90000, [] (juce::int64 s) { return s == 60000 ? 0.0f : 0.5f; });

    // The fade lasts 48000 samples and has already moved one step at sample 0: sample 35999 shows
    // 36000 / 48000 = 0.75.
    for (int n : { 0, 11999, 23999, 35999 })
        EXPECT_NEAR (std::abs (trace[(size_t) n]), (n + 1) / 48000.0, 1.0e-3) << "sample " << n;

    for (int n : { 48000, 50000, 59999 })
        EXPECT_FLOAT_EQ (std::abs (trace[(size_t) n]), 1.0f) << "sample " << n;

    // The fade begins again from nothing here, although it was complete before the restart.
    for (int n : { 0, 11999, 23999 })
        EXPECT_NEAR (std::abs (trace[(size_t) (60001 + n)]), (n + 1) / 48000.0, 1.0e-3) << "restart + " << n;
}

TEST_F (LFOSection, ZeroToOneAmplitudeRunsTheSineAroundOneHalf)
{
    setWaveform (LFOWaveform::sine);
    *lfo.frequency = 1.0f;
    *lfo.amplitudeType = (int) AmplitudeType::unipolar;

    const auto trace = runLFO (48000);
    EXPECT_NEAR (*std::min_element (trace.begin(), trace.end()), 0.0f, 1.0e-6f);
    EXPECT_NEAR (*std::max_element (trace.begin(), trace.end()), 1.0f, 1.0e-6f);
    // Sample 23999 ends the first half of the cycle, where the sine crosses its centre.
    EXPECT_NEAR (trace[23999], 0.5f, 1.0e-3f);
}

TEST_F (LFOSection, ATransientRestartsAtTheResetPoint)
{
    setWaveform (LFOWaveform::sine);
    *lfo.frequency = 1.0f;
    *lfo.reset = true;
    *lfo.resetPoint = 0.5f;

    const auto trace = runLFO (30000, [] (juce::int64 s) { return s < 10000 ? 0.0f : 0.5f; });

    EXPECT_GT (trace[9999], 0.9f); // free-running up to the transient
    // Half way through its cycle the sine crosses zero downwards. The restart sample is already
    // one step past that point, hence just below 0, and 12000 steps make the quarter cycle that
    // leads to -1.
    EXPECT_LT (trace[10000], 0.0f);
    EXPECT_GT (trace[10000], -0.001f);
    EXPECT_LT (trace[10001], trace[10000]);
    EXPECT_NEAR (trace[10000 + 11999], -1.0f, 1.0e-4f);
}

TEST_F (LFOSection, ATransientChangesNothingWithResetOff)
{
    setWaveform (LFOWaveform::rampUp);
    *lfo.frequency = 1.0f;
    *lfo.resetPoint = 0.5f;

    const auto trace = runLFO (12000, [] (juce::int64 s) { return s < 10000 ? 0.0f : 0.5f; });
    // One step of the ramp is 2 / 48000. A restart at the middle of the cycle would make it leap
    // by about 0.58 instead.
    EXPECT_NEAR (trace[10000] - trace[9999], 2.0f / 48000.0f, 1.0e-5f);
}

TEST_F (LFOSection, PowerOffShowsZeroAndHoldsThePhase)
{
    setWaveform (LFOWaveform::rampUp);
    *lfo.frequency = 1.0f;

    const auto before = runLFO (12000).back();
    EXPECT_NEAR (before, -0.5f, 1.0e-3f);

    *lfo.power = false;
    for (auto value : runLFO (5000))
        ASSERT_EQ (value, 0.0f);

    *lfo.power = true;
    // The ramp goes on one step from where it stopped; had the phase run on while the power was
    // off, it would be about 0.21 higher.
    EXPECT_NEAR (runLFO (1).back() - before, 2.0f / 48000.0f, 1.0e-5f);
}

// The random waveform draws at the step that passes the end of a cycle; at a glide of 0 the new
// value shows one step later, when a ramp at the same rate has just started its next cycle.
TEST_F (LFOSection, RandomDrawsOncePerCycleAndShowsEachValueOneStepLater)
{
    setWaveform (LFOWaveform::random);
    *lfo.pulsewidth = 0.0f;
    *lfo.frequency = 100.0f;

    // A second processor plays the ramp at the same rate from the same start, so its wraps show
    // where the random LFO's cycles end.
    LFORig rampRun;
    rampRun.setWaveform (LFOWaveform::rampUp);
    *rampRun.lfo.frequency = 100.0f;

    const auto random = runLFO (48000);
    const auto ramp = rampRun.runLFO (48000);
    const auto starts = cycleStarts (ramp);
    ASSERT_GE (starts.size(), 98u);

    int changes = 0;

    for (size_t i = 1; i < random.size(); ++i)
    {
        if (juce::exactlyEqual (random[i], random[i - 1]))
            continue;

        ++changes;
        EXPECT_TRUE (std::binary_search (starts.begin(), starts.end(), (int) i)) << "changed at sample " << i;
        EXPECT_FLOAT_EQ (ramp[i - 1], 1.0f) << "the draw step ends a cycle";
    }

    // Two draws in a row may be equal, but hardly ever.
    EXPECT_GE (changes, (int) starts.size() - 2);
    EXPECT_LE (changes, (int) starts.size());
}

TEST_F (LFOSection, RandomAtFullGlideMovesSmoothlyWithATimeConstantOfOneCycle)
{
    setWaveform (LFOWaveform::random);
    *lfo.pulsewidth = 1.0f;
    *lfo.frequency = 100.0f;

    const auto trace = runLFO (48000);
    auto moving = 0;

    for (size_t i = 1; i < trace.size(); ++i)
    {
        // One step covers 1/480 of the distance to a target at most 2 away.
        ASSERT_LE (std::abs (trace[i] - trace[i - 1]), 2.0f / 480.0f + 1.0e-6f) << "sample " << i;
        moving += juce::exactlyEqual (trace[i], trace[i - 1]) ? 0 : 1;
    }

    // The bound above would also hold for a value that never moves, so nearly all of the 47999
    // steps must show a change.
    EXPECT_GT (moving, 47000);
}

class LFOFullPulseWidth : public LFOSection, public ::testing::WithParamInterface<LFOWaveform>
{
};

// At full width the step past the end of each cycle reads the waveform at the end of its own
// cycle; every other step plays the first half of the waveform.
TEST_P (LFOFullPulseWidth, StaysFiniteAndInRangeOverManyCycles)
{
    setWaveform (GetParam());
    *lfo.pulsewidth = 1.0f;
    *lfo.frequency = 97.0f;

    // At 97 Hz a cycle is about 494.8 samples, so the cycles end at changing places between two
    // samples.
    const auto trace = runLFO (96000);

    for (size_t i = 0; i < trace.size(); ++i)
    {
        ASSERT_TRUE (std::isfinite (trace[i])) << "sample " << i;
        ASSERT_LE (std::abs (trace[i]), 1.0f) << "sample " << i;
    }

    if (GetParam() == LFOWaveform::square)
    {
        const auto lows = std::count (trace.begin(), trace.end(), -1.0f);
        // The square is high throughout except for the step past the end of each cycle, which
        // makes 194 lows in two seconds.
        EXPECT_NEAR ((double) lows, 96000.0 * 97.0 / 48000.0, 1.0); // one per cycle
    }

    if (GetParam() == LFOWaveform::sine || GetParam() == LFOWaveform::triangle)
    {
        // The first half of both waveforms lies at or above 0; the margin is for rounding.
        EXPECT_GE (*std::min_element (trace.begin(), trace.end()), -1.0e-6f);
    }
}

// GoogleTest allows only letters, digits and underscores in the name of a case, so the spaces are
// taken out.
std::string waveformName (LFOWaveform waveform)
{
    auto name = std::string (lfoWaveformTexts[(size_t) waveform]);
    name.erase (std::remove (name.begin(), name.end(), ' '), name.end());
    return name;
}

INSTANTIATE_TEST_SUITE_P (Waveforms,
                          LFOFullPulseWidth,
                          ::testing::Values (LFOWaveform::sine,
                                             LFOWaveform::triangle,
                                             LFOWaveform::rampUp,
                                             LFOWaveform::rampDown,
                                             LFOWaveform::square),
                          [] (const auto& testInfo) { return waveformName (testInfo.param); });

class LFOWithoutTempo : public LFOSection, public ::testing::WithParamInterface<std::pair<LFOWaveform, float>>
{
protected:
    LFOWithoutTempo() : LFOSection (48000.0, std::nullopt) {}
};

// Synchronised with no tempo reported there is no cycle: the LFO stands still, whatever glide.
TEST_P (LFOWithoutTempo, StandsStillWhenSynchronised)
{
    setWaveform (GetParam().first);
    *lfo.pulsewidth = GetParam().second;
    *lfo.synchronize = true;
    *lfo.fadeIn = 0.0f;
    *lfo.reset = true;
    *lfo.resetPoint = 0.3f; // the transient at the first sample puts the phase somewhere telling

    const auto trace = runLFO (5000);

    for (auto value : trace)
    {
        ASSERT_TRUE (std::isfinite (value));
        ASSERT_EQ (value, trace.front());
    }

    // The processor shows a missing tempo as 0.
    EXPECT_EQ (fixture.processor.hostBpm.load(), 0.0f);
}

// The glide is part of the name because names must be unique: it tells the two random cases apart,
// as Glide0 and Glide5.
INSTANTIATE_TEST_SUITE_P (Waveforms,
                          LFOWithoutTempo,
                          ::testing::Values (std::pair { LFOWaveform::sine, 0.5f },
                                             std::pair { LFOWaveform::rampUp, 0.3f },
                                             std::pair { LFOWaveform::square, 1.0f },
                                             std::pair { LFOWaveform::random, 0.0f },
                                             std::pair { LFOWaveform::random, 0.5f }),
                          [] (const auto& testInfo)
                          { return waveformName (testInfo.param.first) + "Glide" + std::to_string ((int) (testInfo.param.second * 10)); });
} // namespace
