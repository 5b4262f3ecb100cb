// The yardstick of the rendering benchmarks: the same frame the game draws,
// drawn by a plain SDL2 program. It opens the window the game opens, on SDL's
// default renderer, loads the pictures and texts of a scene that the game's
// measuring window wrote (tools/bench/scene.h), and 60 times a second clears
// the window, draws every item of the scene and presents, as a program
// without the game's runtime would.
//
//   bare_sdl --scene DIR [--frames N] [--warmup N]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bench/frame_meter.h"

namespace {

// One draw call of the scene, made by load and replayed unchanged in each frame. A rectangle uses
// only dst and colour; a picture or text uses the other fields. The texture is borrowed: several
// items may point to the same one, so an item must not destroy it.
struct Item {
    SDL_Texture* tex = nullptr;
    SDL_FRect dst{};
    // The pivot of the rotation, measured from the top left corner of dst, not of the window.
    SDL_FPoint centre{};
    double angle = 0;
    Uint8 alpha = 255;
    int flip = 0;
    bool isRect = false;
    SDL_Color colour{};
};

// Items are drawn in the order of their lines in the scene file, so a later one covers an earlier
// one.
struct Scene {
    int w = 620, h = 992;
    SDL_Color clear{255, 255, 255, 255};
    std::vector<Item> items;
};

// Turns each line of scene.txt into an item, by its first word; unknown words are skipped. The
// renderer must exist already, since the textures are made for it. A picture or font that cannot
// be opened fails the whole load.
bool load(const std::string& dir, SDL_Renderer* r, Scene& scene) {
    std::ifstream in(dir + "/scene.txt");
    if (!in) return false;
    std::map<std::string, SDL_Texture*> images;
    std::map<int, TTF_Font*> fonts;
    std::string fontFile, line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "window") {
            words >> scene.w >> scene.h;
        } else if (kind == "clear") {
            // Read as int, because a stream would read a Uint8 as one character: "255" would give
            // the code of '2'.
            int cr = 0, cg = 0, cb = 0;
            words >> cr >> cg >> cb;
            scene.clear = {static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb), 255};
        } else if (kind == "font") {
            // Taken as it stands, without dir before it, and needed before the first text line.
            words >> fontFile;
        } else if (kind == "image") {
            std::string file;
            Item it;
            double alpha = 1;
            int fx = 0, fy = 0;
            words >> file >> it.dst.x >> it.dst.y >> it.dst.w >> it.dst.h >> it.centre.x >> it.centre.y >> it.angle >>
                alpha >> fx >> fy;
            // The first use of a file name inserts a null pointer, and the load below fills it
            // through the reference, so a picture drawn by many items is loaded once.
            auto& tex = images[file];
            if (!tex) tex = IMG_LoadTexture(r, (dir + "/" + file).c_str());
            if (!tex) return false;
            it.tex = tex;
            // From 0..1 to 0..255, cut down: 0.5 gives 127.
            it.alpha = static_cast<Uint8>(alpha * 255);
            it.flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
            scene.items.push_back(it);
        } else if (kind == "text") {
            int px = 28, cr = 0, cg = 0, cb = 0;
            double alpha = 1, x = 0, y = 0;
            words >> px >> cr >> cg >> cb >> alpha >> x >> y;
            std::string rest;
            std::getline(words, rest);
            // From the first quote to the last, so spaces and inner quotes survive: "say "hi""
            // gives say "hi". With one quote or none the positions are equal, the text is empty
            // and the line is skipped.
            const std::size_t q0 = rest.find('"'), q1 = rest.rfind('"');
            const std::string text = q0 < q1 ? rest.substr(q0 + 1, q1 - q0 - 1) : "";
            if (text.empty()) continue;
            auto& font = fonts[px];
            if (!font) font = TTF_OpenFont(fontFile.c_str(), px);
            if (!font) return false;
            // Drawn in white, so that the colour mod below, which multiplies, gives exactly the
            // wanted colour.
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255});
            if (!s) continue;
            Item it;
            it.tex = SDL_CreateTextureFromSurface(r, s);
            it.dst = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_FreeSurface(s);
            SDL_SetTextureColorMod(it.tex, static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb));
            it.alpha = static_cast<Uint8>(alpha * 255);
            scene.items.push_back(it);
        } else if (kind == "rect") {
            Item it;
            int cr = 0, cg = 0, cb = 0;
            double alpha = 1;
            words >> it.dst.x >> it.dst.y >> it.dst.w >> it.dst.h >> cr >> cg >> cb >> alpha;
            it.isRect = true;
            it.colour = {static_cast<Uint8>(cr), static_cast<Uint8>(cg), static_cast<Uint8>(cb),
                         static_cast<Uint8>(alpha * 255)};
            scene.items.push_back(it);
        }
    }
    // The texts are textures by now and need their fonts no more.
    for (auto& [px, f] : fonts) TTF_CloseFont(f);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 600, warmup = 60;
    std::string dir;
    // Options are read as name and value pairs; a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(1L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--warmup") == 0) warmup = std::max(0L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--scene") == 0) dir = argv[i + 1];
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: bare_sdl --scene DIR [--frames N] [--warmup N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // The window the game had when it wrote the scene, pixel for pixel; an
    // older scene without its size: the game's first window, 92% of the
    // usable screen, portrait 800 by 1280.
    int w = 0, h = 0;
    {
        // Read ahead of load, which needs the renderer and so the window. Only a window line at
        // the very top counts here.
        std::ifstream in(dir + "/scene.txt");
        std::string kind;
        if (in >> kind && kind == "window") in >> w >> h;
    }
    if (w <= 0 || h <= 0) {
        SDL_Rect usable{0, 0, 1280, 1024};
        SDL_GetDisplayUsableBounds(0, &usable);
        // On 1280 by 1024 this gives 942 high and 588 wide. A screen 600 wide allows only 552, so
        // the height follows from the width: 883.
        h = static_cast<int>(usable.h * 0.92);
        w = h * 800 / 1280;
        if (w > usable.w * 0.92) {
            w = static_cast<int>(usable.w * 0.92);
            h = w * 1280 / 800;
        }
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
                             : nullptr;
    if (window && !r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Scene scene;
    if (!r || !load(dir, r, scene)) {
        std::fprintf(stderr, "bare_sdl: cannot draw the scene in %s: %s\n", dir.c_str(), SDL_GetError());
        return 1;
    }
    // For the filled rectangles: without it their alpha would be ignored.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    tr::bench::FrameMeter meter(frames, warmup);
    const double step = 1.0 / 60.0;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    // One step is due at once, so the first frame does not wait.
    double pending = step;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Capped at five steps, about 83 ms, after a stall. However many steps are due, one frame
        // is drawn and the remainder is kept: 40 ms leaves about 6.7.
        pending = std::min(pending + static_cast<double>(now - last) / static_cast<double>(freq), 5 * step);
        last = now;
        if (pending < step) {
            SDL_Delay(1);
            continue;
        }
        while (pending >= step) pending -= step;
        // Set again for each frame, as the rectangles change the same draw colour.
        SDL_SetRenderDrawColor(r, scene.clear.r, scene.clear.g, scene.clear.b, 255);
        SDL_RenderClear(r);
        for (const Item& it : scene.items) {
            if (it.isRect) {
                SDL_SetRenderDrawColor(r, it.colour.r, it.colour.g, it.colour.b, it.colour.a);
                SDL_RenderFillRectF(r, &it.dst);
                continue;
            }
            // Set before each copy, because items sharing a picture may differ in alpha.
            SDL_SetTextureAlphaMod(it.tex, it.alpha);
            SDL_RenderCopyExF(r, it.tex, nullptr, &it.dst, it.angle, &it.centre, static_cast<SDL_RendererFlip>(it.flip));
        }
        SDL_RenderPresent(r);
        if (!meter.frameShown()) running = false;
    }
    // This also frees the textures made for the renderer, which the items only borrowed.
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    TTF_Quit();
    SDL_Quit();
    return 0;
}
