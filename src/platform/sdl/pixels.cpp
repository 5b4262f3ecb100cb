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
// Eight pixels at a time where the processor has AVX2. The same arithmetic
// as blend4: unpacking and packing work within each half of the register,
// so the pixels keep their order.
__attribute__((target("avx2"))) inline __m256i half8(__m256i sx, __m256i dx, __m256i ax) {
    const __m256i k128 = _mm256_set1_epi16(128), k255 = _mm256_set1_epi16(255);
    __m256i u = _mm256_add_epi16(_mm256_mullo_epi16(sx, ax), _mm256_mullo_epi16(dx, _mm256_sub_epi16(k255, ax)));
    u = _mm256_add_epi16(u, k128);
    return _mm256_srli_epi16(_mm256_add_epi16(u, _mm256_srli_epi16(u, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i blend8(__m256i s, __m256i d, __m256i alpha16) {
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
__attribute__((target("avx2"))) int blendRow8(std::uint32_t* d, const std::uint32_t* s, int n, int step, int alpha) {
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

bool hasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// A row: `s` is the source pixel for d[0]; `step` is +1, or -1 for a mirrored row.
void blendRow(std::uint32_t* d, const std::uint32_t* s, int n, int step, int alpha) {
    int i = 0;
#if defined(TR_PIXELS_AVX2)
    if (hasAvx2() && n >= 8) i = blendRow8(d, s, n, step, alpha);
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

// Pixels x0 to x1 of a form's row y, into out: every pixel worked out from
// where it lies alone, so a form drawn in part, or straight into the target,
// gives the very pixels of the whole form.
void resampleRow(const Picture& from, const Affine& map, const std::uint32_t tint[4], int y, int x0, int x1,
                 std::uint32_t* out) {
    const bool even = tint[0] == tint[1] && tint[1] == tint[2] && tint[2] == tint[3];
    const bool plain = even && (tint[0] & 0xFFFFFFu) == 0xFFFFFFu;
    const unsigned tr = (tint[0] >> 16) & 0xFF, tg = (tint[0] >> 8) & 0xFF, tb = tint[0] & 0xFF;
    const double cy = y + 0.5;
    for (int x = x0; x < x1; ++x) {
        const double cx = x + 0.5;
        const double sx = map.xx * cx + map.xy * cy + map.x0, sy = map.yx * cx + map.yy * cy + map.y0;
        std::uint32_t& o = out[x - x0];
        // The picture ends where its box does, sharp, however far it is
        // stretched; inside, the edge texels reach to the edge.
        if (!(sx >= 0 && sy >= 0 && sx < from.w && sy < from.h)) {
            o = 0;
            continue;
        }
        const double fx = sx - 0.5, fy = sy - 0.5;
        const double bx = std::floor(fx), by = std::floor(fy);
        const auto wx = static_cast<unsigned>((fx - bx) * 256 + 0.5), wy = static_cast<unsigned>((fy - by) * 256 + 0.5);
        const int ix = static_cast<int>(bx), iy = static_cast<int>(by);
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
            const double u = std::clamp(sx / from.w, 0.0, 1.0), v = std::clamp(sy / from.h, 0.0, 1.0);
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
