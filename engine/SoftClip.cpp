#include "engine/SoftClip.h"

#include "engine/FastMath.h"

#include <cmath>

float softClip (float x) noexcept
{
    const auto a = 0.5f * x;

    // The float nearest 2/3 lies just above it, so the logarithms below never see 0.
    constexpr float kneeEnd = 0.6666667f;
    constexpr float kneeStart = 0.33333334f;

    if (a >= kneeEnd)
        return 1.0f;

    if (a > kneeStart)
        return (float) (1.0 - fastExp (2.0 * std::log (2.0 - 3.0 * (double) a)) / 3.0);

    if (a <= -kneeEnd)
        return -1.0f;

    if (a < -kneeStart)
        return (float) (fastExp (2.0 * std::log (2.0 + 3.0 * (double) a)) / 3.0 - 1.0);

    return x;
}
