#include "engine/NoteValues.h"

#include <juce_core/juce_core.h>

namespace
{
constexpr auto lastRow = NoteValueTable::numRows - 1;

constexpr float divisorOf (int row) noexcept
{
    return NoteValueTable::rows[(size_t) row].divisor;
}
} // namespace

// The value is widened to double before it meets the edges, so the float nearest some edges
// lies just below them and plays the bin below.
float rateToDivisor (float value) noexcept
{
    const auto wide = (double) value;

    if (value >= 0.0f && wide < rateBinEdges[1])
        return divisorOf (0);

    for (int k = 1; k < lastRow; ++k)
        if (wide >= rateBinEdges[(size_t) k] && wide < rateBinEdges[(size_t) k + 1])
            return divisorOf (k);

    return divisorOf (lastRow);
}

float timeToDivisor (float value) noexcept
{
    if (juce::exactlyEqual (value, 0.0f)) // -0 too
        return 0.0f;

    const auto wide = (double) value;

    for (int k = 0; k < lastRow; ++k)
        if (wide >= timeBinEdges[(size_t) k] && wide < timeBinEdges[(size_t) k + 1])
            return divisorOf (lastRow - k);

    return divisorOf (0);
}
