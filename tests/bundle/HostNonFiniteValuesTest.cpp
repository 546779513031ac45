// Normalised values outside [0, 1] from a host, by each route a value takes into the plug-in:
// out-of-range and infinite values are limited to the ends of the range, and NaN is ignored.
// Every float parameter gets the value at once, between two renders with a gated side chain.

#include "support/ExpectedParameters.h"
#include "support/HostedSession.h"
#include "support/HostedSettings.h"
#include "support/PluginInterfaces.h"

#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace
{
using namespace signals;
namespace Vst = Steinberg::Vst;

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 256;
constexpr int lengthBefore = 4800, lengthAfter = 24000;

const auto mainInput = noise (lengthBefore + lengthAfter, 2, 1.0f, 81);
const auto sideChainInput = gatedNoise (lengthBefore + lengthAfter, 480, 2, 1.5f, 82);

std::vector<const expected_parameters::Expected*> floatParameters()
{
    std::vector<const expected_parameters::Expected*> result;

    for (const auto& e : expected_parameters::expected)
        if (e.kind == expected_parameters::Kind::stepped || e.kind == expected_parameters::Kind::skewed)
            result.push_back (&e);

    return result;
}

// The parameter changes of one process call: a queue of points for each parameter.
class ParameterChanges final : public Vst::IParameterChanges
{
public:
    void add (Vst::ParamID id, std::vector<std::pair<Steinberg::int32, double>> points) { queues.emplace_back (id, std::move (points)); }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) queues.size(); }

    Vst::IParamValueQueue* PLUGIN_API getParameterData (Steinberg::int32 index) override
    {
        return index >= 0 && index < getParameterCount() ? &queues[(size_t) index] : nullptr;
    }

    Vst::IParamValueQueue* PLUGIN_API addParameterData (const Vst::ParamID&, Steinberg::int32&) override { return nullptr; }

    Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }

    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    class Queue final : public Vst::IParamValueQueue
    {
    public:
        Queue (Vst::ParamID parameterId, std::vector<std::pair<Steinberg::int32, double>> pointsToUse)
            : id (parameterId), points (std::move (pointsToUse))
        {
        }

        Vst::ParamID PLUGIN_API getParameterId() override { return id; }
        Steinberg::int32 PLUGIN_API getPointCount() override { return (Steinberg::int32) points.size(); }

        Steinberg::tresult PLUGIN_API getPoint (Steinberg::int32 index, Steinberg::int32& offset, Vst::ParamValue& value) override
        {
            if (index < 0 || index >= getPointCount())
                return Steinberg::kResultFalse;

            std::tie (offset, value) = points[(size_t) index];
            return Steinberg::kResultTrue;
        }

        Steinberg::tresult PLUGIN_API addPoint (Steinberg::int32, Vst::ParamValue, Steinberg::int32&) override { return Steinberg::kResultFalse; }

        Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID, void** obj) override
        {
            *obj = nullptr;
            return Steinberg::kNoInterface;
        }

        Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
        Steinberg::uint32 PLUGIN_API release() override { return 1; }

    private:
        Vst::ParamID id;
        std::vector<std::pair<Steinberg::int32, double>> points;
    };

    std::vector<Queue> queues;
};

// Every float parameter with the same points.
ParameterChanges everyFloatParameter (const std::vector<std::pair<Steinberg::int32, double>>& points)
{
    ParameterChanges changes;

    for (const auto* e : floatParameters())
        changes.add (quillandrome::host::vst3ParameterId (e->id), points);

    return changes;
}

