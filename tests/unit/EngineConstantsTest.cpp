#include "engine/EngineConstants.h"

#include <gtest/gtest.h>

// The engine's shared numbers are derived from one another; each derivation must land on the
// rounding the engine's output was built with, or every render moves by an ulp here and there.
TEST (EngineConstants, DerivationsGiveTheRoundingsTheOutputRestsOn)
{
    static_assert (fullCycleWide == 6.2831854820251465);
    static_assert (cyclesPerRadian == 0.15915494f);
    static_assert (glideTimeScale == 6283.1855f);
    static_assert (1.0f / static_cast<float> (concertPitchHz) == 0.0022727272f);

    SUCCEED();
}
