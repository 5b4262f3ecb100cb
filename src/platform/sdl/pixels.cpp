#include "platform/sdl/pixels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace tr::pixels {
namespace {

// x * y / 255, rounded, for bytes.
inline unsigned mul255(unsigned x, unsigned y) {
    const unsigned t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline std::uint32_t blendOne(std::uint32_t s, std::uint32_t d, int alpha) {
    const unsigned a = alpha == 255 ? s >> 24 : mul255(s >> 24, static_cast<unsigned>(alpha));
    if (a == 255) return s | 0xFF000000u;
    if (a == 0) return d;
    return over(s, d, a);
}

#if defined(__SSE2__)
// Four source pixels (already in screen order) over four of the target.
inline __m128i blend4(__m128i s, __m128i d, __m128i alpha16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_srli_epi32(s, 24);  // one per 32-bit lane
    a = _mm_packs_epi32(a, a);          // a0 a1 a2 a3 in 16-bit lanes
    // Modulated by the item's opacity, rounded as mul255 does.
    const __m128i k128 = _mm_set1_epi16(128);
    __m128i t = _mm_add_epi16(_mm_mullo_epi16(a, alpha16), k128);
    a = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    a = _mm_unpacklo_epi16(a, a);  // a0 a0 a1 a1 a2 a2 a3 a3
    const __m128i aLo = _mm_unpacklo_epi32(a, a), aHi = _mm_unpackhi_epi32(a, a);
    const __m128i k255 = _mm_set1_epi16(255);
    const __m128i so = _mm_or_si128(s, _mm_set1_epi32(static_cast<int>(0xFF000000u)));
    auto half = [&](__m128i sx, __m128i dx, __m128i ax) {
        __m128i u = _mm_add_epi16(_mm_mullo_epi16(sx, ax), _mm_mullo_epi16(dx, _mm_sub_epi16(k255, ax)));
        u = _mm_add_epi16(u, k128);
        return _mm_srli_epi16(_mm_add_epi16(u, _mm_srli_epi16(u, 8)), 8);
    };
    const __m128i lo = half(_mm_unpacklo_epi8(so, zero), _mm_unpacklo_epi8(d, zero), aLo);
    const __m128i hi = half(_mm_unpackhi_epi8(so, zero), _mm_unpackhi_epi8(d, zero), aHi);
    return _mm_packus_epi16(lo, hi);
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define TR_PIXELS_AVX2 1
#define TR_AVX2 __attribute__((target("avx2")))
// Eight pixels at a time where the processor has AVX2. The same arithmetic
// as blend4: unpacking and packing work within each half of the register,
// so the pixels keep their order.
TR_AVX2 inline __m256i half8(__m256i sx, __m256i dx, __m256i ax) {
    const __m256i k128 = _mm256_set1_epi16(128), k255 = _mm256_set1_epi16(255);
    __m256i u = _mm256_add_epi16(_mm256_mullo_epi16(sx, ax), _mm256_mullo_epi16(dx, _mm256_sub_epi16(k255, ax)));
    u = _mm256_add_epi16(u, k128);
    return _mm256_srli_epi16(_mm256_add_epi16(u, _mm256_srli_epi16(u, 8)), 8);
}

TR_AVX2 inline __m256i blend8(__m256i s, __m256i d, __m256i alpha16) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i k128 = _mm256_set1_epi16(128);
    __m256i a = _mm256_srli_epi32(s, 24);
    a = _mm256_packs_epi32(a, a);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(a, alpha16), k128);
    a = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    a = _mm256_unpacklo_epi16(a, a);
    const __m256i aLo = _mm256_unpacklo_epi32(a, a), aHi = _mm256_unpackhi_epi32(a, a);
    const __m256i so = _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
    const __m256i lo = half8(_mm256_unpacklo_epi8(so, zero), _mm256_unpacklo_epi8(d, zero), aLo);
    const __m256i hi = half8(_mm256_unpackhi_epi8(so, zero), _mm256_unpackhi_epi8(d, zero), aHi);
    return _mm256_packus_epi16(lo, hi);
}

// The pixels it took, from the start of the row; the rest is left to the narrower paths.
TR_AVX2 int blendRow8(std::uint32_t* d, const std::uint32_t* s, int n, int step, int alpha) {
    const __m256i alpha16 = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i full = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i reverse = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m256i sv;
        if (step > 0) {
            sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        } else {
            sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s - i - 7));
            sv = _mm256_permutevar8x32_epi32(sv, reverse);
        }
        const __m256i alphas = _mm256_and_si256(sv, full);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, _mm256_setzero_si256())) == -1) continue;
        __m256i* dp = reinterpret_cast<__m256i*>(d + i);
        if (alpha == 255 && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alphas, full)) == -1) {
            _mm256_storeu_si256(dp, sv);
            continue;
        }
        _mm256_storeu_si256(dp, blend8(sv, _mm256_loadu_si256(dp), alpha16));
    }
    return i;
}

