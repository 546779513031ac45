/*
 * Tests the per-sample filter kernel from its parts to its whole output: the fast math, the
 * constants, measured frequency responses, the state kept between samples, the cutoff limit at low
 * rates and bit-exact reference output. FilterChannel turns cutoff, Q, gain and feedback into
 * quantities for each sample and hands them, with two stage records and a comb line, to the sample
 * function. The state under test sits in those records and that line, so tests copy, replace or
 * compare them to show what a type, a power switch or a bad sample did.
 */
#include "engine/FastMath.h"
#include "engine/FilterKernel.h"

#include "core/ChoiceLists.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace
{
// The sample function takes a plain int, which lets tests also pass indices outside the enum.
constexpr int typeIndex (FilterType type) { return static_cast<int> (type); }

// Stricter than ==: 0.0f and -0.0f count as different, and a NaN equals a NaN with the same bits.
bool sameBits (float a, float b) { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); }

bool sameRecord (const FilterStageState& a, const FilterStageState& b)
{
    // Compares raw bytes, padding included if the record has any, so it also tells 0.0 from -0.0.
    return std::memcmp (&a, &b, sizeof (FilterStageState)) == 0;
}

// One filter's records and comb line for one channel, driven the way the signal chain drives them.
struct FilterChannel
{
    explicit FilterChannel (double rate, const FilterConstants& filterConstants = filter1Constants)
        : sampleRate (rate), constants (filterConstants)
    {
        // The comb line gets two channels, but process and combContents use channel 0 alone.
        comb.prepare (sampleRate, 2);
    }

    float process (int type, float input, float cutoff, float q, float gainDb = 0.0f, float feedback = 0.0f, bool power = true)
    {
        // The quantities are worked out again for each sample from the arguments, so settings may
        // change between any two samples while the records carry on.
        const auto quantities = computeFilterQuantities (constants, cutoff, q, gainDb, feedback, sampleRate);
        return processFilterSample (input, power, type, quantities, firstStage, secondStage, comb, 0);
    }

    std::vector<float> combContents() const
    {
        const auto* samples = comb.buffer.getReadPointer (0);
        // Returns a copy, so a snapshot stays as it was while the filter runs on.
        return { samples, samples + comb.length };
    }

    double sampleRate;
    FilterConstants constants;
    FilterStageState firstStage;
    FilterStageState secondStage;
    CombDelayLine comb;
};

// Reproducible white noise in -1 ... 1.
std::vector<float> whiteNoise (int numSamples, int seed)
{
    juce::Random random (seed);
    std::vector<float> samples ((size_t) numSamples);

    for (auto& sample : samples)
        sample = random.nextFloat() * 2.0f - 1.0f;

    return samples;
}
} // namespace

//==============================================================================
// The fast approximations as the engine uses them.

TEST (FastMath, TanMatchesTanAt440HzAnd20kHzAsFarAsThePrewarpNeeds)
{
    // The float pi is about 8.7e-8 larger than pi. Widened to double it keeps that excess, which
    // shows in the last check of this test.
    const auto pi = static_cast<double> (juce::MathConstants<float>::pi);

    const auto w440 = 440.0 * pi / 44100.0;
    EXPECT_LT (std::abs (fastTan (w440) - std::tan (w440)), 1e-12);

    // At 20 kHz the approximation meets tan to eight digits on the same angle, and departs in the
    // seventh digit from the tangent of the exact angle, which the float pi shifts further.
    const auto w20k = 20000.0 * pi / 44100.0;
    const auto againstSameAngle = std::abs (fastTan (w20k) / std::tan (w20k) - 1.0);
    // The lower bound pins the approximation: with std::tan in its place the difference would be 0
    // and the test would fail.
    EXPECT_GT (againstSameAngle, 1e-10);
    EXPECT_LT (againstSameAngle, 1e-8);

    const auto againstExactAngle = std::abs (fastTan (w20k) / std::tan (20000.0 * std::numbers::pi / 44100.0) - 1.0);
    // The excess in pi moves this angle by about 4.0e-8. Near pi / 2 the tangent magnifies that
    // about 7 times in relative terms, which gives roughly 2.8e-7.
    EXPECT_GT (againstExactAngle, 1e-7);
    EXPECT_LT (againstExactAngle, 1e-6);
}

TEST (FastMath, FullResonanceGivesAQOfAbout93Point8)
{
    // 4.60517018598 is the natural logarithm of 100, so an exact exp would give 100. The
    // approximation falls short of it.
    const auto q = static_cast<float> (fastExp (4.60517018598));
    EXPECT_NEAR (q, 93.8f, 0.05f);
    EXPECT_LT (q, 100.0f);
}

