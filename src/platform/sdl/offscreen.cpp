#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/sdl/canvas.h"

namespace tr {

struct OffscreenCanvas::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Canvas> canvas;
};

OffscreenCanvas::OffscreenCanvas(const AssetTables& assets) : impl_(std::make_unique<Impl>()) {
    if (!TTF_WasInit()) TTF_Init();
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, 800, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    impl_->renderer = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
    if (impl_->renderer) {
        impl_->canvas = std::make_unique<Canvas>(impl_->renderer, assets);
        impl_->canvas->setOutputSize(800, 1280);
    }
}

OffscreenCanvas::~OffscreenCanvas() {
    impl_->canvas.reset();
    if (impl_->renderer) SDL_DestroyRenderer(impl_->renderer);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

bool OffscreenCanvas::render(const DrawList& list) {
    if (!impl_->canvas) return false;
    impl_->canvas->render(list);
    SDL_RenderPresent(impl_->renderer);
    return true;
}

void OffscreenCanvas::forgetTexts() {
    if (impl_->canvas) impl_->canvas->forgetTexts();
}

std::string OffscreenCanvas::savePng(const DrawList& list, const std::filesystem::path& file) {
    if (!render(list)) return std::string("cannot draw offscreen: ") + SDL_GetError();
    if (IMG_SavePNG(impl_->surface, file.string().c_str()) != 0)
        return "cannot write " + file.generic_string() + ": " + IMG_GetError();
    return {};
}

}  // namespace tr
