#pragma once

#include <array>
#include <string_view>

// The tempo-synced note values, longest first. A row's divisor is 60 times its length in
// beats: a synchronised rate is tempo / divisor hertz, a synchronised time divisor / tempo seconds.
struct NoteValueTable
{
    struct Row
    {
        std::string_view text;
        float divisor;
    };

    static constexpr int numRows = 29;

    static constexpr std::array<Row, numRows> rows { {
        { "16 bars", 3840.0f }, { "12 bars", 2880.0f }, { "10 bars", 2400.0f }, { "8 bars", 1920.0f },
        { "6 bars", 1440.0f },  { "5 bars", 1200.0f },  { "4 bars", 960.0f },   { "3 bars", 720.0f },
        { "2 bars", 480.0f },   { "1.5 bars", 360.0f }, { "1 bar", 240.0f },    { "1/2d", 180.0f },
        { "1/2", 120.0f },      { "1/4d", 90.0f },      { "1/2t", 80.0f },      { "1/4", 60.0f },
        { "1/8d", 45.0f },      { "1/4t", 40.0f },      { "1/8", 30.0f },       { "1/16d", 22.5f },
        { "1/8t", 20.0f },      { "1/16", 15.0f },      { "1/32d", 11.25f },    { "1/16t", 10.0f },
        { "1/32", 7.5f },       { "1/64d", 5.625f },    { "1/32t", 5.0f },      { "1/64", 3.75f },
        { "1/64t", 2.5f },
    } };
};

// Lower edges of the 29 rate bins on the 0 to 100 scale: bin k starts at rateBinEdges[k] and
// plays row k, so the lowest rates play the longest note values.
inline constexpr std::array<double, NoteValueTable::numRows> rateBinEdges {
    0.0,   3.45,  6.9,   10.34, 13.79, 17.24, 20.69, 24.14, 27.59, 31.03, 34.48, 37.93, 41.38, 44.83, 48.28,
    51.72, 55.17, 58.62, 62.07, 65.52, 68.97, 72.41, 75.86, 79.31, 82.76, 86.21, 89.66, 93.1,  96.55
};

// Lower edges of the 29 time bins on the 0 to 10000 ms scale: bin k starts at timeBinEdges[k]
// and plays row 28 - k, so the shortest times play the shortest note values. 0 itself is Off.
inline constexpr std::array<double, NoteValueTable::numRows> timeBinEdges {
    0.01,    344.83,  689.66,  1034.48, 1379.31, 1724.14, 2068.97, 2413.79, 2758.62, 3103.45,
    3448.28, 3793.1,  4137.93, 4482.76, 4827.59, 5172.41, 5517.24, 5862.07, 6206.9,  6551.72,
    6896.55, 7241.38, 7586.21, 7931.03, 8275.86, 8620.69, 8965.52, 9310.34, 9655.17
};

// The divisor of the rate bin holding the value; negative and NaN values play the shortest row.
float rateToDivisor (float value) noexcept;

// rateToDivisor for a rate that moves little from call to call, as a modulated LFO rate does:
// the bin found last is tried before the table is searched.
class RateBinCache
{
public:
    float divisorOf (float value) noexcept;

private:
    double low = 1.0, high = 0.0; // the last bin's edges; empty until the first search
    float divisor = 0.0f;
};

// 0 (Off) for a value of exactly 0, otherwise the divisor of the time bin holding the value;
// values below the first edge, negative values and NaN play the longest row.
float timeToDivisor (float value) noexcept;