TEST (FastMath, GainFactorOfTheExtremeGains)
{
    // A is 10 to the power dB / 40: 24 dB gives 10^0.6 = 3.981 and -24 dB its inverse, 0.251. At 0
    // dB it must be exactly 1, or a peak or shelf could not return its input bit for bit.
    EXPECT_NEAR (computeFilterQuantities (filter1Constants, 1000.0f, 1.0f, 24.0f, 0.0f, 48000.0).A, 3.98, 0.005);
    EXPECT_NEAR (computeFilterQuantities (filter1Constants, 1000.0f, 1.0f, -24.0f, 0.0f, 48000.0).A, 0.251, 0.0005);
    EXPECT_EQ (computeFilterQuantities (filter1Constants, 1000.0f, 1.0f, 0.0f, 0.0f, 48000.0).A, 1.0);
}

//==============================================================================
// The constants that set the two filters apart.

TEST (FilterConstants, Filter2DiffersFromFilter1ByOneFloatStepIn24dBConstantsOnly)
{
    EXPECT_TRUE (sameBits (filter1Constants.singleStageQ, filter2Constants.singleStageQ));
    // These are neighbouring floats, 2^-24 or about 6e-8 apart. Filter 2 has the larger Q and so
    // the smaller first-stage damping, which is 1 / Q.
    EXPECT_TRUE (sameBits (filter2Constants.firstStage24Q, std::nextafter (filter1Constants.firstStage24Q, 1.0f)));

    // The two dampings lie on either side of 2 cos (3 pi / 8) = 0.76536686, about 7e-8 apart.
    EXPECT_EQ (filter1Constants.secondStage24Damping, 0.7653669024156762);
    EXPECT_EQ (filter2Constants.secondStage24Damping, 0.7653668325844906);
}

TEST (FilterConstants, ResonanceZeroGivesButterworthDamping)
{
    const auto quantities1 = computeFilterQuantities (filter1Constants, 1000.0f, 1.0f, 0.0f, 0.0f, 48000.0);
    const auto quantities2 = computeFilterQuantities (filter2Constants, 1000.0f, 1.0f, 0.0f, 0.0f, 48000.0);

    EXPECT_NEAR (quantities1.k12, std::numbers::sqrt2, 1e-7);
    // The damping is a reciprocal taken in double of a Q held in float, so the float's rounding
    // stays in it. The exact comparisons pin that rounding; the cosine checks below are therefore
    // looser.
    EXPECT_EQ (quantities1.k24, 1.0 / static_cast<double> (0.54119605f));
    EXPECT_EQ (quantities2.k24, 1.0 / static_cast<double> (0.5411961f));
    EXPECT_NEAR (quantities1.k24, 2.0 * std::cos (std::numbers::pi / 8.0), 1e-6);
    EXPECT_NEAR (quantities1.k2, 2.0 * std::cos (3.0 * std::numbers::pi / 8.0), 1e-6);
}

//==============================================================================
// Magnitude responses measured from the kernel's impulse response at 48 kHz, against the
// analog prototypes that the trapezoidal stages map onto the unit circle.

namespace
{
using Complex = std::complex<double>;

// The dampings of the two second-order sections of a fourth-order Butterworth filter. Their
// product is sqrt 2, so the cascade stands at 1 / sqrt 2, about -3 dB, at the cutoff.
constexpr auto butterworth4A = 1.8477590650225735; // 2 cos (pi / 8)
constexpr auto butterworth4B = 0.7653668647301796; // 2 cos (3 pi / 8)

// These prototypes have their cutoff at s = j and a damping of k. There s * s + 1 is 0, so low,
// band and high pass have the magnitude 1 / k and the notch is 0.
Complex lowPass (Complex s, double k) { return 1.0 / (s * s + k * s + 1.0); }
Complex bandPass (Complex s, double k) { return s / (s * s + k * s + 1.0); }
Complex highPass (Complex s, double k) { return s * s / (s * s + k * s + 1.0); }
Complex notch (Complex s, double k) { return (s * s + 1.0) / (s * s + k * s + 1.0); }

// Each analytic response takes s = j tan (pi f / fs) / tan (pi fc / fs), the resonance's Q and
// the gain factor A = 10^(dB / 40).
using AnalyticResponse = Complex (*) (Complex s, double q, double A);

struct MagnitudeCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    FilterType type;
    float q;
    float gainDb;
    float cutoff;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It may be
    // null where only the impulse response is wanted.
    AnalyticResponse analytic;
};

