/*
 * Holds the plug-in's parameters as one compile-time table, from which parameter objects are built
 * and restored states take their fallback values. Small builder functions fill in the fields that
 * a class of parameter does not need, so a row states only what is particular to it. Limits that
 * several rows or other code need are named constants. Rows are found by identifier and not by
 * position, because the identifiers skip a number and the two differ from there on.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// Every parameter of the plug-in, one row each, in host order. Identifiers name the
// attributes of saved states and give hosts their parameter IDs: they never change.

enum class ParameterClass
{
    steppedFloat, // interval 0.01, linear
    skewedFloat,  // continuous, with a skew
    boolean,
    integer,
    choice
};

// Names the text list of a choice parameter; parameter_factory::choiceTexts maps each value except
// none to its array. Rows of the other classes carry none.
enum class ChoiceList
{
    none,
    routingMode,
    filterType,
    lfoWaveform,
    amplitudeType
};

// An aggregate that the builders below fill by position. A field added or moved here shifts the
// meaning of their brace lists, so change them together.
struct ParameterInfo
{
    // A number written as text and compared as text. The view does not own its characters; in the
    // table they are string literals, which live as long as the program.
    std::string_view id;
    std::string_view name;
    ParameterClass parameterClass;
    // For choice rows, minimum and maximum are both 0, since the length of the list sets the
    // range.
    float minimum;
    float maximum;
    // JUCE's exponent: a knob at position t, from 0 to 1, gives minimum + (maximum - minimum) *
    // t^(1 / skew). 1 is linear, less than 1 gives the low values more travel, more than 1 the
    // high values. With the cutoff's 0.199, the middle of the knob is 20 + 19980 * 0.5^5.025,
    // about 634 Hz.
    float skew;
    // The value of a newly created parameter. Booleans hold 0 or 1 here, and choices hold the
    // index of a text.
    float factoryDefault;
    float stateLoadDefault; // what a restored state without this parameter's attribute sets
    ChoiceList choices;
    std::string_view unit = {}; // what the editor writes after a value: "Hz", "dB", "ms", "%"

    // Returns a changed copy, so it can be chained onto a builder call inside the constant table.
    // The builders set both defaults alike; this is for a row whose value on restoring must differ
    // from its value when new.
    constexpr ParameterInfo withStateLoadDefault (float value) const
    {
        auto copy = *this;
        copy.stateLoadDefault = value;
        return copy;
    }
};

namespace parameter_rows
{
// The skew of 1 stands for linear. def is passed twice, as the factory default and as the
// state-load default.
constexpr ParameterInfo stepped (std::string_view id, std::string_view name, float min, float max, float def, std::string_view unit = {})
{
    return { id, name, ParameterClass::steppedFloat, min, max, 1.0f, def, def, ChoiceList::none, unit };
}

// Unlike stepped, the row keeps its skew, and parameter_factory::createFloat gives it a range
// without an interval.
constexpr ParameterInfo skewed (std::string_view id, std::string_view name, float min, float max, float skew, float def, std::string_view unit = {})
{
    return { id, name, ParameterClass::skewedFloat, min, max, skew, def, def, ChoiceList::none, unit };
}

constexpr ParameterInfo toggle (std::string_view id, std::string_view name, bool def)
{
    // 1 and 0 lie on either side of the 0.5 that readers compare with to get the boolean back.
    const auto value = def ? 1.0f : 0.0f;
    return { id, name, ParameterClass::boolean, 0.0f, 1.0f, 1.0f, value, value, ChoiceList::none };
}

constexpr ParameterInfo integer (std::string_view id, std::string_view name, int min, int max, int def)
{
    // A float holds whole numbers of this size exactly, so rounding on the way back recovers the
    // same integers.
    return { id, name, ParameterClass::integer, float (min), float (max), 1.0f, float (def), float (def), ChoiceList::none };
}

constexpr ParameterInfo choice (std::string_view id, std::string_view name, ChoiceList list, int def)
{
    // def is an index into list. It is not checked against the list's length, so keep it below the
    // number of texts.
    return { id, name, ParameterClass::choice, 0.0f, 0.0f, 1.0f, float (def), float (def), list };
}
} // namespace parameter_rows

// Skews are the single-precision numbers nearest these decimals.
inline constexpr float cutoffSkew = 0.199f;
// The middle of the knob is at about -0.2 dB in the range -100 to 12, so half of the travel covers
// the top 12 dB.
inline constexpr float outputLevelSkew = 6.00053978f;
// Puts about -19.8 dB at the middle of the range -96 to 0, close to the default of -20.
inline constexpr float thresholdSkew = 2.99798298f;
// Puts about 213 ms at the middle of 0 to 10000 ms, leaving half of the travel to short times.
inline constexpr float envelopeTimeSkew = 0.18f;
// Puts about 10 Hz at the middle of 0.01 to 100 Hz.
inline constexpr float frequencySkew = 0.3003f;
// Gentler than the envelope's skew over the same 0 to 10000 ms: the middle is about 992 ms.
inline constexpr float fadeInSkew = 0.3f;

// 51.73 lies in the bin of a quarter note when a frequency is tempo-synchronised.
inline constexpr float frequencyDefault = 51.73f;

// Ranges that the engine also limits modulated values to.
inline constexpr float lowestCutoff = 20.0f;         // Hz
// Also the default cutoff of both filters.
inline constexpr float highestCutoff = 20000.0f;
// The gain rows run from minus this to plus this, whereas drive starts at 0.
inline constexpr float largestGainDb = 24.0f;        // the filters' gain, either way
inline constexpr float largestDriveDb = 24.0f;
inline constexpr float lowestRate = 0.01f;           // the LFO's and the stepper's frequency, Hz
inline constexpr float highestRate = 100.0f;
inline constexpr float silentOutputLevel = -100.0f;  // the output level's lowest setting, heard as silence

// Where a double-click or an Alt-click returns a frequency knob: in the same bin as the default.
inline constexpr double frequencyReturnValue = 51.7303734;

// Identifiers run from 0 to 78 without 61, which makes 78 rows. A row too many fails to compile,
// but a row too few still compiles and leaves an empty row at the end, so change this number
// together with the table.
inline constexpr std::size_t numParameters = 78;

// clang-format off
inline constexpr std::array<ParameterInfo, numParameters> parameterTable = [] {
    using namespace parameter_rows;
    // Index and identifier agree up to "60"; after that the identifier is one ahead, from "62" at
    // index 61 to "78" at index 77. Two rows restore to something other than their factory
    // default: Filter 2's power is off when new but on when a state lacks it, and the envelope's
    // sustain is 1 when new but 0 when a state lacks it.
    return std::array<ParameterInfo, numParameters> {
        choice  ("0",  "Input | Mode", ChoiceList::routingMode, 0),
        stepped ("1",  "Input | Balance", 0.0f, 1.0f, 0.0f),
        stepped ("2",  "Input | drive", 0.0f, largestDriveDb, 0.0f, "dB"),

        toggle  ("3",  "Filter 1 | Power", true),
        choice  ("4",  "Filter 1 | Type", ChoiceList::filterType, 0),
        skewed  ("5",  "Filter 1 | Cutoff", lowestCutoff, highestCutoff, cutoffSkew, highestCutoff, "Hz"),
        stepped ("6",  "Filter 1 | Resonance", 0.0f, 1.0f, 0.0f),
        stepped ("7",  "Filter 1 | Gain", -largestGainDb, largestGainDb, 0.0f, "dB"),

        toggle  ("8",  "Filter 2 | Power", false).withStateLoadDefault (1.0f),
        choice  ("9",  "Filter 2 | Type", ChoiceList::filterType, 0),
        skewed  ("10", "Filter 2 | Cutoff", lowestCutoff, highestCutoff, cutoffSkew, highestCutoff, "Hz"),
        stepped ("11", "Filter 2 | Resonance", 0.0f, 1.0f, 0.0f),
        stepped ("12", "Filter 2 | Gain", -largestGainDb, largestGainDb, 0.0f, "dB"),

        stepped ("13", "Output | Pan", -1.0f, 1.0f, 0.0f),
        stepped ("14", "Output | Mix", 0.0f, 1.0f, 1.0f),
        skewed  ("15", "Output | Level", silentOutputLevel, 12.0f, outputLevelSkew, 0.0f, "dB"),

        skewed  ("16", "Detect Threshold", -96.0f, 0.0f, thresholdSkew, -20.0f, "dB"),

        toggle  ("17", "Envelope | Power", false),
        stepped ("18", "Envelope | Sensitivity", 0.0f, 1.0f, 0.0f),
        skewed  ("19", "Envelope | Attack", 0.0f, 10000.0f, envelopeTimeSkew, 0.0f, "ms"),
        skewed  ("20", "Envelope | Decay", 0.0f, 10000.0f, envelopeTimeSkew, 0.0f, "ms"),
        stepped ("21", "Envelope | Sustain", 0.0f, 1.0f, 1.0f).withStateLoadDefault (0.0f),
        skewed  ("22", "Envelope | Release", 0.0f, 10000.0f, envelopeTimeSkew, 0.0f, "ms"),
        stepped ("23", "Envelope | Level", 0.0f, 1.0f, 0.5f),
        stepped ("24", "Envelope > Input Balance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("25", "Envelope > Input Drive", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("26", "Envelope > Filter 1 Cutoff", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("27", "Envelope > Filter 1 Resonance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("28", "Envelope > Filter 2 Cutoff", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("29", "Envelope > Filter 2 Resonance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("30", "Envelope > LFO Frequency", 0.0f, 100.0f, 0.0f, "%"),

        toggle  ("31", "Stepper | Power", false),
        skewed  ("32", "Stepper | Frequency", lowestRate, highestRate, frequencySkew, frequencyDefault, "Hz"),
        stepped ("33", "Stepper | Glide", 0.0f, 1.0f, 0.0f),
        integer ("34", "Stepper | Number Of Steps", 1, 16, 16),
        stepped ("35", "Stepper | Step 1", -1.0f, 1.0f, 0.0f),
        stepped ("36", "Stepper | Step 2", -1.0f, 1.0f, 0.0f),
        stepped ("37", "Stepper | Step 3", -1.0f, 1.0f, 0.0f),
        stepped ("38", "Stepper | Step 4", -1.0f, 1.0f, 0.0f),
        stepped ("39", "Stepper | Step 5", -1.0f, 1.0f, 0.0f),
        stepped ("40", "Stepper | Step 6", -1.0f, 1.0f, 0.0f),
        stepped ("41", "Stepper | Step 7", -1.0f, 1.0f, 0.0f),
        stepped ("42", "Stepper | Step 8", -1.0f, 1.0f, 0.0f),
        stepped ("43", "Stepper | Step 9", -1.0f, 1.0f, 0.0f),
        stepped ("44", "Stepper | Step 10", -1.0f, 1.0f, 0.0f),
        stepped ("45", "Stepper | Step 11", -1.0f, 1.0f, 0.0f),
        stepped ("46", "Stepper | Step 12", -1.0f, 1.0f, 0.0f),
        stepped ("47", "Stepper | Step 13", -1.0f, 1.0f, 0.0f),
        stepped ("48", "Stepper | Step 14", -1.0f, 1.0f, 0.0f),
        stepped ("49", "Stepper | Step 15", -1.0f, 1.0f, 0.0f),
        stepped ("50", "Stepper | Step 16", -1.0f, 1.0f, 0.0f),
        stepped ("51", "Stepper | Level", 0.0f, 1.0f, 0.5f),
        toggle  ("52", "Stepper | Synchronize", true),
        toggle  ("53", "Stepper | Reset", false),
        stepped ("54", "Stepper > Input Balance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("55", "Stepper > Filter 1 Cutoff", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("56", "Stepper > Filter 1 Resonance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("57", "Stepper > Filter 1 Gain", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("58", "Stepper > Filter 2 Cutoff", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("59", "Stepper > Filter 2 Resonance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("60", "Stepper > Filter 2 Gain", 0.0f, 100.0f, 0.0f, "%"),

        // There has never been a parameter "61".
        toggle  ("62", "LFO | Power", false),
        choice  ("63", "LFO | Waveform", ChoiceList::lfoWaveform, 1),
        stepped ("64", "LFO | Pulsewidth", 0.0f, 1.0f, 0.5f),
        skewed  ("65", "LFO | Frequency", lowestRate, highestRate, frequencySkew, frequencyDefault, "Hz"),
        skewed  ("66", "LFO | Fade In", 0.0f, 10000.0f, fadeInSkew, 0.0f, "ms"),
        stepped ("67", "LFO | Level", 0.0f, 1.0f, 0.5f),
        toggle  ("68", "LFO | Synchronize", true),
        toggle  ("69", "LFO | Reset", false),
        stepped ("70", "LFO | Reset Point", 0.0f, 1.0f, 0.0f),
        choice  ("71", "LFO | Amplitude Type", ChoiceList::amplitudeType, 0),
        stepped ("72", "LFO > Input Balance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("73", "LFO > Input Drive", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("74", "LFO > Filter 1 cutoff", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("75", "LFO > Filter 1 Resonance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("76", "LFO > Filter 2 Cutoff", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("77", "LFO > Filter 2 Resonance", 0.0f, 100.0f, 0.0f, "%"),
        stepped ("78", "LFO > Envelope Level", 0.0f, 100.0f, 0.0f, "%"),
    };
}();
// clang-format on

// The row of a parameter identifier, or nullptr for an identifier the plug-in does not have.
constexpr const ParameterInfo* findParameterInfo (std::string_view id)
{
    // A linear search that compares whole texts, so "1" does not match "10". Being constexpr, it
    // can also run at compile time.
    for (const auto& row : parameterTable)
        if (row.id == id)
            return &row;

    // "61" ends here like any unknown identifier, so callers must be ready for nullptr or know
    // that their identifier exists.
    return nullptr;
}