bool allowWide = true;

// Where the processor has it, unless a test has turned the widest paths off.
bool useAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has && allowWide;
}
#endif

// A row: `s` is the source pixel for d[0]; `step` is +1, or -1 for a mirrored row.
void blendRow(std::uint32_t* d, const std::uint32_t* s, int n, int step, int alpha) {
    int i = 0;
#if defined(TR_PIXELS_AVX2)
    if (useAvx2() && n >= 8) i = blendRow8(d, s, n, step, alpha);
#endif
#if defined(__SSE2__)
    const __m128i alpha16 = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i full = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        __m128i sv;  // from where the wider path stopped
        if (step > 0) {
            sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        } else {
            sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s - i - 3));
            sv = _mm_shuffle_epi32(sv, _MM_SHUFFLE(0, 1, 2, 3));
        }
        const __m128i alphas = _mm_and_si128(sv, full);
        // Wholly clear pixels change nothing; wholly solid ones at full opacity are copies.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alphas, _mm_setzero_si128())) == 0xFFFF) continue;
        __m128i* dp = reinterpret_cast<__m128i*>(d + i);
        if (alpha == 255 && _mm_movemask_epi8(_mm_cmpeq_epi32(alphas, full)) == 0xFFFF) {
            _mm_storeu_si128(dp, sv);
            continue;
        }
        _mm_storeu_si128(dp, blend4(sv, _mm_loadu_si128(dp), alpha16));
    }
#endif
    for (; i < n; ++i) d[i] = blendOne(s[step > 0 ? i : -i], d[i], alpha);
}

}  // namespace

void useWidestPaths(bool use) {
#if defined(TR_PIXELS_AVX2)
    allowWide = use;
#else
    (void)use;
#endif
}

void drawPicture(const Target& to, Box clip, const Picture& p, int x, int y, bool flipX, bool flipY, int alpha) {
    if (alpha <= 0 || !to.px || !p.px) return;
    alpha = std::min(alpha, 255);
    const int x0 = std::max({clip.x0, x, 0}), x1 = std::min({clip.x1, x + p.w, to.w});
    const int y0 = std::max({clip.y0, y, 0}), y1 = std::min({clip.y1, y + p.h, to.h});
    if (x0 >= x1 || y0 >= y1) return;
    const int n = x1 - x0;
    const bool copy = p.opaque && alpha == 255;
    for (int ty = y0; ty < y1; ++ty) {
        const int sy = flipY ? p.h - 1 - (ty - y) : ty - y;
        const int sx = flipX ? p.w - 1 - (x0 - x) : x0 - x;
        const std::uint32_t* s = p.px + static_cast<std::ptrdiff_t>(sy) * p.pitch + sx;
        std::uint32_t* d = to.px + static_cast<std::ptrdiff_t>(ty) * to.pitch + x0;
        if (copy && !flipX) std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        else if (copy) for (int i = 0; i < n; ++i) d[i] = s[-i];
        else blendRow(d, s, n, flipX ? -1 : 1, alpha);
    }
}

