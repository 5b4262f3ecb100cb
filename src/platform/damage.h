// What changed between two frames, as a few rectangles of output pixels.
// Two rectangles that meet merge when their union wastes little; others stay
// apart even where they overlap (drawing a strip twice is cheaper than a
// corner of nothing). Past a limit the two whose union wastes the fewest
// pixels merge. A swarm of small things moving apart stays a set of small
// rectangles, where one box around them all would be most of the screen.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

namespace tr {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    bool meets(const PixelRect& o) const {  // overlaps or touches
        return x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
    }
    PixelRect unite(const PixelRect& o) const {
        const int l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
    PixelRect clip(const PixelRect& o) const {
        const int l = std::max(x, o.x), t = std::max(y, o.y);
        return {l, t, std::max(0, std::min(right(), o.right()) - l), std::max(0, std::min(bottom(), o.bottom()) - t)};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The pixels a box of real coordinates can touch: smoothing reaches one
// beyond its edges, and rounding onto whole pixels one more.
inline PixelRect pixelsOf(double l, double t, double r, double b) {
    const int x0 = static_cast<int>(std::floor(l)) - 2, y0 = static_cast<int>(std::floor(t)) - 2;
    const int x1 = static_cast<int>(std::ceil(r)) + 2, y1 = static_cast<int>(std::ceil(b)) + 2;
    return {x0, y0, x1 - x0, y1 - y0};
}

class Damage {
public:
    // Each rectangle costs a software renderer a pass over the list and a
    // call per picture it meets: a limit of a few dozen keeps that small.
    static constexpr std::size_t kMaxRects = 32;

    void clear() { rects_.clear(); }
    void add(PixelRect r) {
        if (r.empty()) return;
        push(r);
        while (rects_.size() > kMaxRects) {
            std::size_t bi = 0, bj = 1;
            long best = -1;
            for (std::size_t i = 0; i < rects_.size(); ++i)
                for (std::size_t j = i + 1; j < rects_.size(); ++j) {
                    const long waste = areaOf(rects_[i].unite(rects_[j])) - areaOf(rects_[i]) - areaOf(rects_[j]);
                    if (best < 0 || waste < best) best = waste, bi = i, bj = j;
                }
            const PixelRect merged = rects_[bi].unite(rects_[bj]);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bi));
            push(merged);
        }
    }
    // Every rectangle that overlaps `box` grows to take it in whole, for a
    // picture that must be drawn whole; whether any grew.
    bool takeInWhole(const PixelRect& box) {
        bool grew = false;
        for (std::size_t i = 0; i < rects_.size(); ++i) {
            const PixelRect r = rects_[i];
            if (!overlap(r, box) || r.unite(box) == r) continue;
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            push(r.unite(box));
            grew = true;
            i = static_cast<std::size_t>(-1);  // from the start: the list changed
        }
        return grew;
    }
    // An empty rectangle overlaps nothing, even one it lies inside.
    static bool overlap(const PixelRect& a, const PixelRect& b) {
        return !a.empty() && !b.empty() && a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
    }
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    long area() const {
        long a = 0;
        for (const PixelRect& r : rects_) a += static_cast<long>(r.w) * r.h;
        return a;
    }
    // The pixels of `view` that changed.
    long areaWithin(const PixelRect& view) const {
        long a = 0;
        for (const PixelRect& r : rects_) {
            const PixelRect in = r.clip(view);
            a += static_cast<long>(in.w) * in.h;
        }
        return a;
    }

private:
    static long areaOf(const PixelRect& r) { return static_cast<long>(r.w) * r.h; }
    // At most a quarter of the union is pixels that neither covers.
    static bool worthMerging(const PixelRect& a, const PixelRect& b) {
        if (!a.meets(b)) return false;
        const long u = areaOf(a.unite(b)), both = areaOf(a) + areaOf(b) - areaOf(a.clip(b));
        return (u - both) * 4 <= u;
    }
    // A merged rectangle may now be worth merging with others: merge until none is.
    void push(PixelRect r) {
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rects_.size(); ++i)
                if (worthMerging(rects_[i], r)) {
                    r = r.unite(rects_[i]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
        }
        rects_.push_back(r);
    }
    std::vector<PixelRect> rects_;
};

}  // namespace tr
