#pragma once

#include "support/HostedSession.h"

#include <utility>

// Settings by parameter identifier and text, as a user would type them in a host.
namespace hosted_settings
{
using Setting = std::pair<const char*, const char*>;

// Both filters resonant, one of them a comb, with drive and the level raised, and every
// modulation source running and routed; the LFO's waveform is not "Random", whose draws
// come from a generator that all instances in a process share.
inline const Setting everythingMoving[] {
    { "2", "12" },  { "4", "LP 24dB" }, { "5", "900" },  { "6", "0.9" },  { "8", "1" },   { "9", "Comb +" },
    { "10", "300" }, { "11", "0.95" },   { "15", "6" },   { "17", "1" },   { "19", "5" },  { "20", "80" },
    { "21", "0.3" }, { "22", "40" },     { "26", "60" },  { "29", "30" },  { "31", "1" },  { "32", "60" },
    { "35", "1" },   { "36", "-0.5" },   { "37", "0.25" }, { "55", "40" }, { "57", "50" }, { "62", "1" },
    { "63", "Sine" }, { "65", "70" },    { "74", "50" },  { "75", "20" },
};

template <size_t n>
void apply (HostedSession& session, const Setting (&settings)[n])
{
    for (const auto& [id, text] : settings)
        ASSERT_TRUE (quillandrome::host::setParameterFromText (*session.plugin, id, text)) << id;
}
} // namespace hosted_settings