// Stereo main and side chain in, stereo out, straight through the plug-in's IAudioProcessor in
// process calls of blockSize samples, without a process context. `firstBlockChanges` goes with
// the first call. Returns the main output.
juce::AudioBuffer<float> processDirectly (HostedSession& session, int start, int length, Vst::IParameterChanges* firstBlockChanges)
{
    const PluginInterfaces interfaces (*session.plugin);
    EXPECT_TRUE (interfaces.isComplete());

    juce::AudioBuffer<float> output (2, length);
    juce::AudioBuffer<float> in (2, blockSize), side (2, blockSize), out (2, blockSize);

    for (int offset = 0; offset < length; offset += blockSize)
    {
        const auto numSamples = juce::jmin (blockSize, length - offset);

        for (int c = 0; c < 2; ++c)
        {
            in.copyFrom (c, 0, mainInput, c, start + offset, numSamples);
            side.copyFrom (c, 0, sideChainInput, c, start + offset, numSamples);
        }

        out.clear();

        Vst::AudioBusBuffers inputs[2], outputs[1];
        inputs[0].numChannels = 2;
        inputs[0].channelBuffers32 = const_cast<float**> (in.getArrayOfWritePointers());
        inputs[1].numChannels = 2;
        inputs[1].channelBuffers32 = const_cast<float**> (side.getArrayOfWritePointers());
        outputs[0].numChannels = 2;
        outputs[0].channelBuffers32 = const_cast<float**> (out.getArrayOfWritePointers());

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = numSamples;
        data.numInputs = 2;
        data.inputs = inputs;
        data.numOutputs = 1;
        data.outputs = outputs;
        data.inputParameterChanges = offset == 0 ? firstBlockChanges : nullptr;

        EXPECT_EQ (interfaces.processor->process (data), Steinberg::kResultOk);

        for (int c = 0; c < 2; ++c)
            output.copyFrom (c, offset, out, c, 0, numSamples);
    }

    return output;
}

enum class Route
{
    editController,  // the edit controller's setParamNormalized
    processQueue,    // a process call's parameter-change queues
    hostedParameter, // JUCE's hosting: a hosted parameter's setValue, which reaches both
};

const char* describe (Route route)
{
    switch (route)
    {
        case Route::editController:  return "edit controller";
        case Route::processQueue:    return "process-call queue";
        case Route::hostedParameter: return "hosted parameter";
    }

    return "";
}

void setEveryFloatParameter (HostedSession& session, float value)
{
    for (const auto* e : floatParameters())
    {
        auto* parameter = quillandrome::host::findParameter (*session.plugin, e->id);
        ASSERT_NE (parameter, nullptr) << e->id;
        parameter->setValue (value);
    }
}

struct Outcome
{
    juce::AudioBuffer<float> after; // the render after the value was sent
    std::map<juce::String, juce::String> state; // the saved state's attributes
};

// The attributes of the state that the component saves, by name.
std::map<juce::String, juce::String> savedState (HostedSession& session)
{
    const auto saved = PluginInterfaces (*session.plugin).getState();
    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    std::map<juce::String, juce::String> attributes;

    if (xml != nullptr)
        for (int i = 0; i < xml->getNumAttributes(); ++i)
            attributes[xml->getAttributeName (i)] = xml->getAttributeValue (i);

    return attributes;
}

// Renders with every modulation source running, sends `sent` to every float parameter by
// `route` (or nothing), renders again and saves the state.
void run (Route route, std::optional<double> sent, Outcome& outcome)
{
    HostedSession session (sampleRate, blockSize);
    ASSERT_TRUE (session.isLoaded());
    ASSERT_TRUE (session.reconfigure (2, 2, blockSize));
    hosted_settings::apply (session, hosted_settings::everythingMoving);

    if (route == Route::hostedParameter)
    {
        // JUCE's hosting hands the value to the edit controller at once, on the message
        // thread, and to the processor in the next process call's queue.
        const auto render = [&session] (int start, int length)
        {
            juce::AudioBuffer<float> main (2, length), side (2, length);

            for (int c = 0; c < 2; ++c)
            {
                main.copyFrom (c, 0, mainInput, c, start, length);
                side.copyFrom (c, 0, sideChainInput, c, start, length);
            }

            return session.process (main, &side, blockSize);
        };

        render (0, lengthBefore);

        if (sent)
        {
            ASSERT_NO_FATAL_FAILURE (setEveryFloatParameter (session, (float) *sent));
        }

        outcome.after = render (lengthBefore, lengthAfter);
    }
    else
    {
        // The renders go straight to the plug-in, so that a value given to the edit controller
        // (through JUCE's hosting, which calls setParamNormalized on the message thread) never
        // also reaches a queue. Without a process context the plug-in is not playing, and the
        // controller passes the value on to the processor.
        processDirectly (session, 0, lengthBefore, nullptr);

        ParameterChanges changes;

        if (sent && route == Route::editController)
        {
            ASSERT_NO_FATAL_FAILURE (setEveryFloatParameter (session, (float) *sent));
        }
        else if (sent)
        {
            changes = everyFloatParameter ({ { 0, *sent } });
        }

        outcome.after = processDirectly (session, lengthBefore, lengthAfter, &changes);
    }

    outcome.state = savedState (session);
    ASSERT_FALSE (outcome.state.empty());
}

// The number a saved attribute holds, as strtod reads it: "nan" and "inf" included.
double numberIn (const juce::String& text)
{
    return std::strtod (text.toRawUTF8(), nullptr);
}

