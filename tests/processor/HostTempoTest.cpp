// The tempo that a host reports through its play head, from the ordinary to what only a
// misbehaving host sends.

#include "core/ChoiceLists.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace signals;

// Taken, such a tempo would leave the synchronised LFO's phase not a number for good.
TEST (HostTempo, ATempoThatIsNotAFiniteNumberLeavesTheLastOne)
{
    ProcessorHarness harness;
    auto& p = harness.processor;
    *p.lfoParameters.power = true;
    *p.lfoParameters.waveform = (int) LFOWaveform::sine;
    *p.lfoParameters.filter1CutoffAmount = 50.0f;
    *p.filter1Parameters.cutoff = 1000.0f;
    harness.prepare();

    const auto input = noise (4800, 2, 0.5f);
    const auto sideChain = noise (4800, 2, 0.5f, 3);

    harness.transport.bpm = 97.5;
    harness.process (input, &sideChain);
    ASSERT_EQ (p.hostBpm.load(), 97.5f);

    for (const auto bpm : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1.0e300 /* infinite as a float */ })
    {
        harness.transport.bpm = bpm;
        const auto output = harness.process (input, &sideChain);
        EXPECT_EQ (p.hostBpm.load(), 97.5f) << bpm;

        const auto fault = firstFault (output, 2, 0, output.getNumSamples());
        EXPECT_FALSE (fault.has_value()) << bpm << " bpm: " << *fault;
    }

    harness.transport.bpm = 140.0;
    const auto output = harness.process (input, &sideChain);
    EXPECT_EQ (p.hostBpm.load(), 140.0f);
    EXPECT_TRUE (std::isfinite (p.lfoOutput.load()));
    EXPECT_FALSE (firstFault (output, 2, 0, output.getNumSamples()).has_value());
}

// The synchronised glides at their shortest (glide 0.01 of a 1/64 triplet) at a low rate: from
// about 1100 beats per minute on they are shorter than a modulation step.
TEST (HostTempo, GlidesShorterThanAStepStayFiniteAndRecover)
{
    for (const auto bpm : { 999.0, 2000.0, 20000.0 })
    {
        ProcessorHarness harness (22050.0);
        auto& p = harness.processor;
        *p.stepperParameters.power = true;
        *p.stepperParameters.glide = 0.01f;
        *p.stepperParameters.frequency = 100.0f;
        *p.stepperParameters.steps[0] = 1.0f;
        *p.stepperParameters.steps[1] = -1.0f;
        *p.stepperParameters.filter1CutoffAmount = 50.0f;
        *p.lfoParameters.power = true;
        *p.lfoParameters.waveform = (int) LFOWaveform::random;
        *p.lfoParameters.pulsewidth = 0.01f;
        *p.lfoParameters.frequency = 100.0f;
        *p.lfoParameters.filter2CutoffAmount = 50.0f;
        *p.filter2Parameters.power = true;
        harness.prepare();

        const auto input = noise (22050, 2, 0.5f);
        const auto sideChain = gatedNoise (22050, 441);

        harness.transport.bpm = bpm;
        const auto during = harness.process (input, &sideChain);
        harness.transport.bpm = 120.0;
        const auto after = harness.process (input, &sideChain);

        const auto faultDuring = firstFault (during, 2, 0, 22050);
        const auto faultAfter = firstFault (after, 2, 0, 22050);
        EXPECT_FALSE (faultDuring.has_value()) << bpm << " bpm: " << *faultDuring;
        EXPECT_FALSE (faultAfter.has_value()) << "120 bpm after " << bpm << " bpm: " << *faultAfter;
        EXPECT_TRUE (std::isfinite (p.stepperOutput.load()) && std::isfinite (p.lfoOutput.load())) << bpm;
    }
}
} // namespace
