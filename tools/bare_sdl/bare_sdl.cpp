// The yardstick of the rendering benchmarks: the least an SDL2 program does
// to show a moving picture in the game's window. It opens the window the game
// opens, with the same renderer, and 60 times a second clears it, fills 40
// rectangles and presents. Usage: bare_sdl [--frames N] [--warmup N]
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/bench/frame_meter.h"

int main(int argc, char** argv) {
    long frames = 600, warmup = 60;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0)
            frames = std::max(1L, std::atol(argv[i + 1]));
        else if (std::strcmp(argv[i], "--warmup") == 0)
            warmup = std::max(0L, std::atol(argv[i + 1]));
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    // The game's first window: 92% of the usable screen, portrait 800 by 1280.
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    int h = static_cast<int>(usable.h * 0.92);
    int w = h * 800 / 1280;
    if (w > usable.w * 0.92) {
        w = static_cast<int>(usable.w * 0.92);
        h = w * 1280 / 800;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    tr::bench::FrameMeter meter(frames, warmup);
    const double step = 1.0 / 60.0;
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    double pending = step;
    long frame = 0;
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        const Uint64 now = SDL_GetPerformanceCounter();
        pending = std::min(pending + static_cast<double>(now - last) / static_cast<double>(freq), 5 * step);
        last = now;
        if (pending < step) {
            SDL_Delay(1);
            continue;
        }
        while (pending >= step) pending -= step, ++frame;
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(r, &ow, &oh);
        SDL_SetRenderDrawColor(r, 244, 239, 230, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < 40; ++i) {
            const int size = ow / 8;
            const SDL_Rect rect{static_cast<int>((i * 97 + frame * 3) % std::max(1, ow - size)),
                                static_cast<int>((i * 61) % std::max(1, oh - size)), size, size};
            SDL_SetRenderDrawColor(r, static_cast<Uint8>(i * 6), static_cast<Uint8>(255 - i * 6), 128, 255);
            SDL_RenderFillRect(r, &rect);
        }
        SDL_RenderPresent(r);
        if (!meter.frameShown()) running = false;
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
