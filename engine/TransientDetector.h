#pragma once

// The side chain fires a source when a sample's magnitude rises above the threshold; an exact
// zero sample is its note-off. Each source has its own latch, which only a zero re-arms.

// The threshold as a linear magnitude. Below about -53 dB the fast exponential turns back up,
// so the quietest settings fire on louder samples than their dB value says.
double detectorThreshold (float thresholdDb) noexcept;

enum class DetectorEvent
{
    none,
    zero,  // the sample is exactly 0 (or -0): the latch re-arms
    fired  // the source fires: its latch was clear and it was allowed to
};

// Applies the trigger rule to one source's latch. `mayFire` is the source's own condition
// (its reset switch, or for the envelope that it is not active).
DetectorEvent applyTriggerRule (float sideChainSample, double threshold, bool& latch, bool mayFire) noexcept;
