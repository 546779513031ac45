#include "engine/NoteValues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
enum class Scale
{
    rate,
    time
};

struct NoteValueCase
{
    std::string name;
    Scale scale;
    float value;
    float expectedDivisor;
};

void PrintTo (const NoteValueCase& c, std::ostream* os)
{
    *os << c.name << " (" << c.value << " -> " << c.expectedDivisor << ")";
}

float divisorOfRow (int row)
{
    return NoteValueTable::rows[(size_t) row].divisor;
}

// Rate edges and time edges whose nearest float lies just below them, so that float plays the bin below.
const std::vector<double> rateEdgesFloatBelow { 13.79, 17.24, 24.14, 34.48, 48.28, 55.17,
                                                58.62, 62.07, 65.52, 79.31, 86.21, 93.1 };
const std::vector<double> timeEdgesFloatBelow { 0.01,    344.83,  689.66,  1034.48, 2068.97, 3103.45,
                                                4482.76, 4827.59, 5862.07, 6206.9,  6896.55, 7241.38,
                                                7586.21, 7931.03, 8965.52, 9310.34, 9655.17 };

bool contains (const std::vector<double>& edges, double edge)
{
    return std::find (edges.begin(), edges.end(), edge) != edges.end();
}

std::vector<NoteValueCase> noteValueCases()
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();

    std::vector<NoteValueCase> cases {
        { "rate default is a quarter", Scale::rate, 51.73f, 60.0f },
        { "rate just below the quarter bin", Scale::rate, 51.7f, 80.0f },
        { "rate minimum", Scale::rate, 0.01f, 3840.0f },
        { "rate maximum", Scale::rate, 100.0f, 2.5f },
        { "rate zero", Scale::rate, 0.0f, 3840.0f },
        { "rate minus zero", Scale::rate, -0.0f, 3840.0f },
        { "rate lower edge belongs to its bin", Scale::rate, 3.45f, 2880.0f },
        { "rate negative", Scale::rate, -1.0f, 2.5f },
        { "rate NaN", Scale::rate, nan, 2.5f },
        { "time zero is off", Scale::time, 0.0f, 0.0f },
        { "time minus zero is off", Scale::time, -0.0f, 0.0f },
        { "time below the first edge", Scale::time, 0.005f, 3840.0f },
        { "time float nearest the first edge", Scale::time, 0.01f, 3840.0f },
        { "time shortest bin", Scale::time, 0.02f, 2.5f },
        { "time maximum", Scale::time, 10000.0f, 3840.0f },
        { "time negative", Scale::time, -5.0f, 3840.0f },
        { "time NaN", Scale::time, nan, 3840.0f },
    };

    // A value inside every bin plays its row.
    for (int k = 0; k < NoteValueTable::numRows; ++k)
    {
        const auto last = k == NoteValueTable::numRows - 1;
        const auto rateMiddle = last ? 98.0 : (rateBinEdges[(size_t) k] + rateBinEdges[(size_t) k + 1]) / 2.0;
        const auto timeMiddle = last ? 9800.0 : (timeBinEdges[(size_t) k] + timeBinEdges[(size_t) k + 1]) / 2.0;

        cases.push_back ({ "rate inside bin " + std::to_string (k), Scale::rate, (float) rateMiddle, divisorOfRow (k) });
        cases.push_back ({ "time inside bin " + std::to_string (k), Scale::time, (float) timeMiddle, divisorOfRow (28 - k) });
    }

    // The float nearest each edge: its own bin, or the one below where that float lies under the edge.
    for (int k = 1; k < NoteValueTable::numRows; ++k)
    {
        const auto rateEdge = rateBinEdges[(size_t) k];
        const auto rateRow = contains (rateEdgesFloatBelow, rateEdge) ? k - 1 : k;
        cases.push_back ({ "rate at edge " + std::to_string (k), Scale::rate, (float) rateEdge, divisorOfRow (rateRow) });
    }

    for (int k = 0; k < NoteValueTable::numRows; ++k)
    {
        const auto timeEdge = timeBinEdges[(size_t) k];
        const auto bin = contains (timeEdgesFloatBelow, timeEdge) ? k - 1 : k;
        const auto timeRow = bin < 0 ? 0 : 28 - bin;
        cases.push_back ({ "time at edge " + std::to_string (k), Scale::time, (float) timeEdge, divisorOfRow (timeRow) });
    }

    return cases;
}

class NoteValueDivisors : public ::testing::TestWithParam<NoteValueCase>
{
};

TEST_P (NoteValueDivisors, PlayTheRowOfTheirBin)
{
    const auto& c = GetParam();
    const auto divisor = c.scale == Scale::rate ? rateToDivisor (c.value) : timeToDivisor (c.value);
    EXPECT_EQ (divisor, c.expectedDivisor);
}

INSTANTIATE_TEST_SUITE_P (AllBinsAndEdges, NoteValueDivisors, ::testing::ValuesIn (noteValueCases()));

TEST (NoteValueTable, DivisorsAreSixtyTimesTheBeats)
{
    // At 120 BPM a quarter is 2 Hz or 0.5 s, sixteen bars 0.03125 Hz or 32 s.
    EXPECT_FLOAT_EQ (120.0f / divisorOfRow (15), 2.0f);
    EXPECT_FLOAT_EQ (divisorOfRow (15) / 120.0f, 0.5f);
    EXPECT_FLOAT_EQ (120.0f / divisorOfRow (0), 0.03125f);
    EXPECT_FLOAT_EQ (divisorOfRow (0) / 120.0f, 32.0f);
    EXPECT_EQ (NoteValueTable::rows[15].text, "1/4");
    EXPECT_EQ (NoteValueTable::rows[0].text, "16 bars");
    EXPECT_EQ (NoteValueTable::rows[28].text, "1/64t");
}

TEST (NoteValueTable, RowsRunFromLongestToShortest)
{
    for (size_t row = 1; row < NoteValueTable::rows.size(); ++row)
        EXPECT_LT (NoteValueTable::rows[row].divisor, NoteValueTable::rows[row - 1].divisor) << "row " << row;
}

// The cache must give what a search gives, whatever order the values come in: a bin's own
// edges, the floats either side of each edge, jumps across the scale, and the values that play
// the shortest row without a bin.
TEST (RateBinCache, GivesWhatTheSearchGives)
{
    std::vector<float> values { 0.0f, -0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), 50.0f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                1.0e30f, 100.0f, std::numeric_limits<float>::denorm_min() };

    for (const auto edge : rateBinEdges)
    {
        const auto nearest = (float) edge;
        values.insert (values.end(), { nearest, std::nextafter (nearest, 0.0f), std::nextafter (nearest, 200.0f) });
    }

    // A slow sweep up and down, as a modulated rate moves, then the edge list forwards and back.
    std::vector<float> sequence;

    for (int i = 0; i <= 20000; ++i)
        sequence.push_back (0.005f * (float) i);

    for (int i = 20000; i >= 0; --i)
        sequence.push_back (0.005f * (float) i);

    sequence.insert (sequence.end(), values.begin(), values.end());
    sequence.insert (sequence.end(), values.rbegin(), values.rend());

    RateBinCache cache;

    for (const auto value : sequence)
        ASSERT_EQ (cache.divisorOf (value), rateToDivisor (value)) << value;
}
} // namespace
