#pragma once

#include <string>

// The sample rates and block sizes that hosts run plug-ins at, lowest first.
namespace host_settings
{
inline constexpr double sampleRates[] { 22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
inline constexpr int blockSizes[] { 1, 17, 64, 512, 1024, 4096 };

inline std::string rateName (double sampleRate)
{
    return std::to_string ((int) sampleRate) + "Hz";
}
} // namespace host_settings
