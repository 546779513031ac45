#pragma once

// Two doubles worked on side by side, one per channel of a stereo pair. Each lane sees exactly
// the IEEE operations a scalar double would, in the same order (SSE2 has no fused forms), so
// each channel's result has the bits the one-channel code gives it.

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>

struct DoublePair
{
    __m128d lanes;

    static DoublePair of (double left, double right) noexcept { return { _mm_set_pd (right, left) }; }
    static DoublePair both (double value) noexcept { return { _mm_set1_pd (value) }; }

    double left() const noexcept { return _mm_cvtsd_f64 (lanes); }
    double right() const noexcept { return _mm_cvtsd_f64 (_mm_unpackhi_pd (lanes, lanes)); }

    // Each lane rounded to float and widened back, as a cast to float and back rounds a double.
    // Spelt as the conversion instructions: GCC 12 at -O3 was seen to drop a float cast and
    // widening written out per lane, which left the lanes unrounded.
    DoublePair roundedToFloat() const noexcept { return { _mm_cvtps_pd (_mm_cvtpd_ps (lanes)) }; }

    friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return { _mm_add_pd (a.lanes, b.lanes) }; }
    friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return { _mm_sub_pd (a.lanes, b.lanes) }; }
    friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return { _mm_mul_pd (a.lanes, b.lanes) }; }

    // Each lane where both x and y are finite keeps its value; the others become +0.
    static void zeroWhereNotFinite (DoublePair& x, DoublePair& y) noexcept
    {
        // v - v is +0 for a finite v and NaN otherwise; NaN poisons the sum.
        const auto sum = _mm_add_pd (_mm_sub_pd (x.lanes, x.lanes), _mm_sub_pd (y.lanes, y.lanes));
        const auto finite = _mm_cmpeq_pd (sum, _mm_setzero_pd());
        x.lanes = _mm_and_pd (x.lanes, finite);
        y.lanes = _mm_and_pd (y.lanes, finite);
    }
};

#else
 #include <cmath>

struct DoublePair
{
    double l, r;

    static DoublePair of (double left, double right) noexcept { return { left, right }; }
    static DoublePair both (double value) noexcept { return { value, value }; }

    double left() const noexcept { return l; }
    double right() const noexcept { return r; }

    DoublePair roundedToFloat() const noexcept { return { (double) (float) l, (double) (float) r }; }

    friend DoublePair operator+ (DoublePair a, DoublePair b) noexcept { return { a.l + b.l, a.r + b.r }; }
    friend DoublePair operator- (DoublePair a, DoublePair b) noexcept { return { a.l - b.l, a.r - b.r }; }
    friend DoublePair operator* (DoublePair a, DoublePair b) noexcept { return { a.l * b.l, a.r * b.r }; }

    static void zeroWhereNotFinite (DoublePair& x, DoublePair& y) noexcept
    {
        if (! std::isfinite (x.l) || ! std::isfinite (y.l))
            x.l = y.l = 0.0;

        if (! std::isfinite (x.r) || ! std::isfinite (y.r))
            x.r = y.r = 0.0;
    }
};
#endif
