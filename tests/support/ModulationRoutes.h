#pragma once

#include <array>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

// Every route from a modulation source to a destination, by the amount parameter's identifier,
// shared by the in-process and the hosted tests. A route that reads the wrong amount shows up
// as a destination that moves when another one should.
namespace modulation_routes
{
enum class Source
{
    envelope,
    stepper,
    lfo
};

// The ten sums the sources add amount x output into.
enum class Destination
{
    inputBalance,
    inputDrive,
    filter1Cutoff,
    filter1Resonance,
    filter1Gain,
    filter2Cutoff,
    filter2Resonance,
    filter2Gain,
    envelopeLevel,
    lfoFrequency
};

inline constexpr int numDestinations = 10;

inline constexpr std::array<const char*, numDestinations> destinationNames {
    "InputBalance",  "InputDrive",      "Filter1Cutoff", "Filter1Resonance", "Filter1Gain",
    "Filter2Cutoff", "Filter2Resonance", "Filter2Gain",  "EnvelopeLevel",    "LFOFrequency"
};

inline const char* nameOf (Destination d) { return destinationNames[(size_t) d]; }

inline const char* nameOf (Source s)
{
    return s == Source::envelope ? "Envelope" : s == Source::stepper ? "Stepper" : "LFO";
}

struct Route
{
    Source source;
    const char* amountId;
    Destination destination;
    const char* parameterName; // as the host lists it
};

inline std::string testName (const Route& route)
{
    return std::string (nameOf (route.source)) + "To" + nameOf (route.destination) + "_" + route.amountId;
}

inline void PrintTo (const Route& route, std::ostream* os) { *os << route.parameterName << " (\"" << route.amountId << "\")"; }

// clang-format off
inline constexpr std::array<Route, 21> routes { {
    { Source::envelope, "24", Destination::inputBalance,     "Envelope > Input Balance" },
    { Source::envelope, "25", Destination::inputDrive,       "Envelope > Input Drive" },
    { Source::envelope, "26", Destination::filter1Cutoff,    "Envelope > Filter 1 Cutoff" },
    { Source::envelope, "27", Destination::filter1Resonance, "Envelope > Filter 1 Resonance" },
    { Source::envelope, "28", Destination::filter2Cutoff,    "Envelope > Filter 2 Cutoff" },
    { Source::envelope, "29", Destination::filter2Resonance, "Envelope > Filter 2 Resonance" },
    { Source::envelope, "30", Destination::lfoFrequency,     "Envelope > LFO Frequency" },

    { Source::stepper,  "54", Destination::inputBalance,     "Stepper > Input Balance" },
    { Source::stepper,  "55", Destination::filter1Cutoff,    "Stepper > Filter 1 Cutoff" },
    { Source::stepper,  "56", Destination::filter1Resonance, "Stepper > Filter 1 Resonance" },
    { Source::stepper,  "57", Destination::filter1Gain,      "Stepper > Filter 1 Gain" },
    { Source::stepper,  "58", Destination::filter2Cutoff,    "Stepper > Filter 2 Cutoff" },
    { Source::stepper,  "59", Destination::filter2Resonance, "Stepper > Filter 2 Resonance" },
    { Source::stepper,  "60", Destination::filter2Gain,      "Stepper > Filter 2 Gain" },

    { Source::lfo,      "72", Destination::inputBalance,     "LFO > Input Balance" },
    { Source::lfo,      "73", Destination::inputDrive,       "LFO > Input Drive" },
    { Source::lfo,      "74", Destination::filter1Cutoff,    "LFO > Filter 1 cutoff" },
    { Source::lfo,      "75", Destination::filter1Resonance, "LFO > Filter 1 Resonance" },
    { Source::lfo,      "76", Destination::filter2Cutoff,    "LFO > Filter 2 Cutoff" },
    { Source::lfo,      "77", Destination::filter2Resonance, "LFO > Filter 2 Resonance" },
    { Source::lfo,      "78", Destination::envelopeLevel,    "LFO > Envelope Level" },
} };
// clang-format on

using Settings = std::vector<std::pair<const char*, const char*>>;

// The amount a route is tested with.
inline constexpr const char* amountText = "40";
inline constexpr float amount = 40.0f;

// Each source held at a steady, known output, different for each source so that a route that
// reads another source's amount shows by its size. The envelope needs a steady side chain above
// the threshold with no exact zeros; the stepper and the LFO run free and ignore it.
inline const Settings& sourceSettings()
{
    static const Settings settings {
        // Envelope: fired once, straight to a sustain of 1, times the level 0.5.
        { "16", "-20" }, { "17", "1" }, { "18", "0" }, { "19", "0" }, { "20", "0" }, { "21", "1" }, { "22", "0" }, { "23", "0.5" },
        // Stepper: every step -0.75 without glide, free at 1 Hz, full level.
        { "31", "1" }, { "32", "1" }, { "33", "0" }, { "34", "16" },
        { "35", "-0.75" }, { "36", "-0.75" }, { "37", "-0.75" }, { "38", "-0.75" }, { "39", "-0.75" }, { "40", "-0.75" },
        { "41", "-0.75" }, { "42", "-0.75" }, { "43", "-0.75" }, { "44", "-0.75" }, { "45", "-0.75" }, { "46", "-0.75" },
        { "47", "-0.75" }, { "48", "-0.75" }, { "49", "-0.75" }, { "50", "-0.75" },
        { "51", "1" }, { "52", "0" }, { "53", "0" },
        // LFO: a square in its upper half for the first 50 s of a 0.01 Hz cycle, at level 0.25.
        { "62", "1" }, { "63", "Square" }, { "64", "0.5" }, { "65", "0.01" }, { "66", "0" }, { "67", "0.25" },
        { "68", "0" }, { "69", "0" }, { "70", "0" }, { "71", "-1 to 1" },
    };
    return settings;
}

inline float sourceOutput (Source s) { return s == Source::envelope ? 0.5f : s == Source::stepper ? -0.75f : 0.25f; }

// The side-chain sample that keeps the envelope sustained.
inline constexpr float steadySideChain = 0.5f;
} // namespace modulation_routes
