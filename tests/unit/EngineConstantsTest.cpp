#include "engine/EngineConstants.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace
{
constexpr bool sameBits (float a, float b) { return std::bit_cast<std::uint32_t> (a) == std::bit_cast<std::uint32_t> (b); }
constexpr bool sameBits (double a, double b) { return std::bit_cast<std::uint64_t> (a) == std::bit_cast<std::uint64_t> (b); }
} // namespace

// The engine's shared numbers are derived from one another; each derivation must land on the
// rounding the engine's output was built with, or every render moves by an ulp here and there.
TEST (EngineConstants, DerivationsGiveTheRoundingsTheOutputRestsOn)
{
    static_assert (sameBits (fullCycleWide, 6.2831854820251465));
    static_assert (sameBits (cyclesPerRadian, 0.15915494f));
    static_assert (sameBits (glideTimeScale, 6283.1855f));
    static_assert (sameBits (1.0f / static_cast<float> (concertPitchHz), 0.0022727272f));

    SUCCEED();
}
