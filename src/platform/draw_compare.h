// Whether an item of one frame's DrawList draws the very same thing as an
// item of another's: what a backend that redraws only what changed compares.
#pragma once

#include "platform/draw_list.h"

namespace tr {

inline bool sameItem(const DrawList& a, const DrawList::Item& x, const DrawList& b, const DrawList::Item& y) {
    if (x.kind != y.kind) return false;
    switch (x.kind) {
        case DrawList::Kind::Sprite: return a.spriteAt(x.index) == b.spriteAt(y.index);
        case DrawList::Kind::Rect: return a.rectAt(x.index) == b.rectAt(y.index);
        case DrawList::Kind::Text: {
            const TextCmd& s = a.textAt(x.index);
            const TextCmd& t = b.textAt(y.index);
            return s.x == t.x && s.y == t.y && s.style == t.style && a.chars(s) == b.chars(t);
        }
    }
    return false;
}

}  // namespace tr
