#pragma once

// The input stage's symmetric soft clipper: the identity up to |x| = 2/3, a cubic knee
// up to |x| = 4/3 and flat at +-1 beyond.
float softClip (float x) noexcept;