namespace {

#if defined(TR_PIXELS_AVX2)
TR_AVX2 inline __m256i clampTo(__m256i v, __m256i hi) {
    return _mm256_min_epi32(_mm256_max_epi32(v, _mm256_setzero_si256()), hi);
}

// (c + half) / asum in whole numbers, exactly. The estimate, half of c + half
// times the rounded 2 / asum, is off by a few parts in ten million of a
// quotient below 256, plus 1 / asum, where asum is at least 32768 wherever
// the alpha is not nothing: within one, and the remainder tells which way.
TR_AVX2 inline __m256i quotient(__m256i num, __m256i asum, __m256 twiceOver) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256 est = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_srli_epi32(num, 1)), twiceOver);
    __m256i q = _mm256_cvttps_epi32(est);
    const __m256i rem = _mm256_sub_epi32(num, _mm256_mullo_epi32(q, asum));
    q = _mm256_add_epi32(q, _mm256_cmpgt_epi32(zero, rem));
    return _mm256_sub_epi32(q, _mm256_cmpgt_epi32(rem, _mm256_sub_epi32(asum, _mm256_set1_epi32(1))));
}

TR_AVX2 inline __m256i mul255x8(__m256i c, __m256i m) {
    const __m256i t = _mm256_add_epi32(_mm256_mullo_epi32(c, m), _mm256_set1_epi32(128));
    return _mm256_srli_epi32(_mm256_add_epi32(t, _mm256_srli_epi32(t, 8)), 8);
}

// The low (or high) halves of eight 64-bit lanes, in their order.
TR_AVX2 inline __m256i halves(__m256i lo, __m256i hi, int high) {
    const __m256i pick = _mm256_add_epi32(_mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6), _mm256_set1_epi32(high));
    return _mm256_permute2x128_si256(_mm256_permutevar8x32_epi32(lo, pick), _mm256_permutevar8x32_epi32(hi, pick), 0x20);
}
TR_AVX2 inline __m256i low32(__m256i lo, __m256i hi) { return halves(lo, hi, 0); }
TR_AVX2 inline __m256i high32(__m256i lo, __m256i hi) { return halves(lo, hi, 1); }

// At each of eight places, the texel there and the one to its right.
TR_AVX2 inline void texelPairs(const int* texels, __m256i at, __m256i& first, __m256i& second) {
    const auto* p = reinterpret_cast<const long long*>(texels);
    const __m256i lo = _mm256_i32gather_epi64(p, _mm256_castsi256_si128(at), 4);
    const __m256i hi = _mm256_i32gather_epi64(p, _mm256_extracti128_si256(at, 1), 4);
    first = low32(lo, hi), second = high32(lo, hi);
}

