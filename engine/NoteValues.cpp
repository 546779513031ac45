#include "engine/NoteValues.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <limits>

namespace
{
constexpr auto lastRow = NoteValueTable::numRows - 1;

constexpr float divisorOf (int row) noexcept
{
    return NoteValueTable::rows[(size_t) row].divisor;
}

// The rate bin holding a value of 0 or more.
int rateBinOf (double wide) noexcept
{
    return (int) (std::upper_bound (rateBinEdges.begin() + 1, rateBinEdges.end(), wide) - rateBinEdges.begin() - 1);
}
} // namespace

// The value is widened to double before it meets the edges, so the float nearest some edges
// lies just below them and plays the bin below.
float rateToDivisor (float value) noexcept
{
    const auto wide = (double) value;

    // Negative and NaN values play the last row.
    if (! (value >= 0.0f))
        return divisorOf (lastRow);

    return divisorOf (rateBinOf (wide));
}

float RateBinCache::divisorOf (float value) noexcept
{
    const auto wide = (double) value;

    // NaN fails both comparisons.
    if (wide >= low && wide < high)
        return divisor;

    if (! (value >= 0.0f))
        return rateToDivisor (value);

    const auto bin = rateBinOf (wide);
    low = rateBinEdges[(size_t) bin];
    high = bin < lastRow ? rateBinEdges[(size_t) bin + 1] : std::numeric_limits<double>::infinity();
    divisor = ::divisorOf (bin);
    return divisor;
}

float timeToDivisor (float value) noexcept
{
    if (juce::exactlyEqual (value, 0.0f)) // -0 too
        return 0.0f;

    const auto wide = (double) value;

    // Below the first edge, and NaN, play the longest row.
    if (! (wide >= timeBinEdges[0]))
        return divisorOf (0);

    const auto bin = std::upper_bound (timeBinEdges.begin() + 1, timeBinEdges.end(), wide) - timeBinEdges.begin() - 1;
    return bin >= lastRow ? divisorOf (0) : divisorOf (lastRow - (int) bin);
}
