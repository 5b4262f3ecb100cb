/*
 * Turns a draw list into a text file of absolute pixel positions plus the PNGs it refers to. The
 * view offset, the scaling and the centring are all worked out here, so a reader only has to draw
 * each line where it says. Items are written in list order, which keeps the painting order, and
 * each picture is rasterised once for each size it appears at.
 */
#include "tools/bench/scene.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

#include "platform/text_metrics.h"

namespace tr::bench {

std::string writeScene(const DrawList& list, const AssetTables& assets, int outW, int outH,
                       const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::ofstream out(dir / "scene.txt");
    // The 800 by 1280 room is fitted whole into the window and centred. In a 1280 by 800 window s
    // is min(1.6, 0.625) = 0.625, so the room is 500 pixels wide, vx is 390 and vy is 0.
    const double s = std::min(outW / 800.0, outH / 1280.0);
    const int vx = (outW - static_cast<int>(std::lround(800 * s))) / 2;
    const int vy = (outH - static_cast<int>(std::lround(1280 * s))) / 2;
    out << "window " << outW << " " << outH << "\n";
    out << "clear " << int{list.background.r} << " " << int{list.background.g} << " " << int{list.background.b} << "\n";
    out << "font " << (assets.root() / "fonts" / "fnt_default.ttf").string() << "\n";
    std::map<std::string, std::string> made;  // picture at a size -> its PNG
    for (const DrawList::Item& item : list.items()) {
        if (item.kind == DrawList::Kind::Sprite) {
            const SpriteCmd& c = list.spriteAt(item.index);
            const SpriteInfo& info = assets.spriteInfo(c.sprite);
            const double ax = std::fabs(c.xscale), ay = std::fabs(c.yscale);
            const int w = std::max(1, static_cast<int>(std::lround(info.width * ax * s)));
            const int h = std::max(1, static_cast<int>(std::lround(info.height * ay * s)));
            const auto& svg = info.frames[static_cast<std::size_t>(c.frame)];
            // The size is part of the key: one picture shown at two scales gives two PNGs, while
            // repeated draws at one size share a file.
            const std::string key = svg.string() + "@" + std::to_string(w) + "x" + std::to_string(h);
            auto it = made.find(key);
            if (it == made.end()) {
                const std::string png = std::to_string(made.size()) + ".png";
                SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
                SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
                if (rw) SDL_RWclose(rw);
                if (!surf || IMG_SavePNG(surf, (dir / png).c_str()) != 0) return "cannot rasterise " + svg.string();
                SDL_FreeSurface(surf);
                it = made.emplace(key, png).first;
            }
            // A mirrored sprite has its origin measured from the opposite edge. With width 100,
            // origin 30 and xscale -1 at s = 1, ox is 70.
            const double ox = (c.xscale < 0 ? info.width - info.origin.x : info.origin.x) * ax * s;
            const double oy = (c.yscale < 0 ? info.height - info.origin.y : info.origin.y) * ay * s;
            const double x = vx + (c.x - list.view.x) * s - ox, y = vy + (c.y - list.view.y) * s - oy;
            // The file's angles run clockwise, hence the changed sign.
            out << "image " << it->second << " " << x << " " << y << " " << w << " " << h << " " << ox << " " << oy
                << " " << -c.angle << " " << std::clamp(c.opacity, 0.0, 1.0) << " " << (c.xscale < 0) << " "
                << (c.yscale < 0) << "\n";
        } else if (item.kind == DrawList::Kind::Text) {
            const TextCmd& t = list.textAt(item.index);
            const std::string_view text = list.chars(t);
            const int px = std::max(1, static_cast<int>(std::lround(28 * s * std::fabs(t.style.xscale))));
            // A negative line spacing selects the font's own line skip.
            const double skip = (t.style.lineSpacing >= 0 ? t.style.lineSpacing : text::lineSkip()) * s;
            const Colour c = t.style.colours[0];
            std::size_t start = 0;
            // '#' breaks lines. The <= lets an empty text still write one line, and a trailing '#'
            // an empty last one; after the final line start is size + 1, which ends the loop.
            for (int line = 0; start <= text.size(); ++line) {
                const std::size_t end = std::min(text.find('#', start), text.size());
                std::string part(text.substr(start, end - start));
                // The string is written between double quotes, so one inside it would end it
                // early.
                std::replace(part.begin(), part.end(), '"', '\'');
                out << "text " << px << " " << int{c.r} << " " << int{c.g} << " " << int{c.b} << " "
                    << std::clamp(t.style.opacity, 0.0, 1.0) << " " << vx + (t.x - list.view.x) * s << " "
                    << vy + (t.y - list.view.y) * s + line * skip << " \"" << part << "\"\n";
                start = end + 1;
            }
        } else {
            const RectCmd& r = list.rectAt(item.index);
            out << "rect " << vx + (r.box.left - list.view.x) * s << " " << vy + (r.box.top - list.view.y) * s << " "
                << (r.box.right - r.box.left) * s << " " << (r.box.bottom - r.box.top) * s << " " << int{r.colour.r}
                << " " << int{r.colour.g} << " " << int{r.colour.b} << " " << std::clamp(r.opacity, 0.0, 1.0) << "\n";
        }
    }
    return out ? std::string() : "cannot write " + (dir / "scene.txt").string();
}

}  // namespace tr::bench
