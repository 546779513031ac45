/*
 * Holds one constant table with a row per parameter. Small helpers build the rows by kind and fill
 * in the fields that the kind fixes, while the single integer row is spelled out in full.
 */
#pragma once

// The plug-in's parameters as hosts and saved projects know them, written out by hand
// (not generated from the code): a change to any of these breaks existing projects.
namespace expected_parameters
{
// The kind tells which fields carry information: the skew differs from 1 in skewed rows only, and
// numChoices is above 0 in choice rows only.
enum class Kind { stepped, skewed, toggle, integer, choice };

// Rows are filled by position, so the field order matters: swapping two of the neighbouring floats
// would still compile and silently change the meaning of the rows.
struct Expected
{
    // Look rows up by this text, not by position: there is no "61", so the row at index 61 holds
    // "62".
    const char* id;
    const char* name;
    Kind kind;
    // Limits and default are in the parameter's own units, not normalised. In JUCE's convention a
    // skew below 1 gives the low end more travel: 0.199 over 20 to 20000 puts the halfway point
    // near 634.
    float min, max, skew, def;
    int numChoices;
};

inline constexpr Expected st (const char* id, const char* name, float min, float max, float def) { return { id, name, Kind::stepped, min, max, 1.0f, def, 0 }; }
// The skew comes before the default, unlike in st, which has no skew argument.
inline constexpr Expected sk (const char* id, const char* name, float min, float max, float skew, float def) { return { id, name, Kind::skewed, min, max, skew, def, 0 }; }
// A toggle is stored as a 0 to 1 range, with its default as 1 for on and 0 for off.
inline constexpr Expected tg (const char* id, const char* name, bool def) { return { id, name, Kind::toggle, 0, 1, 1, def ? 1.0f : 0.0f, 0 }; }
// The value is a zero-based index, so the maximum is one less than the count: 14 choices run from
// 0 to 13, and a default of 1 is the second choice.
inline constexpr Expected ch (const char* id, const char* name, int n, int def) { return { id, name, Kind::choice, 0, float (n - 1), 1, float (def), n }; }

// Letter case is part of each name: "Input | drive" and "LFO > Filter 1 cutoff" are lower case
// where their neighbours are not, and tidying them here would change what the table expects.
inline const Expected expected[] {
    ch ("0", "Input | Mode", 2, 0),
    st ("1", "Input | Balance", 0, 1, 0),
    st ("2", "Input | drive", 0, 24, 0),
    tg ("3", "Filter 1 | Power", true),
    ch ("4", "Filter 1 | Type", 14, 0),
    sk ("5", "Filter 1 | Cutoff", 20, 20000, 0.199f, 20000),
    st ("6", "Filter 1 | Resonance", 0, 1, 0),
    st ("7", "Filter 1 | Gain", -24, 24, 0),
    tg ("8", "Filter 2 | Power", false),
    ch ("9", "Filter 2 | Type", 14, 0),
    sk ("10", "Filter 2 | Cutoff", 20, 20000, 0.199f, 20000),
    st ("11", "Filter 2 | Resonance", 0, 1, 0),
    st ("12", "Filter 2 | Gain", -24, 24, 0),
    st ("13", "Output | Pan", -1, 1, 0),
    st ("14", "Output | Mix", 0, 1, 1),
    sk ("15", "Output | Level", -100, 12, 6.00053978f, 0),
    sk ("16", "Detect Threshold", -96, 0, 2.99798298f, -20),
    tg ("17", "Envelope | Power", false),
    st ("18", "Envelope | Sensitivity", 0, 1, 0),
    sk ("19", "Envelope | Attack", 0, 10000, 0.18f, 0),
    sk ("20", "Envelope | Decay", 0, 10000, 0.18f, 0),
    st ("21", "Envelope | Sustain", 0, 1, 1),
    sk ("22", "Envelope | Release", 0, 10000, 0.18f, 0),
    st ("23", "Envelope | Level", 0, 1, 0.5f),
    st ("24", "Envelope > Input Balance", 0, 100, 0),
    st ("25", "Envelope > Input Drive", 0, 100, 0),
    st ("26", "Envelope > Filter 1 Cutoff", 0, 100, 0),
    st ("27", "Envelope > Filter 1 Resonance", 0, 100, 0),
    st ("28", "Envelope > Filter 2 Cutoff", 0, 100, 0),
    st ("29", "Envelope > Filter 2 Resonance", 0, 100, 0),
    st ("30", "Envelope > LFO Frequency", 0, 100, 0),
    tg ("31", "Stepper | Power", false),
    sk ("32", "Stepper | Frequency", 0.01f, 100, 0.3003f, 51.73f),
    st ("33", "Stepper | Glide", 0, 1, 0),
    { "34", "Stepper | Number Of Steps", Kind::integer, 1, 16, 1, 16, 0 },
    st ("35", "Stepper | Step 1", -1, 1, 0),
    st ("36", "Stepper | Step 2", -1, 1, 0),
    st ("37", "Stepper | Step 3", -1, 1, 0),
    st ("38", "Stepper | Step 4", -1, 1, 0),
    st ("39", "Stepper | Step 5", -1, 1, 0),
    st ("40", "Stepper | Step 6", -1, 1, 0),
    st ("41", "Stepper | Step 7", -1, 1, 0),
    st ("42", "Stepper | Step 8", -1, 1, 0),
    st ("43", "Stepper | Step 9", -1, 1, 0),
    st ("44", "Stepper | Step 10", -1, 1, 0),
    st ("45", "Stepper | Step 11", -1, 1, 0),
    st ("46", "Stepper | Step 12", -1, 1, 0),
    st ("47", "Stepper | Step 13", -1, 1, 0),
    st ("48", "Stepper | Step 14", -1, 1, 0),
    st ("49", "Stepper | Step 15", -1, 1, 0),
    st ("50", "Stepper | Step 16", -1, 1, 0),
    st ("51", "Stepper | Level", 0, 1, 0.5f),
    tg ("52", "Stepper | Synchronize", true),
    tg ("53", "Stepper | Reset", false),
    st ("54", "Stepper > Input Balance", 0, 100, 0),
    st ("55", "Stepper > Filter 1 Cutoff", 0, 100, 0),
    st ("56", "Stepper > Filter 1 Resonance", 0, 100, 0),
    st ("57", "Stepper > Filter 1 Gain", 0, 100, 0),
    st ("58", "Stepper > Filter 2 Cutoff", 0, 100, 0),
    st ("59", "Stepper > Filter 2 Resonance", 0, 100, 0),
    st ("60", "Stepper > Filter 2 Gain", 0, 100, 0),
    tg ("62", "LFO | Power", false),
    ch ("63", "LFO | Waveform", 6, 1),
    st ("64", "LFO | Pulsewidth", 0, 1, 0.5f),
    sk ("65", "LFO | Frequency", 0.01f, 100, 0.3003f, 51.73f),
    sk ("66", "LFO | Fade In", 0, 10000, 0.3f, 0),
    st ("67", "LFO | Level", 0, 1, 0.5f),
    tg ("68", "LFO | Synchronize", true),
    tg ("69", "LFO | Reset", false),
    st ("70", "LFO | Reset Point", 0, 1, 0),
    ch ("71", "LFO | Amplitude Type", 2, 0),
    st ("72", "LFO > Input Balance", 0, 100, 0),
    st ("73", "LFO > Input Drive", 0, 100, 0),
    st ("74", "LFO > Filter 1 cutoff", 0, 100, 0),
    st ("75", "LFO > Filter 1 Resonance", 0, 100, 0),
    st ("76", "LFO > Filter 2 Cutoff", 0, 100, 0),
    st ("77", "LFO > Filter 2 Resonance", 0, 100, 0),
    st ("78", "LFO > Envelope Level", 0, 100, 0),
};

} // namespace expected_parameters
