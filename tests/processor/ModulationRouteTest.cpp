#include "ModulationFixture.h"
#include "ModulationProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace modulation_test;
using namespace modulation_routes;

namespace
{
juce::RangedAudioParameter* parameterWithId (QuillandromeAudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter); ranged != nullptr && ranged->getParameterID() == id)
            return ranged;

    return nullptr;
}

// As a host would: by identifier and from the parameter's own text.
void applySettings (QuillandromeAudioProcessor& processor, const Settings& settings)
{
    for (const auto& [id, text] : settings)
    {
        auto* parameter = parameterWithId (processor, id);
        ASSERT_NE (parameter, nullptr) << id;
        parameter->setValueNotifyingHost (parameter->getValueForText (text));
    }
}

float sourceDisplay (const DisplayValues& values, Source source)
{
    return source == Source::envelope ? values.envelope : source == Source::stepper ? values.stepper : values.lfo;
}

class ModulationRoute : public ::testing::TestWithParam<Route>
{
};

// All three sources run at once, each at its own known output, with only the route's amount
// set: its destination alone receives amount x that output; the other nine stay at 0.
TEST_P (ModulationRoute, MovesItsOwnDestinationAndNoOther)
{
    const auto& route = GetParam();
    ModulationFixture fixture;
    auto& processor = fixture.processor;

    Settings noAmounts;
    for (const auto& r : routes)
        noAmounts.emplace_back (r.amountId, "0");

    applySettings (processor, noAmounts);
    applySettings (processor, sourceSettings());
    applySettings (processor, { { route.amountId, amountText } });

    auto* amountParameter = parameterWithId (processor, route.amountId);
    ASSERT_NE (amountParameter, nullptr);
    EXPECT_EQ (amountParameter->getName (100), juce::String (route.parameterName));
    const auto amountValue = amountParameter->convertFrom0to1 (amountParameter->getValue());
    ASSERT_FLOAT_EQ (amountValue, amount);

    // Long enough for the envelope to fire and sustain and the stepper to reach its value.
    fixture.run (16, [] (juce::int64) { return steadySideChain; });
    const auto sums = ModulationProbe::step (processor, steadySideChain);
    const auto display = fixture.displayValues();

    // Every source is live, so a route that reads another source's amount adds a foreign share.
    ASSERT_NE (display.envelope, 0.0f);
    ASSERT_NE (display.stepper, 0.0f);
    ASSERT_NE (display.lfo, 0.0f);
    const auto output = sourceDisplay (display, route.source);
    ASSERT_FLOAT_EQ (output, sourceOutput (route.source));

    for (int d = 0; d < numDestinations; ++d)
    {
        const auto destination = (Destination) d;
        const auto expected = destination == route.destination ? amountValue * output : 0.0f;
        // The LFO frequency is read off a float phase advance; the other sums are exact.
        const auto tolerance = destination == Destination::lfoFrequency ? 1.0e-3f : 1.0e-6f * std::abs (expected);
        EXPECT_NEAR (sums[(size_t) d], expected, tolerance) << nameOf (destination);
    }
}

INSTANTIATE_TEST_SUITE_P (EveryRoute,
                          ModulationRoute,
                          ::testing::ValuesIn (routes),
                          [] (const ::testing::TestParamInfo<Route>& paramInfo) { return testName (paramInfo.param); });

// The table above covers each amount parameter exactly once.
TEST (ModulationRoutes, EveryAmountParameterHasOneRoute)
{
    QuillandromeAudioProcessor processor;
    int amountParameters = 0;

    for (auto* parameter : processor.getParameters())
    {
        const auto name = parameter->getName (100);

        if (! name.contains (" > "))
            continue;

        ++amountParameters;
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        ASSERT_NE (withId, nullptr) << name;
        const auto id = withId->getParameterID();
        const auto matches = std::count_if (routes.begin(), routes.end(), [&] (const Route& r) { return id == r.amountId; });
        EXPECT_EQ (matches, 1) << name;
    }

    EXPECT_EQ (amountParameters, (int) routes.size());
}
} // namespace