// In the 24 dB types q divides the first stage's damping only; the second keeps butterworth4B. The
// peak form can be checked by hand at s = j: A / q over 1 / (A * q) is A^2, and 3.981^2 = 15.85 is
// again 24 dB.
const MagnitudeCase magnitudeCases[] {
    { "LowPass12", FilterType::lowPass12, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return lowPass (s, std::numbers::sqrt2); } },
    { "LowPass12Near12k", FilterType::lowPass12, 1.0f, 0.0f, 12000.0f, [] (Complex s, double, double) { return lowPass (s, std::numbers::sqrt2); } },
    { "LowPass12Q4", FilterType::lowPass12, 4.0f, 0.0f, 1000.0f, [] (Complex s, double q, double) { return lowPass (s, std::numbers::sqrt2 / q); } },
    { "LowPass24", FilterType::lowPass24, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return lowPass (s, butterworth4A) * lowPass (s, butterworth4B); } },
    { "LowPass24Q4", FilterType::lowPass24, 4.0f, 0.0f, 1000.0f, [] (Complex s, double q, double) { return lowPass (s, butterworth4A / q) * lowPass (s, butterworth4B); } },
    { "BandPass12", FilterType::bandPass12, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return bandPass (s, std::numbers::sqrt2); } },
    { "BandPass12Q4", FilterType::bandPass12, 4.0f, 0.0f, 1000.0f, [] (Complex s, double q, double) { return bandPass (s, std::numbers::sqrt2 / q); } },
    { "BandPass24", FilterType::bandPass24, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return bandPass (s, butterworth4A) * bandPass (s, butterworth4B); } },
    { "BandPass24Q4", FilterType::bandPass24, 4.0f, 0.0f, 1000.0f, [] (Complex s, double q, double) { return bandPass (s, butterworth4A / q) * bandPass (s, butterworth4B); } },
    { "HighPass12", FilterType::highPass12, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return highPass (s, std::numbers::sqrt2); } },
    { "HighPass12Near12k", FilterType::highPass12, 1.0f, 0.0f, 12000.0f, [] (Complex s, double, double) { return highPass (s, std::numbers::sqrt2); } },
    { "HighPass24", FilterType::highPass24, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return highPass (s, butterworth4A) * highPass (s, butterworth4B); } },
    { "HighPass24Q4", FilterType::highPass24, 4.0f, 0.0f, 1000.0f, [] (Complex s, double q, double) { return highPass (s, butterworth4A / q) * highPass (s, butterworth4B); } },
    { "Notch12", FilterType::notch12, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return notch (s, std::numbers::sqrt2); } },
    { "Notch24", FilterType::notch24, 1.0f, 0.0f, 1000.0f, [] (Complex s, double, double) { return notch (s, butterworth4A) * notch (s, butterworth4B); } },
    { "Notch24Q4", FilterType::notch24, 4.0f, 0.0f, 1000.0f, [] (Complex s, double q, double) { return notch (s, butterworth4A / q) * notch (s, butterworth4B); } },
    { "AllPass", FilterType::allPass12, 1.0f, 0.0f, 1000.0f, [] (Complex, double, double) { return Complex (1.0); } },
    { "AllPassQ4", FilterType::allPass12, 4.0f, 0.0f, 1000.0f, [] (Complex, double, double) { return Complex (1.0); } },

    // Peak and shelves in their textbook analog forms, with Q = 1 / sqrt 2 at resonance 0.
    { "PeakPlus24", FilterType::peak12, 1.0f, 24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); } },
    { "PeakMinus24", FilterType::peak12, 1.0f, -24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); } },
    { "PeakPlus24Q4", FilterType::peak12, 4.0f, 24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0); } },
    { "LowShelfPlus24", FilterType::lowShelf12, 1.0f, 24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return A * (s * s + s * (std::sqrt (A) / q) + A) / (A * s * s + s * (std::sqrt (A) / q) + 1.0); } },
    { "LowShelfMinus24", FilterType::lowShelf12, 1.0f, -24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return A * (s * s + s * (std::sqrt (A) / q) + A) / (A * s * s + s * (std::sqrt (A) / q) + 1.0); } },
    { "HighShelfPlus24", FilterType::highShelf12, 1.0f, 24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return A * (A * s * s + s * (std::sqrt (A) / q) + 1.0) / (s * s + s * (std::sqrt (A) / q) + A); } },
    { "HighShelfMinus24", FilterType::highShelf12, 1.0f, -24.0f, 1000.0f, [] (Complex s, double q, double A) { q /= std::numbers::sqrt2; return A * (A * s * s + s * (std::sqrt (A) / q) + 1.0) / (s * s + s * (std::sqrt (A) / q) + A); } },
};

constexpr double measuringRate = 48000.0;

std::vector<float> impulseResponse (const MagnitudeCase& testCase, int numSamples)
{
    // A new filter for each call, so the response starts from cleared records and owes nothing to
    // an earlier case.
    FilterChannel filter (measuringRate);
    std::vector<float> response ((size_t) numSamples);

    for (int n = 0; n < numSamples; ++n)
        response[(size_t) n] = filter.process (typeIndex (testCase.type), n == 0 ? 1.0f : 0.0f, testCase.cutoff, testCase.q, testCase.gainDb);

    return response;
}

// Evaluates the Fourier sum at a single frequency, in double and without a window. This holds only
// if the response has died away before its end: a 12 dB low pass at 1000 Hz with Q 4 decays as exp
// (-1111 t), and 8192 samples last 0.17 s.
Complex frequencyResponse (const std::vector<float>& response, double frequency)
{
    Complex sum;

    for (size_t n = 0; n < response.size(); ++n)
        sum += static_cast<double> (response[n]) * std::polar (1.0, -2.0 * std::numbers::pi * frequency * static_cast<double> (n) / measuringRate);

    return sum;
}

