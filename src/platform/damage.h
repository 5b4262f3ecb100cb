// What changed between two frames, as a few rectangles of output pixels:
// overlapping or touching rectangles merge, and past a handful the damage is
// their bounding box, since a software renderer pays per pixel and per call.
#pragma once

#include <algorithm>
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

class Damage {
public:
    static constexpr std::size_t kMaxRects = 8;

    void clear() { rects_.clear(); }
    void add(PixelRect r) {
        if (r.empty()) return;
        // A merged rectangle may now meet others: merge until nothing meets.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < rects_.size(); ++i)
                if (rects_[i].meets(r)) {
                    r = r.unite(rects_[i]);
                    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
                    merged = true;
                    break;
                }
        }
        rects_.push_back(r);
        if (rects_.size() > kMaxRects) {
            PixelRect all = rects_.front();
            for (const PixelRect& q : rects_) all = all.unite(q);
            rects_.assign(1, all);
        }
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
    std::vector<PixelRect> rects_;
};

}  // namespace tr