// Eight pixels at a time of the one-pixel loop below, for an even tint, in
// the same whole numbers: its quotients are found in single precision and
// then made exact, so the pixels are the very same. The pixels it took, from
// x0; the rest are left to the one-pixel loop.
TR_AVX2 int resampleRow8(const Picture& from, std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by,
                         const unsigned mul[3], bool plain, int x0, int x1, std::uint32_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wLast = _mm256_set1_epi64x((static_cast<std::int64_t>(from.w) << 24) - 1);
    const __m256i hLast = _mm256_set1_epi64x((static_cast<std::int64_t>(from.h) << 24) - 1);
    const __m256i toCentre = _mm256_set1_epi64x(1 << 23);
    // Steps are whole numbers of fixed point, added as the one-pixel loop multiplies.
    __m256i sxLo = _mm256_setr_epi64x(ax * x0 + bx, ax * (x0 + 1) + bx, ax * (x0 + 2) + bx, ax * (x0 + 3) + bx);
    __m256i sxHi = _mm256_setr_epi64x(ax * (x0 + 4) + bx, ax * (x0 + 5) + bx, ax * (x0 + 6) + bx, ax * (x0 + 7) + bx);
    __m256i syLo = _mm256_setr_epi64x(ay * x0 + by, ay * (x0 + 1) + by, ay * (x0 + 2) + by, ay * (x0 + 3) + by);
    __m256i syHi = _mm256_setr_epi64x(ay * (x0 + 4) + by, ay * (x0 + 5) + by, ay * (x0 + 6) + by, ay * (x0 + 7) + by);
    const __m256i stepX = _mm256_set1_epi64x(ax * 8), stepY = _mm256_set1_epi64x(ay * 8);
    const __m256i wMax = _mm256_set1_epi32(from.w - 1), hMax = _mm256_set1_epi32(from.h - 1);
    const __m256i pairMax = _mm256_set1_epi32(from.w - 2);
    const __m256i pitch = _mm256_set1_epi32(from.pitch), one = _mm256_set1_epi32(1);
    const __m256i k256 = _mm256_set1_epi32(256), byte = _mm256_set1_epi32(0xFF);
    const __m256i rounding = _mm256_set1_epi32(32768);
    const __m256i mr = _mm256_set1_epi32(static_cast<int>(mul[0])), mg = _mm256_set1_epi32(static_cast<int>(mul[1])),
                  mb = _mm256_set1_epi32(static_cast<int>(mul[2]));
    const int* texels = reinterpret_cast<const int*>(from.px);
    const int n = x1 - x0;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i outLo = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi64(zero, sxLo), _mm256_cmpgt_epi64(sxLo, wLast)),
                                              _mm256_or_si256(_mm256_cmpgt_epi64(zero, syLo), _mm256_cmpgt_epi64(syLo, hLast)));
        const __m256i outHi = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi64(zero, sxHi), _mm256_cmpgt_epi64(sxHi, wLast)),
                                              _mm256_or_si256(_mm256_cmpgt_epi64(zero, syHi), _mm256_cmpgt_epi64(syHi, hLast)));
        const __m256i outside = low32(outLo, outHi);
        __m256i* o = reinterpret_cast<__m256i*>(out + i);
        if (_mm256_movemask_epi8(outside) == -1) {
            _mm256_storeu_si256(o, zero);
        } else {
            // Half a texel on: (s + 1/2) >> 16 holds the column after the one
            // to the left of the point and its weight in the low byte, never
            // negative inside the picture. Outside, the lanes are nonsense,
            // clamped so that they read inside it, and cleared at the end.
            const __m256i vx = low32(_mm256_srli_epi64(_mm256_add_epi64(sxLo, toCentre), 16),
                                     _mm256_srli_epi64(_mm256_add_epi64(sxHi, toCentre), 16));
            const __m256i vy = low32(_mm256_srli_epi64(_mm256_add_epi64(syLo, toCentre), 16),
                                     _mm256_srli_epi64(_mm256_add_epi64(syHi, toCentre), 16));
            const __m256i nx = _mm256_srai_epi32(vx, 8), ny = _mm256_srai_epi32(vy, 8);
            const __m256i wx = _mm256_and_si256(vx, byte), wy = _mm256_and_si256(vy, byte);
            // Each texel with the one to its right in one 64-bit read: from
            // the column left of the point, moved in at the picture's sides,
            // where both texels of the pair are the side's own.
            const __m256i pairAt = clampTo(_mm256_sub_epi32(nx, one), pairMax);
            const __m256i left = _mm256_cmpgt_epi32(one, nx), right = _mm256_cmpgt_epi32(nx, wMax);
            const __m256i ra = _mm256_add_epi32(_mm256_mullo_epi32(clampTo(_mm256_sub_epi32(ny, one), hMax), pitch), pairAt);
            const __m256i rb = _mm256_add_epi32(_mm256_mullo_epi32(clampTo(ny, hMax), pitch), pairAt);
            __m256i a0, a1, b0, b1;
            texelPairs(texels, ra, a0, a1);
            texelPairs(texels, rb, b0, b1);
            const __m256i t0 = _mm256_blendv_epi8(a0, a1, right), t1 = _mm256_blendv_epi8(a1, a0, left);
            const __m256i t2 = _mm256_blendv_epi8(b0, b1, right), t3 = _mm256_blendv_epi8(b1, b0, left);
            const __m256i flat = _mm256_and_si256(_mm256_cmpeq_epi32(t0, t1),
                                                  _mm256_and_si256(_mm256_cmpeq_epi32(t0, t2), _mm256_cmpeq_epi32(t0, t3)));
            const __m256i flatPx = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_srli_epi32(t0, 24), zero), t0);
            __m256i px = flatPx;
            if (_mm256_movemask_epi8(_mm256_or_si256(flat, outside)) != -1) {
                const __m256i ux = _mm256_sub_epi32(k256, wx), uy = _mm256_sub_epi32(k256, wy);
                const __m256i k[4] = {_mm256_mullo_epi32(ux, uy), _mm256_mullo_epi32(wx, uy), _mm256_mullo_epi32(ux, wy),
                                      _mm256_mullo_epi32(wx, wy)};
                const __m256i t[4] = {t0, t1, t2, t3};
                __m256i asum = zero, r = zero, g = zero, b = zero;
                for (int j = 0; j < 4; ++j) {
                    const __m256i wa = _mm256_mullo_epi32(k[j], _mm256_srli_epi32(t[j], 24));
                    asum = _mm256_add_epi32(asum, wa);
                    // Below 2^32 however it falls, so the sums are exact in unsigned lanes.
                    r = _mm256_add_epi32(r, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(t[j], 16), byte)));
                    g = _mm256_add_epi32(g, _mm256_mullo_epi32(wa, _mm256_and_si256(_mm256_srli_epi32(t[j], 8), byte)));
                    b = _mm256_add_epi32(b, _mm256_mullo_epi32(wa, _mm256_and_si256(t[j], byte)));
                }
                const __m256i alpha = _mm256_srli_epi32(_mm256_add_epi32(asum, rounding), 16);
                const __m256i half = _mm256_srli_epi32(asum, 1);
                const __m256 twiceOver = _mm256_div_ps(_mm256_set1_ps(2.0f), _mm256_cvtepi32_ps(asum));
                __m256i mixed = _mm256_or_si256(
                    _mm256_or_si256(_mm256_slli_epi32(alpha, 24),
                                    _mm256_slli_epi32(quotient(_mm256_add_epi32(r, half), asum, twiceOver), 16)),
                    _mm256_or_si256(_mm256_slli_epi32(quotient(_mm256_add_epi32(g, half), asum, twiceOver), 8),
                                    quotient(_mm256_add_epi32(b, half), asum, twiceOver)));
                mixed = _mm256_andnot_si256(_mm256_cmpeq_epi32(alpha, zero), mixed);
                px = _mm256_blendv_epi8(mixed, flatPx, flat);
            }
            px = _mm256_andnot_si256(outside, px);
            if (!plain) {
                const __m256i a = _mm256_andnot_si256(_mm256_set1_epi32(0xFFFFFF), px);
                px = _mm256_or_si256(
                    _mm256_or_si256(a, _mm256_slli_epi32(mul255x8(_mm256_and_si256(_mm256_srli_epi32(px, 16), byte), mr), 16)),
                    _mm256_or_si256(_mm256_slli_epi32(mul255x8(_mm256_and_si256(_mm256_srli_epi32(px, 8), byte), mg), 8),
                                    mul255x8(_mm256_and_si256(px, byte), mb)));
            }
            _mm256_storeu_si256(o, px);
        }
        sxLo = _mm256_add_epi64(sxLo, stepX), sxHi = _mm256_add_epi64(sxHi, stepX);
        syLo = _mm256_add_epi64(syLo, stepY), syHi = _mm256_add_epi64(syHi, stepY);
    }
    return i;
}
#endif