// GoogleTest finds this overload through the type's namespace and prints the name in a failure
// instead of raw bytes.
void PrintTo (const MagnitudeCase& testCase, std::ostream* stream) { *stream << testCase.name; }

// The floor turns a magnitude of 0 into -240 dB instead of minus infinity.
double decibels (double magnitude) { return 20.0 * std::log10 (std::max (magnitude, 1e-12)); }

class FilterMagnitude : public ::testing::TestWithParam<MagnitudeCase>
{
};
} // namespace

TEST_P (FilterMagnitude, MatchesTheAnalyticResponse)
{
    const auto& testCase = GetParam();
    const auto response = impulseResponse (testCase, 8192);
    const auto A = std::pow (10.0, static_cast<double> (testCase.gainDb) / 40.0);
    const auto prewarpedCutoff = std::tan (std::numbers::pi * static_cast<double> (testCase.cutoff) / measuringRate);

    for (const auto ratio : { 0.125, 0.25, 0.5, 0.7071, 0.9, 1.0, 1.1, 1.4142, 2.0, 4.0, 8.0 })
    {
        const auto frequency = static_cast<double> (testCase.cutoff) * ratio;

        // At half the rate the tangent used below runs to infinity, so points above 21600 Hz are
        // left out. For the 12 kHz cutoff this drops the ratios from 2 up and keeps 1.4142, at
        // 16970 Hz.
        if (frequency > 0.45 * measuringRate)
            continue;

        // Trapezoidal integration bends the frequency axis by a tangent, so the analog curve is
        // read at the bent frequency. At the cutoff this is j; 8000 Hz with a cutoff of 1000 Hz
        // gives 8.81 j rather than 8 j.
        const auto s = Complex (0.0, std::tan (std::numbers::pi * frequency / measuringRate) / prewarpedCutoff);
        // The 24 dB low pass at ratio 8 should stand near -75.6 dB, which puts it in the range
        // with the half-decibel tolerance. A notch at ratio 1 comes out as -240 dB and is only
        // asked to measure below -100.
        const auto expected = decibels (std::abs (testCase.analytic (s, static_cast<double> (testCase.q), A)));
        const auto measured = decibels (std::abs (frequencyResponse (response, frequency)));

        // Deep in a stop band the float samples set a floor; above it a hundredth of a dB.
        if (expected < -100.0)
            EXPECT_LT (measured, -100.0) << "at " << frequency << " Hz";
        else
            EXPECT_NEAR (measured, expected, expected > -60.0 ? 0.01 : 0.5) << "at " << frequency << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (AllStateVariableTypes,
                          FilterMagnitude,
                          ::testing::ValuesIn (magnitudeCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (FilterResponse, NotchesAreDeepAtTheCutoff)
{
    for (const auto type : { FilterType::notch12, FilterType::notch24 })
    {
        for (const auto q : { 1.0f, 10.0f })
        {
            // The analytic curve is not read here, hence nullptr. At Q 10 the first stage's
            // damping is ten times smaller and rings longer, so twice as many samples are taken as
            // in the magnitude test.
            const auto response = impulseResponse ({ "", type, q, 0.0f, 1000.0f, nullptr }, 16384);
            EXPECT_LT (decibels (std::abs (frequencyResponse (response, 1000.0))), -100.0) << typeIndex (type) << " at Q " << q;
        }
    }
}

TEST (FilterResponse, AllPassTurnsThePhaseByHalfACycleAtTheCutoff)
{
    const auto response = impulseResponse ({ "", FilterType::allPass12, 1.0f, 0.0f, 1000.0f, nullptr }, 8192);
    const auto atCutoff = frequencyResponse (response, 1000.0);

    // The magnitude cases cannot tell an all-pass from a plain wire; the phase can. At s = j, (s *
    // s - k * s + 1) / (s * s + k * s + 1) is -k / k = -1, with no imaginary part.
    EXPECT_NEAR (atCutoff.real(), -1.0, 1e-5);
    EXPECT_NEAR (atCutoff.imag(), 0.0, 1e-5);
}

TEST (FilterResponse, ZeroGainPeakAndShelvesPassTheInputWhileTheirIntegratorsRun)
{
    for (const auto type : { FilterType::peak12, FilterType::lowShelf12, FilterType::highShelf12 })
    {
        FilterChannel filter (44100.0);

        for (const auto sample : whiteNoise (256, 3))
            ASSERT_TRUE (sameBits (filter.process (typeIndex (type), sample, 2000.0f, 5.0f, 0.0f), sample)) << typeIndex (type);

        // The stage is run even though it adds nothing at 0 dB, so its integrators have followed
        // the signal when the gain moves away from 0.
        EXPECT_NE (filter.firstStage.ic1eq, 0.0);
        EXPECT_NE (filter.firstStage.ic2eq, 0.0);
    }
}

TEST (FilterResponse, PeakAndShelvesStoreTheirGainInTheFirstRecord)
{
    for (const auto type : { FilterType::peak12, FilterType::lowShelf12, FilterType::highShelf12 })
    {
        FilterChannel filter (44100.0);
        filter.process (typeIndex (type), 0.5f, 2000.0f, 1.0f, 12.0f);

        const auto quantities = computeFilterQuantities (filter1Constants, 2000.0f, 1.0f, 12.0f, 0.0f, 44100.0);
        EXPECT_EQ (filter.firstStage.A, quantities.A);
        EXPECT_EQ (filter.firstStage.sqrtA, quantities.sqrtA);
    }

    FilterChannel lowPass (44100.0);
    lowPass.process (typeIndex (FilterType::lowPass12), 0.5f, 2000.0f, 1.0f, 12.0f);
    // A gain of 12 dB would make A about 1.995, but a low pass does not store it and the record
    // shows 1.
    EXPECT_EQ (lowPass.firstStage.A, 1.0);
    EXPECT_EQ (lowPass.firstStage.sqrtA, 1.0);
}

//==============================================================================
// What the records keep and when they are left alone.

TEST (FilterState, SecondStageResumesAfterA12dBStretch)
{
    const auto noise = whiteNoise (3000, 11);
    const auto lowPass24 = typeIndex (FilterType::lowPass24);
    const auto lowPass12 = typeIndex (FilterType::lowPass12);

    FilterChannel filter (48000.0);

    for (size_t n = 0; n < 1000; ++n)
        filter.process (lowPass24, noise[n], 3000.0f, 2.0f);

    const auto secondStageBefore = filter.secondStage;
    ASSERT_NE (secondStageBefore.ic1eq, 0.0);

    for (size_t n = 1000; n < 2000; ++n)
        filter.process (lowPass12, noise[n], 3000.0f, 2.0f);

    // A 12 dB type runs the first stage only, so after 1000 samples the second record must be the
    // same byte for byte.
    EXPECT_TRUE (sameRecord (filter.secondStage, secondStageBefore));

    // Back on 24 dB the second stage goes on from where it stopped, not from silence.
    auto fromSilence = filter;
    // Only the second record now differs between the two filters, so a difference in the next
    // output can come only from the state it kept.
    fromSilence.secondStage = FilterStageState {};

    const auto resumed = filter.process (lowPass24, noise[2000], 3000.0f, 2.0f);
    const auto restarted = fromSilence.process (lowPass24, noise[2000], 3000.0f, 2.0f);
    EXPECT_FALSE (sameBits (resumed, restarted));
    EXPECT_FALSE (sameRecord (filter.secondStage, secondStageBefore));
}

TEST (FilterState, ANewTypeStartsFromTheIntegratorsThePreviousTypeLeft)
{
    FilterChannel filter (48000.0);

    for (const auto sample : whiteNoise (500, 5))
        filter.process (typeIndex (FilterType::bandPass12), sample, 800.0f, 3.0f);

    // Copied before the next sample, so that the direct tick and the filter both start from the
    // integrators the band pass left.
    auto expected = filter.firstStage;
    const auto quantities = computeFilterQuantities (filter1Constants, 800.0f, 3.0f, 0.0f, 0.0f, 48000.0);
    // With D = s * s + k * s + 1, the high pass s * s / D is 1 - k * s / D - 1 / D, hence the
    // weights 1, -k12 and -1 for input, band pass and low pass. The tick also advances the copied
    // record, which is then compared with the filter's own.
    const auto expectedOutput = tickFilterStage (expected, 0.25, quantities.t, quantities.k12, 1.0, -quantities.k12, -1.0);

    EXPECT_TRUE (sameBits (filter.process (typeIndex (FilterType::highPass12), 0.25f, 800.0f, 3.0f), expectedOutput));
    EXPECT_TRUE (sameRecord (filter.firstStage, expected));
}

TEST (FilterState, PowerOffPassesTheInputAndFreezesRecordsAndCombLine)
{
    for (const auto type : { FilterType::lowPass24, FilterType::notch24, FilterType::peak12, FilterType::combPlus, FilterType::combMinus })
    {
        FilterChannel filter (44100.0);
        const auto noise = whiteNoise (2000, 7);

        // Gives the records or the comb line real contents first, so that a freeze can be told
        // from a reset to the starting state.
        for (size_t n = 0; n < 1000; ++n)
            filter.process (typeIndex (type), noise[n], 1500.0f, 4.0f, 6.0f, 0.8f);

        const auto firstStage = filter.firstStage;
        const auto secondStage = filter.secondStage;
        const auto combContents = filter.combContents();
        const auto combWriteIndex = filter.comb.writeIndex;
        // Forked at the start of the gap, this copy never sees the bypassed samples. Afterwards
        // both get the same input and have to agree in every bit.
        auto withoutGap = filter;

        for (size_t n = 1000; n < 2000; ++n)
            ASSERT_TRUE (sameBits (filter.process (typeIndex (type), noise[n], 1500.0f, 4.0f, 6.0f, 0.8f, false), noise[n]));

        EXPECT_TRUE (sameRecord (filter.firstStage, firstStage)) << typeIndex (type);
        EXPECT_TRUE (sameRecord (filter.secondStage, secondStage)) << typeIndex (type);
        EXPECT_EQ (filter.combContents(), combContents) << typeIndex (type);
        EXPECT_EQ (filter.comb.writeIndex, combWriteIndex) << typeIndex (type);

        // Switched on again it goes on exactly as if the gap had not been there.
        for (size_t n = 0; n < 100; ++n)
            ASSERT_TRUE (sameBits (filter.process (typeIndex (type), noise[n], 1500.0f, 4.0f, 6.0f, 0.8f),
                                   withoutGap.process (typeIndex (type), noise[n], 1500.0f, 4.0f, 6.0f, 0.8f)));
    }
}

TEST (FilterState, ATypeIndexOutsideTheFourteenTypesPassesTheInputAndTouchesNothing)
{
    // Valid indices run from 0 to 13, so -1 and 14 are the nearest ones outside.
    for (const auto type : { -1, 14, 15, 255 })
    {
        FilterChannel filter (44100.0);

        // A 24 dB type fills both records, so a stray write or a reset by an unknown type would
        // show.
        for (const auto sample : whiteNoise (100, 9))
            filter.process (typeIndex (FilterType::lowPass24), sample, 1000.0f, 2.0f);

        const auto firstStage = filter.firstStage;
        const auto secondStage = filter.secondStage;

        for (const auto sample : whiteNoise (100, 10))
            ASSERT_TRUE (sameBits (filter.process (type, sample, 1000.0f, 2.0f), sample)) << type;

        EXPECT_TRUE (sameRecord (filter.firstStage, firstStage));
        EXPECT_TRUE (sameRecord (filter.secondStage, secondStage));
        EXPECT_EQ (filter.comb.writeIndex, 0);
    }
}

TEST (FilterState, Filters1And2DifferOnlyIn24dBTypes)
{
    for (int type = 0; type < 12; ++type)
    {
        FilterChannel filter1 (44100.0, filter1Constants);
        FilterChannel filter2 (44100.0, filter2Constants);
        auto identical = true;
        auto largestDifference = 0.0f;

        for (const auto sample : whiteNoise (4096, 13))
        {
            const auto out1 = filter1.process (type, sample, 2500.0f, 1.0f, 6.0f);
            const auto out2 = filter2.process (type, sample, 2500.0f, 1.0f, 6.0f);
            identical = identical && sameBits (out1, out2);
            largestDifference = std::max (largestDifference, std::abs (out1 - out2));
        }

        // These types run two stages and read the constants in which the filters differ. One
        // differing sample in 4096 is enough to clear identical, while the other types must agree
        // to the last bit.
        const auto is24dB = type == 1 || type == 3 || type == 5 || type == 7;
        EXPECT_EQ (identical, ! is24dB) << type;
        EXPECT_LT (largestDifference, 1e-5f) << type;
    }
}

TEST (FilterState, CombTypesLeaveTheStagesAloneAndServeTheirOwnChannel)
{
    FilterStageState firstStage, secondStage;
    CombDelayLine comb;
    // Four channels with only channel 1 driven, so a write to a neighbour would show up below.
    comb.prepare (48000.0, 4);

    const auto quantities = computeFilterQuantities (filter1Constants, 1000.0f, 1.0f, 0.0f, 0.5f, 48000.0);

    for (const auto sample : whiteNoise (200, 17))
        processFilterSample (sample, true, typeIndex (FilterType::combMinus), quantities, firstStage, secondStage, comb, 1);

    EXPECT_TRUE (sameRecord (firstStage, FilterStageState {}));
    EXPECT_TRUE (sameRecord (secondStage, FilterStageState {}));
    // The test never sets the polarity itself; the minus type brings it to 1. The write index
    // moves once per sample, 200 in all.
    EXPECT_EQ (comb.polarity, 1);
    EXPECT_EQ (comb.writeIndex, 200);
    EXPECT_EQ (comb.buffer.getMagnitude (0, 0, comb.length), 0.0f);
    EXPECT_GT (comb.buffer.getMagnitude (1, 0, comb.length), 0.0f);
    EXPECT_EQ (comb.buffer.getMagnitude (2, 0, comb.length), 0.0f);
}

TEST (FilterState, ProcessorArrayIndices)
{
    // The expected values follow 4 * (first - 1) + 2 * (second - 1) + third, so (2, 2, 1) gives 4
    // + 2 + 1 = 7. For comb lines it is 2 * (first - 1) + second. The last argument counts from 0,
    // the others from 1.
    EXPECT_EQ (filterStageIndex (1, 1, 0), 0u);
    EXPECT_EQ (filterStageIndex (1, 1, 1), 1u);
    EXPECT_EQ (filterStageIndex (1, 2, 0), 2u);
    EXPECT_EQ (filterStageIndex (1, 2, 1), 3u);
    EXPECT_EQ (filterStageIndex (2, 1, 0), 4u);
    EXPECT_EQ (filterStageIndex (2, 2, 1), 7u);
    EXPECT_EQ (combLineIndex (1, 0), 0u);
    EXPECT_EQ (combLineIndex (1, 1), 1u);
    EXPECT_EQ (combLineIndex (2, 0), 2u);
    EXPECT_EQ (combLineIndex (2, 1), 3u);
}

//==============================================================================
// Below 40 kHz the 20 kHz cutoff reaches half the sample rate: the kernel holds it below.

TEST (CutoffHold, NeverBindsFrom44100HzUp)
{
    // Even at the lowest of these rates half the rate is 22050 Hz, above the 20 kHz cutoff, so the
    // cutoff has to come back with its bits unchanged.
    for (const auto rate : { 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 })
    {
        EXPECT_TRUE (sameBits (heldCutoff (20000.0f, rate), 20000.0f)) << rate;

        const auto quantities = computeFilterQuantities (filter1Constants, 20000.0f, 1.0f, 0.0f, 0.5f, rate);
        EXPECT_EQ (quantities.t, fastTan (20000.0 * static_cast<double> (juce::MathConstants<float>::pi) / rate)) << rate;
        EXPECT_TRUE (sameBits (quantities.combFrequency, 20000.0f)) << rate;
    }
}

TEST (CutoffHold, HoldsTheCutoffBelowHalfTheRateBelow40kHz)
{
    for (const auto rate : { 22050.0, 32000.0 })
    {
        const auto held = heldCutoff (20000.0f, rate);
        // The held value must lie between 9922.5 and 11025 Hz for a rate of 22050, and between
        // 14400 and 16000 Hz for 32000.
        EXPECT_LT (held, static_cast<float> (rate / 2.0)) << rate;
        EXPECT_GT (held, static_cast<float> (0.45 * rate)) << rate;
        EXPECT_TRUE (sameBits (heldCutoff (5000.0f, rate), 5000.0f)) << rate;

        const auto quantities = computeFilterQuantities (filter1Constants, 20000.0f, 1.0f, 0.0f, 0.5f, rate);
        // Without the hold, 20000 Hz at a rate of 22050 would give an angle of about 2.85, past pi
        // / 2, where the tangent is negative.
        EXPECT_GT (quantities.t, 0.0) << rate;
        // The comb's four-point read needs a delay of more than 2 samples here: between 1 and 2 it
        // would take in the cell about to be written, which still holds old contents.
        EXPECT_GT (rate / static_cast<double> (quantities.combFrequency), 2.0) << rate;
    }
}

namespace
{
struct StabilityCase
{
    double sampleRate;
    int type;
};

void PrintTo (const StabilityCase& testCase, std::ostream* stream) { *stream << testCase.sampleRate << " Hz, type " << testCase.type; }

class FilterStability : public ::testing::TestWithParam<StabilityCase>
{
};
} // namespace

TEST_P (FilterStability, WhiteNoiseAtTheTopCutoffAndFullResonanceStaysBounded)
{
    const auto [sampleRate, type] = GetParam();
    // One second of noise at the rate under test; the peaks of its two halves are compared below.
    const auto noise = whiteNoise (static_cast<int> (sampleRate), 23);

    // Resonance 1 without modulation, and modulation pushing the Q to its limit.
    for (const auto q : { static_cast<float> (fastExp (4.60517018598)), 100.0f })
    {
        for (const auto gainDb : { -24.0f, 24.0f })
        {
            FilterChannel filter (sampleRate);
            auto earlyPeak = 0.0f;
            auto latePeak = 0.0f;

            for (size_t n = 0; n < noise.size(); ++n)
            {
                const auto out = filter.process (type, noise[n], 20000.0f, q, gainDb, 0.99f);
                ASSERT_TRUE (std::isfinite (out)) << "sample " << n << ", Q " << q << ", " << gainDb << " dB";

                auto& peak = n < noise.size() / 2 ? earlyPeak : latePeak;
                peak = std::max (peak, std::abs (out));
            }

            EXPECT_LT (latePeak, 1000.0f) << "Q " << q << ", " << gainDb << " dB";
            // A growing oscillation makes the second half louder than the first, even while it is
            // still under the fixed limit. The factor 3 leaves room for chance peaks in the noise
            // and a slow build-up at high Q.
            EXPECT_LT (latePeak, 3.0f * earlyPeak) << "Q " << q << ", " << gainDb << " dB";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (BelowFortyKilohertz,
                          FilterStability,
                          ::testing::ValuesIn ([] {
                              std::vector<StabilityCase> cases;
                              // Both rates are below 40 kHz, so the 20 kHz cutoff is held in each
                              // of the 28 cases.
                              for (const auto rate : { 22050.0, 32000.0 })
                                  for (int type = 0; type < 14; ++type)
                                      cases.push_back ({ rate, type });
                              return cases;
                          }()),
                          [] (const auto& testInfo) {
                              // The cast to int drops the decimal point that std::to_string writes
                              // for a double and that a GoogleTest name may not contain.
                              return std::to_string (static_cast<int> (testInfo.param.sampleRate)) + "Hz_Type" + std::to_string (testInfo.param.type);
                          });

//==============================================================================
// A non-finite sample passes, but leaves no trace in the records or the comb lines.

class FilterRecovery : public ::testing::TestWithParam<int>
{
};

TEST_P (FilterRecovery, RecoversFromANonFiniteInputSample)
{
    const auto type = GetParam();

    for (const auto bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity() })
    {
        FilterChannel filter (44100.0);
        const auto noise = whiteNoise (4000, 29);

        for (size_t n = 0; n < 1000; ++n)
            filter.process (type, noise[n], 3000.0f, 2.0f, 6.0f, 0.9f);

        // This sample's own output is not checked; the state it leaves is what counts. An
        // integrator's next value is built from its last, so a NaN stored there would never leave,
        // and in a comb line it would come round again through the feedback.
        filter.process (type, bad, 3000.0f, 2.0f, 6.0f, 0.9f);

        for (size_t n = 1000; n < noise.size(); ++n)
            ASSERT_TRUE (std::isfinite (filter.process (type, noise[n], 3000.0f, 2.0f, 6.0f, 0.9f))) << "sample " << n << " after " << bad;

        EXPECT_TRUE (std::isfinite (filter.firstStage.ic1eq) && std::isfinite (filter.firstStage.ic2eq));
        EXPECT_TRUE (std::isfinite (filter.secondStage.ic1eq) && std::isfinite (filter.secondStage.ic2eq));
    }
}

// The end of Range is excluded, so this covers types 0 to 13.
INSTANTIATE_TEST_SUITE_P (AllTypes, FilterRecovery, ::testing::Range (0, 14));

//==============================================================================
// Golden outputs: 16 samples per configuration at 44.1 kHz, from a fixed input. They hold the
// exact float and double steps; set QUILLANDROME_PRINT_GOLDEN=1 to print fresh rows after an
// intended change.

namespace
{
// The field order is the row format: the table's rows fill the fields by position, and the print
// branch of the test writes them in the same order. A change here needs the same change there.
struct GoldenCase
{
    int type;
    // 1 picks filter1Constants; any other number picks filter2Constants.
    int filter;
    float cutoff;
    float q;
    float gainDb;
    float feedback;
    std::array<float, 16> expected;
};

const GoldenCase goldenCases[] {
#include "FilterKernelGolden.inc"
};

// The shortest text that reads back as the same float, as a C++ literal.
std::string floatLiteral (float value)
{
    std::array<char, 32> text {};
    const auto end = std::to_chars (text.data(), text.data() + text.size(), value).ptr;
    const std::string digits (text.data(), end);
    // A whole number such as 1000 comes without a point, and 1000f is not valid C++, so it becomes
    // 1000.0f.
    return digits + (digits.find ('.') == std::string::npos ? ".0f" : "f");
}

// Sixteenths between -0.6875 and 0.6875, exact in float. As 37 and 23 share no factor, the 16
// samples all differ; they start with -0.6875, 0.1875 and -0.375.
float goldenInput (int n) { return static_cast<float> ((n * 37) % 23 - 11) / 16.0f; }
} // namespace

TEST (FilterGolden, OutputsStayBitExact)
{
    // Only the variable's presence counts, so setting it to 0 prints as well.
    const auto printFresh = std::getenv ("QUILLANDROME_PRINT_GOLDEN") != nullptr;

    for (const auto& golden : goldenCases)
    {
        // Each row starts from a new filter, so no row's result depends on the rows before it.
        FilterChannel filter (44100.0, golden.filter == 1 ? filter1Constants : filter2Constants);
        std::array<float, 16> actual {};

        for (int n = 0; n < 16; ++n)
            actual[(size_t) n] = filter.process (golden.type, goldenInput (n), golden.cutoff, golden.q, golden.gainDb, golden.feedback);

        if (printFresh)
        {
            // The settings are printed as short decimals, the outputs below as hexadecimal floats
            // through %a, which keep each bit when the row is compiled again. Four samples go on a
            // line.
            std::printf ("    { %d, %d, %s, %s, %s, %s, {\n", golden.type, golden.filter, floatLiteral (golden.cutoff).c_str(),
                         floatLiteral (golden.q).c_str(), floatLiteral (golden.gainDb).c_str(), floatLiteral (golden.feedback).c_str());

            for (size_t n = 0; n < actual.size(); ++n)
                std::printf ("%s%af%s", n % 4 == 0 ? "        " : " ", (double) actual[n], n == actual.size() - 1 ? "\n" : n % 4 == 3 ? ",\n" : ",");

            std::printf ("    } },\n");
            continue;
        }

        // Bits are compared, not values within a tolerance, so a mere change in the order of float
        // operations can fail a row.
        for (size_t n = 0; n < actual.size(); ++n)
            EXPECT_TRUE (sameBits (actual[n], golden.expected[n]))
                << "type " << golden.type << ", filter " << golden.filter << ", sample " << n << ": " << actual[n] << " instead of " << golden.expected[n];
    }

    // Printing compares nothing: the run must not pass for a check.
    if (printFresh)
        GTEST_SKIP() << "fresh golden rows printed; nothing compared";
}