int countNonFinite (const juce::AudioBuffer<float>& buffer)
{
    int count = 0;

    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            count += std::isfinite (buffer.getSample (c, i)) ? 0 : 1;

    return count;
}

struct ValueCase
{
    Route route;
    double value;
};

void PrintTo (const ValueCase& c, std::ostream* os)
{
    *os << describe (c.route) << ", " << c.value;
}

class HostNonFiniteValues : public ::testing::TestWithParam<ValueCase>
{
public:
    static void TearDownTestSuite() { outcomes.clear(); }

protected:
    // The outcome with nothing sent, once for each route.
    static const Outcome& untouched (Route route)
    {
        if (outcomes.count (route) == 0)
            run (route, std::nullopt, outcomes[route]);

        return outcomes[route];
    }

private:
    static inline std::map<Route, Outcome> outcomes;
};

TEST_P (HostNonFiniteValues, LimitsToTheRangeOrIgnoresNaNAndTheOutputStaysFinite)
{
    const auto& c = GetParam();
    const auto& reference = untouched (c.route);
    ASSERT_FALSE (reference.state.empty());

    Outcome outcome;
    ASSERT_NO_FATAL_FAILURE (run (c.route, c.value, outcome));

    EXPECT_EQ (countNonFinite (outcome.after), 0) << "of " << 2 * lengthAfter << " samples";

    if (std::isnan (c.value))
    {
        EXPECT_TRUE (identical (outcome.after, reference.after));
    }

    for (const auto* e : floatParameters())
    {
        SCOPED_TRACE (e->name);
        ASSERT_EQ (outcome.state.count (e->id), 1u);
        const auto text = outcome.state.at (e->id);
        ASSERT_TRUE (std::isfinite (numberIn (text))) << text;

        if (std::isnan (c.value))
        {
            EXPECT_EQ (text, reference.state.at (e->id));
        }
        else
        {
            EXPECT_FLOAT_EQ ((float) numberIn (text), c.value > 0.5 ? e->max : e->min);
        }
    }
}

constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
constexpr auto inf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P (Hosted,
                          HostNonFiniteValues,
                          ::testing::Values (ValueCase { Route::editController, nan },
                                             ValueCase { Route::editController, inf },
                                             ValueCase { Route::editController, -inf },
                                             ValueCase { Route::editController, 2.0 },
                                             ValueCase { Route::editController, -1.0 },
                                             ValueCase { Route::processQueue, nan },
                                             ValueCase { Route::processQueue, inf },
                                             ValueCase { Route::processQueue, -inf },
                                             ValueCase { Route::processQueue, 2.0 },
                                             ValueCase { Route::processQueue, -1.0 },
                                             ValueCase { Route::hostedParameter, nan },
                                             ValueCase { Route::hostedParameter, inf },
                                             ValueCase { Route::hostedParameter, -inf },
                                             ValueCase { Route::hostedParameter, 2.0 },
                                             ValueCase { Route::hostedParameter, -1.0 }));

// A queue whose last point is NaN: the parameter takes the last point before it, as if the
// NaN had never been sent.
TEST (HostNonFiniteValuesInAQueue, ANaNAfterANumberLeavesTheNumber)
{
    const auto render = [] (const std::vector<std::pair<Steinberg::int32, double>>& points, Outcome& outcome)
    {
        HostedSession session (sampleRate, blockSize);
        ASSERT_TRUE (session.isLoaded());
        ASSERT_TRUE (session.reconfigure (2, 2, blockSize));
        hosted_settings::apply (session, hosted_settings::everythingMoving);

        processDirectly (session, 0, lengthBefore, nullptr);
        auto changes = everyFloatParameter (points);
        outcome.after = processDirectly (session, lengthBefore, lengthAfter, &changes);

        outcome.state = savedState (session);
        ASSERT_FALSE (outcome.state.empty());
    };

    Outcome numberOnly, numberThenNaN;
    ASSERT_NO_FATAL_FAILURE (render ({ { 0, 0.3 } }, numberOnly));
    ASSERT_NO_FATAL_FAILURE (render ({ { 0, 0.3 }, { blockSize / 2, nan } }, numberThenNaN));

    EXPECT_EQ (countNonFinite (numberThenNaN.after), 0);
    EXPECT_TRUE (identical (numberThenNaN.after, numberOnly.after));
    EXPECT_EQ (numberThenNaN.state, numberOnly.state);
}
} // namespace
