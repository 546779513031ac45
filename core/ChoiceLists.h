#pragma once

#include <array>
#include <string_view>

// The four lists that choice parameters pick from. A choice parameter's value is
// the index of its text; saved states hold these indices, so the order is fixed.

enum class RoutingMode
{
    serial,
    parallel
};

enum class FilterType
{
    lowPass12,
    lowPass24,
    bandPass12,
    bandPass24,
    highPass12,
    highPass24,
    notch12,
    notch24,
    peak12,
    allPass12,
    lowShelf12,
    highShelf12,
    combPlus,
    combMinus
};

enum class LFOWaveform
{
    sine,
    triangle,
    rampUp,
    rampDown,
    square,
    random
};

enum class AmplitudeType
{
    bipolar,
    unipolar
};

inline constexpr std::array<std::string_view, 2> routingModeTexts { "Serial", "Parallel" };

inline constexpr std::array<std::string_view, 14> filterTypeTexts {
    "LP 12dB", "LP 24dB", "BP 12dB",   "BP 24dB",      "HP 12dB", "HP 24dB", "Notch 12dB",
    "Notch 24dB", "Peak 12dB", "Allpass 12dB", "LS 12dB", "HS 12dB", "Comb +",  "Comb -"
};

inline constexpr std::array<std::string_view, 6> lfoWaveformTexts { "Sine",      "Triangle", "Ramp Up",
                                                                    "Ramp Down", "Square",   "Random" };

inline constexpr std::array<std::string_view, 2> amplitudeTypeTexts { "-1 to 1", "0 to 1" };