// Pixels x0 to x1 of a form's row y, into out: every pixel worked out from
// where it lies alone, so a form drawn in part, or straight into the target,
// gives the very pixels of the whole form.
void resampleRow(const Picture& from, const Affine& map, const std::uint32_t tint[4], int y, int x0, int x1,
                 std::uint32_t* out) {
    const bool even = tint[0] == tint[1] && tint[1] == tint[2] && tint[2] == tint[3];
    const bool plain = even && (tint[0] & 0xFFFFFFu) == 0xFFFFFFu;
    const unsigned tr = (tint[0] >> 16) & 0xFF, tg = (tint[0] >> 8) & 0xFF, tb = tint[0] & 0xFF;
    // In fixed point, 24 bits after the point: a pixel's place in the source
    // is a whole-number function of its own column, the same wherever the row
    // is cut.
    constexpr double kOne = 1 << 24;
    const double cy = y + 0.5;
    const auto ax = static_cast<std::int64_t>(std::llround(map.xx * kOne));
    const auto ay = static_cast<std::int64_t>(std::llround(map.yx * kOne));
    const auto bx = static_cast<std::int64_t>(std::llround((map.xx * 0.5 + map.xy * cy + map.x0) * kOne));
    const auto by = static_cast<std::int64_t>(std::llround((map.yx * 0.5 + map.yy * cy + map.y0) * kOne));
    const std::int64_t wEnd = static_cast<std::int64_t>(from.w) << 24, hEnd = static_cast<std::int64_t>(from.h) << 24;
#if defined(TR_PIXELS_AVX2)
    if (even && useAvx2() && x1 - x0 >= 8 && from.w >= 2) {
        const unsigned mul[3] = {tr, tg, tb};
        const int done = resampleRow8(from, ax, ay, bx, by, mul, plain, x0, x1, out);
        out += done;
        x0 += done;
    }
#endif
    for (int x = x0; x < x1; ++x) {
        const std::int64_t sx = ax * x + bx, sy = ay * x + by;
        std::uint32_t& o = out[x - x0];
        // The picture ends where its box does, sharp, however far it is
        // stretched; inside, the edge texels reach to the edge.
        if (sx < 0 || sy < 0 || sx >= wEnd || sy >= hEnd) {
            o = 0;
            continue;
        }
        const std::int64_t fx = sx - (1 << 23), fy = sy - (1 << 23);
        const auto ix = static_cast<int>(fx >> 24), iy = static_cast<int>(fy >> 24);
        const auto wx = static_cast<unsigned>((fx >> 16) & 0xFF), wy = static_cast<unsigned>((fy >> 16) & 0xFF);
        const int xa = std::max(ix, 0), xb = std::min(ix + 1, from.w - 1);
        const int ya = std::max(iy, 0), yb = std::min(iy + 1, from.h - 1);
        const std::uint32_t* ra = from.px + static_cast<std::ptrdiff_t>(ya) * from.pitch;
        const std::uint32_t* rb = from.px + static_cast<std::ptrdiff_t>(yb) * from.pitch;
        const std::uint32_t t[4] = {ra[xa], ra[xb], rb[xa], rb[xb]};
        std::uint32_t px;
        if (t[0] == t[1] && t[0] == t[2] && t[0] == t[3]) {
            px = (t[0] >> 24) == 0 ? 0 : t[0];  // inside a flat patch: the texel itself
        } else {
            // Weights out of 65536, each texel's weighted by its alpha, so
            // that a clear texel lends its colour to nothing.
            const unsigned k[4] = {(256 - wx) * (256 - wy), wx * (256 - wy), (256 - wx) * wy, wx * wy};
            std::uint32_t asum = 0;
            std::uint64_t r = 0, g = 0, b = 0;
            for (int i = 0; i < 4; ++i) {
                const std::uint32_t wa = k[i] * (t[i] >> 24);
                asum += wa;
                r += static_cast<std::uint64_t>(wa) * ((t[i] >> 16) & 0xFF);
                g += static_cast<std::uint64_t>(wa) * ((t[i] >> 8) & 0xFF);
                b += static_cast<std::uint64_t>(wa) * (t[i] & 0xFF);
            }
            const std::uint32_t alpha = (asum + 32768) >> 16;
            if (alpha == 0) {
                px = 0;
            } else {
                const std::uint64_t half = asum / 2;
                px = alpha << 24 | static_cast<std::uint32_t>((r + half) / asum) << 16 |
                     static_cast<std::uint32_t>((g + half) / asum) << 8 | static_cast<std::uint32_t>((b + half) / asum);
            }
        }
        if (plain || px == 0) {
            o = px;
            continue;
        }
        unsigned mr = tr, mg = tg, mb = tb;
        if (!even) {
            // Across the source, wherever the point lies.
            const double u = std::clamp(static_cast<double>(sx) / static_cast<double>(wEnd), 0.0, 1.0);
            const double v = std::clamp(static_cast<double>(sy) / static_cast<double>(hEnd), 0.0, 1.0);
            const double q[4] = {(1 - u) * (1 - v), u * (1 - v), u * v, (1 - u) * v};
            double fr = 0, fg = 0, fb = 0;
            for (int i = 0; i < 4; ++i)
                fr += q[i] * ((tint[i] >> 16) & 0xFF), fg += q[i] * ((tint[i] >> 8) & 0xFF), fb += q[i] * (tint[i] & 0xFF);
            mr = static_cast<unsigned>(fr + 0.5), mg = static_cast<unsigned>(fg + 0.5), mb = static_cast<unsigned>(fb + 0.5);
        }
        o = (px & 0xFF000000u) | mul255((px >> 16) & 0xFF, mr) << 16 | mul255((px >> 8) & 0xFF, mg) << 8 |
            mul255(px & 0xFF, mb);
    }
}

}  // namespace

