/*
 * Draws lists through a Canvas onto a 32-bit surface in memory, behind SDL's software renderer,
 * and hands back the result as raw pixels or a PNG file. A frame is drawn either whole or, through
 * the list and boxes kept from the last incremental frame, only where it changed. Reading pixels
 * needs SDL's queued drawing carried out first, so the drawing paths end in a present or a flush.
 * Saving encodes the picture into a string, then writes that string to disk with each failure
 * turned into a message; an empty message means success.
 */
#include "platform/sdl/offscreen.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/sdl/canvas.h"

namespace tr {

struct OffscreenCanvas::Impl {
    // The renderer draws on the surface and the canvas keeps a pointer to the renderer, so they
    // are made in this order and torn down in reverse.
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Canvas> canvas;
    // What the surface shows, for drawing only what changed.
    DrawList shown;
    std::vector<Canvas::ItemBox> shownBoxes, nextBoxes;
    Damage damage;
    bool drawn = false;
};

// A failed surface or renderer leaves `canvas` null instead of throwing; the drawing methods test
// for that.
OffscreenCanvas::OffscreenCanvas(const AssetTables& assets, int width, int height) : impl_(std::make_unique<Impl>()) {
    if (!TTF_WasInit()) TTF_Init();
    impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    impl_->renderer = impl_->surface ? SDL_CreateSoftwareRenderer(impl_->surface) : nullptr;
    if (impl_->renderer) {
        impl_->canvas = std::make_unique<Canvas>(impl_->renderer, assets);
        impl_->canvas->setOutputSize(width, height);
        impl_->canvas->drawInto(impl_->surface);
    }
}

// Returns how many pixels were redrawn. The first frame, and any redraw other than by damage,
// counts as the whole surface: 800 by 1280 gives 1024000.
long OffscreenCanvas::renderChanges(const DrawList& list) {
    Impl& m = *impl_;
    if (!m.canvas) return 0;
    m.canvas->bounds(list, m.nextBoxes);
    long area = static_cast<long>(m.surface->w) * m.surface->h;
    if (!m.drawn) m.canvas->render(list);
    else if (m.canvas->redrawChanges(m.shown, m.shownBoxes, list, m.nextBoxes, m.damage) == Canvas::Redrawn::Damage)
        area = m.damage.area();
    SDL_RenderPresent(m.renderer);
    m.shown = list;
    // The swap keeps the new boxes in step with `shown` without copying them; the old vector
    // becomes the next call's output.
    std::swap(m.shownBoxes, m.nextBoxes);
    m.drawn = true;
    return area;
}

// Gives the index of the first differing pixel, row by row, or -1 when all match. At a width of
// 800, index 1605 is x 5, y 2.
long OffscreenCanvas::differenceFromFullRedraw(const DrawList& list) {
    Impl& m = *impl_;
    if (!m.canvas) return 0;
    // The full redraw goes onto the same surface, which is given back its
    // pixels afterwards.
    const std::vector<std::uint32_t> shown = pixels();
    m.canvas->render(list);
    // Without the flush, queued drawing could be missing from the copy below, or land on top of
    // the restored pixels later.
    SDL_RenderFlush(m.renderer);
    const std::vector<std::uint32_t> full = pixels();
    restore(shown);
    for (std::size_t i = 0; i < shown.size(); ++i)
        if (shown[i] != full[i]) return static_cast<long>(i);
    return -1;
}

void OffscreenCanvas::restore(const std::vector<std::uint32_t>& px) {
    SDL_Surface* s = impl_->surface;
    if (!s || px.size() != static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h)) return;
    // Row by row, because the surface's pitch may be wider than its pixels while `px` has no
    // padding.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    px.data() + static_cast<std::ptrdiff_t>(y) * s->w, static_cast<std::size_t>(s->w) * 4);
}

std::vector<std::uint32_t> OffscreenCanvas::pixels() const {
    std::vector<std::uint32_t> out;
    SDL_Surface* s = impl_->surface;
    if (!s) return out;
    out.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(s->w),
                    static_cast<const char*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    return out;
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

namespace {

// SDL_image's own file writer does not report every failed write (a full
// disk passes), so the picture is made in memory and written here.
std::string* bufferOf(SDL_RWops* rw) { return static_cast<std::string*>(rw->hidden.unknown.data1); }

// `out` must outlive the returned stream, which only points to it; closing frees the stream and
// leaves the string. Seeking moves nothing and reports the end, so this suits only a writer that
// goes straight from front to back.
SDL_RWops* memoryWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* r) -> Sint64 { return static_cast<Sint64>(bufferOf(r)->size()); };
    rw->seek = [](SDL_RWops* r, Sint64, int) -> Sint64 { return static_cast<Sint64>(bufferOf(r)->size()); };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* r, const void* p, size_t size, size_t n) -> size_t {
        bufferOf(r)->append(static_cast<const char*>(p), size * n);
        // SDL expects the count of objects, not bytes: 3 objects of 4 bytes append 12 and return
        // 3.
        return n;
    };
    rw->close = [](SDL_RWops* r) -> int {
        SDL_FreeRW(r);
        return 0;
    };
    return rw;
}

// One write may take only part of the bytes: if 4096 of 10000 go out, the loop carries on with the
// remaining 5904. An interrupted call is tried again.
std::string writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? std::strerror(errno) : "nothing written";
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return {};
}

// A picture is written whole or not at all: into a temporary file beside it,
// renamed over the old one only once every byte is in, so a full disk leaves
// no cut PNG behind (and an older picture of that name as it was). Anything
// but a regular file (a device, a pipe) takes the bytes as they come.
std::string writeFile(const std::filesystem::path& file, std::string_view bytes) {
    const std::string name = file.generic_string();
    struct stat st {};
    // A path that does not exist yet fails the stat and so takes the temporary file's route below.
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return "cannot write " + name + ": " + std::strerror(errno);
        std::string why = writeAll(fd, bytes);
        // Closing can report a delayed write error, but an earlier reason is kept.
        if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
        return why.empty() ? why : "cannot write " + name + ": " + why;
    }
    std::string temp = file.string() + ".XXXXXX.tmp";
    // The 4 is the length of ".tmp", which follows the X's that are filled in here. The file
    // starts out readable by its owner alone, hence the wider mode set next. It lies in the
    // target's directory because a rename cannot cross file systems.
    const int fd = ::mkostemps(temp.data(), 4, O_CLOEXEC);
    if (fd < 0) return "cannot write " + name + ": " + std::strerror(errno);
    ::fchmod(fd, 0644);
    std::string why = writeAll(fd, bytes);
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (why.empty() && ::rename(temp.c_str(), file.c_str()) != 0) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(temp.c_str());
        return "cannot write " + name + ": " + why;
    }
    return {};
}

}  // namespace

std::string OffscreenCanvas::savePng(const DrawList& list, const std::filesystem::path& file) {
    if (!render(list)) return std::string("cannot draw offscreen: ") + SDL_GetError();
    std::string png;
    SDL_RWops* rw = memoryWriter(png);
    // The final 1 has SDL_image close the stream, which frees it, so it must not be closed again
    // here.
    if (!rw || IMG_SavePNG_RW(impl_->surface, rw, 1) != 0)
        return "cannot make the picture for " + file.generic_string() + ": " + IMG_GetError();
    return writeFile(file, png);
}

}  // namespace tr
