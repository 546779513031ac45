// The routes of the modulation table whose destination a host can hear, through the bundle's
// parameter identifiers: a modulated destination sounds as if its own parameter had been
// moved by amount x output in the destination's units, and an unmodulated one does not.

#include "support/HostedSession.h"
#include "support/ModulationRoutes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
using namespace modulation_routes;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int length = 24000;
constexpr int settled = 9600; // past the smoothers' glide and the filters' response to it

// A destination made audible on its own, and the parameter that the modulation moves.
struct AudibleDestination
{
    Destination destination;
    Settings setup;
    const char* baseId;
    float baseValue;
    std::function<double (double base, double sum)> moved; // the base moved by a sum of amount x output
};

// Cutoffs move in semitones, 1.195894 per unit of the sum; the drive 0.24 dB; the envelope level 0.01.
double cutoffMoved (double base, double sum) { return base * std::exp2 (sum * 1.195894 / 12.0); }

const std::vector<AudibleDestination>& audibleDestinations()
{
    static const std::vector<AudibleDestination> destinations {
        { Destination::inputDrive,
          { { "0", "Serial" }, { "3", "0" }, { "8", "0" } },
          "2", 0.0f,
          [] (double base, double sum) { return base + sum * 0.24; } },
        { Destination::filter1Cutoff,
          { { "0", "Serial" }, { "3", "1" }, { "4", "LP 12dB" }, { "6", "0" }, { "8", "0" } },
          "5", 1000.0f,
          cutoffMoved },
        { Destination::filter2Cutoff,
          { { "0", "Serial" }, { "1", "0" }, { "3", "0" }, { "8", "1" }, { "9", "LP 12dB" }, { "11", "0" } },
          "10", 1000.0f,
          cutoffMoved },
        // Heard through the envelope's full drive amount.
        { Destination::envelopeLevel,
          { { "0", "Serial" }, { "3", "0" }, { "8", "0" }, { "25", "100" } },
          "23", 0.5f,
          [] (double base, double sum) { return base + sum * 0.01; } },
    };
    return destinations;
}

const AudibleDestination* audible (Destination d)
{
    const auto& all = audibleDestinations();
    const auto found = std::find_if (all.begin(), all.end(), [d] (const auto& a) { return a.destination == d; });
    return found == all.end() ? nullptr : &*found;
}

std::vector<Route> audibleRoutes()
{
    std::vector<Route> result;
    std::copy_if (routes.begin(), routes.end(), std::back_inserter (result), [] (const Route& r) { return audible (r.destination) != nullptr; });
    return result;
}

// RMS of the difference relative to the RMS of the second, channel 0, after the settling time.
double relativeDifference (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    double difference = 0.0, reference = 0.0;

    for (int i = settled; i < length; ++i)
    {
        const auto x = (double) a.getSample (0, i) - b.getSample (0, i);
        difference += x * x;
        reference += (double) b.getSample (0, i) * b.getSample (0, i);
    }

    return std::sqrt (difference / reference);
}

class ModulationRouteThroughTheBundle : public ::testing::TestWithParam<Route>
{
protected:
    // A fresh instance for each render: nothing carries over from one to the next.
    juce::AudioBuffer<float> render (const Settings& settings)
    {
        HostedSession session (sampleRate, blockSize);
        EXPECT_TRUE (session.isLoaded());

        if (! session.isLoaded() || ! session.reconfigure (2, 2, blockSize))
            return {};

        for (const auto& [id, text] : settings)
        {
            EXPECT_TRUE (quillandrome::host::setParameterFromText (*session.plugin, id, text)) << id;
        }

        return session.process (main, &sideChain, blockSize);
    }

    const juce::AudioBuffer<float> main = signals::noise (length, 2, 0.1f, 19);
    const juce::AudioBuffer<float> sideChain = signals::constant (steadySideChain, length);
};

TEST_P (ModulationRouteThroughTheBundle, SoundsLikeItsDestinationMovedByAmountTimesOutput)
{
    const auto& route = GetParam();
    const auto& destination = *audible (route.destination);

    Settings common;
    for (const auto& r : routes)
        common.emplace_back (r.amountId, "0");
    common.insert (common.end(), sourceSettings().begin(), sourceSettings().end());
    common.insert (common.end(), destination.setup.begin(), destination.setup.end());

    const auto baseText = juce::String (destination.baseValue, 4);
    const auto movedValue = destination.moved (destination.baseValue, (double) amount * sourceOutput (route.source));
    const auto movedText = juce::String (movedValue, 4);

    auto with = [&common] (Settings extra)
    {
        auto all = common;
        all.insert (all.end(), extra.begin(), extra.end());
        return all;
    };

    const auto modulated = render (with ({ { destination.baseId, baseText.toRawUTF8() }, { route.amountId, amountText } }));
    const auto moved = render (with ({ { destination.baseId, movedText.toRawUTF8() } }));
    const auto still = render (with ({ { destination.baseId, baseText.toRawUTF8() } }));
    ASSERT_EQ (modulated.getNumSamples(), length);
    ASSERT_EQ (moved.getNumSamples(), length);
    ASSERT_EQ (still.getNumSamples(), length);

    // The destination's own move is clearly audible, and the modulation sounds just like it.
    EXPECT_GT (relativeDifference (still, moved), 0.1) << destination.baseId << " at " << movedText;
    EXPECT_LT (relativeDifference (modulated, moved), 1.0e-4) << destination.baseId << " at " << movedText;
}

INSTANTIATE_TEST_SUITE_P (AudibleRoutes,
                          ModulationRouteThroughTheBundle,
                          ::testing::ValuesIn (audibleRoutes()),
                          [] (const ::testing::TestParamInfo<Route>& paramInfo) { return testName (paramInfo.param); });
} // namespace