void resample(const Picture& from, std::uint32_t* out, int w, int h, const Affine& map, const std::uint32_t tint[4]) {
    for (int y = 0; y < h; ++y) resampleRow(from, map, tint, y, 0, w, out + static_cast<std::ptrdiff_t>(y) * w);
}

void drawResampled(const Target& to, Box clip, const Picture& from, int x, int y, int w, int h, const Affine& map,
                   const std::uint32_t tint[4], int alpha) {
    if (alpha <= 0 || !to.px || !from.px) return;
    alpha = std::min(alpha, 255);
    const int x0 = std::max({clip.x0, x, 0}), x1 = std::min({clip.x1, x + w, to.w});
    const int y0 = std::max({clip.y0, y, 0}), y1 = std::min({clip.y1, y + h, to.h});
    constexpr int kStretch = 256;
    std::uint32_t row[kStretch];
    for (int ty = y0; ty < y1; ++ty) {
        std::uint32_t* d = to.px + static_cast<std::ptrdiff_t>(ty) * to.pitch;
        for (int tx = x0; tx < x1; tx += kStretch) {
            const int n = std::min(kStretch, x1 - tx);
            resampleRow(from, map, tint, ty - y, tx - x, tx - x + n, row);
            blendRow(d + tx, row, n, 1, alpha);
        }
    }
}

