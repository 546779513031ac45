/*
 * Checks softClip in two ways: a table of inputs with expected outputs, then sweeps that compare
 * outputs with each other. The table covers the identity range, the knee and the flat part, in
 * both signs.
 */
#include "engine/SoftClip.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct ClipCase
{
    float input;
    float expected;
    // Zero demands an exact match; knee rows need slack because the curve there is approximated.
    float tolerance;
};

class SoftClip : public ::testing::TestWithParam<ClipCase> {};

TEST_P (SoftClip, FollowsItsKnee)
{
    const auto& c = GetParam();
    EXPECT_NEAR (softClip (c.input), c.expected, c.tolerance) << "softClip (" << c.input << ")";
}

// The largest float still inside the knee: the table expects about 0.9044 here but 1 at 4/3, so
// the output jumps between two neighbouring floats.
const float justBelowFourThirds = std::nextafter (4.0f / 3.0f, 0.0f);

INSTANTIATE_TEST_SUITE_P (
    Table,
    SoftClip,
    ::testing::Values (ClipCase { 0.0f, 0.0f, 0.0f },
                       ClipCase { 0.5f, 0.5f, 0.0f },              // identity below 2/3
                       ClipCase { -0.6f, -0.6f, 0.0f },
                       ClipCase { 1.0f, 11.0f / 12.0f, 1.0e-6f },  // 1 - (2 - 1.5)^2 / 3
                       ClipCase { -1.0f, -11.0f / 12.0f, 1.0e-6f },
                       ClipCase { 1.2f, 0.987f, 0.001f },
                       ClipCase { 1.3f, 0.998f, 0.001f },          // the fast exponential's peak
                       ClipCase { justBelowFourThirds, 0.9044f, 0.001f },
                       ClipCase { 4.0f / 3.0f, 1.0f, 0.0f },
                       ClipCase { -4.0f / 3.0f, -1.0f, 0.0f },
                       ClipCase { 50.0f, 1.0f, 0.0f },
                       ClipCase { -50.0f, -1.0f, 0.0f }));

TEST (SoftClipShape, IsSymmetricAndContinuousAtTheKneeStart)
{
    for (float x = 0.0f; x < 4.0f; x += 0.001f)
        EXPECT_EQ (softClip (-x), -softClip (x)) << x;

    // At 2/3 the knee formula gives 1 - (2 - 1)^2 / 3 = 2/3, which meets the identity part.
    const auto kneeStart = 2.0f * 0.33333334f;
    EXPECT_NEAR (softClip (std::nextafter (kneeStart, 1.0f)), kneeStart, 1.0e-6f);
}
} // namespace