void fill(const Target& to, Box clip, Box box, std::uint32_t rgb, int alpha) {
    if (alpha <= 0 || !to.px) return;
    alpha = std::min(alpha, 255);
    const int x0 = std::max({clip.x0, box.x0, 0}), x1 = std::min({clip.x1, box.x1, to.w});
    const int y0 = std::max({clip.y0, box.y0, 0}), y1 = std::min({clip.y1, box.y1, to.h});
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t solid = rgb | 0xFF000000u;
    // A see-through box is a picture of one colour whose alpha is its
    // opacity, blended a stretch of a row at a time.
    constexpr int kStretch = 256;
    std::uint32_t stretch[kStretch];
    std::fill(stretch, stretch + kStretch, (rgb & 0xFFFFFFu) | (static_cast<std::uint32_t>(alpha) << 24));
    for (int ty = y0; ty < y1; ++ty) {
        std::uint32_t* d = to.px + static_cast<std::ptrdiff_t>(ty) * to.pitch + x0;
        if (alpha == 255) {
            // The first row filled, the others copied from it: a copy runs
            // at the memory's speed.
            if (ty == y0) std::fill(d, d + (x1 - x0), solid);
            else std::memcpy(d, to.px + static_cast<std::ptrdiff_t>(y0) * to.pitch + x0, static_cast<std::size_t>(x1 - x0) * 4);
            continue;
        }
        for (int x = 0; x < x1 - x0; x += kStretch) blendRow(d + x, stretch, std::min(kStretch, x1 - x0 - x), 1, 255);
    }
}

}  // namespace tr::pixels
