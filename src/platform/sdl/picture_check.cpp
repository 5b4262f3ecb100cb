#include "platform/sdl/picture_check.h"

#include <SDL.h>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/data_lines.h"
#include "platform/sdl/canvas.h"

namespace tr {
namespace {

bool drawsSomething(SDL_Surface* s) {
    if (SDL_LockSurface(s) != 0) return true;  // cannot tell: the game will draw it as it can
    const SDL_PixelFormat* f = s->format;
    bool any = false;
    if (f->BytesPerPixel == 4 && f->Amask) {
        for (int y = 0; y < s->h && !any; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if (row[x] & f->Amask) {
                    any = true;
                    break;
                }
        }
    } else {
        any = true;  // no transparency to read: drawn over everything
    }
    SDL_UnlockSurface(s);
    return any;
}

}  // namespace

PictureCheck::PictureCheck(const AssetTables& assets, unsigned threads) {
    std::set<std::filesystem::path> seen;
    for (std::size_t i = 0; i < assets.spriteCount(); ++i) {
        const SpriteInfo& info = assets.spriteInfo(static_cast<SpriteId>(i));
        const double fit = std::min(1.0, kSide / std::max({info.width, info.height, 1.0}));
        const int w = std::max(4, static_cast<int>(std::lround(info.width * fit)));
        const int h = std::max(4, static_cast<int>(std::lround(info.height * fit)));
        for (std::size_t f = 0; f < info.frames.size(); ++f)
            if (!info.blank[f] && seen.insert(info.frames[f]).second) jobs_.push_back({&info.frames[f], w, h, {}});
    }
    // The main thread goes on opening the window and playing the splash.
    if (threads == 0) threads = std::clamp(std::thread::hardware_concurrency(), 2u, 5u) - 1;
    threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max<std::size_t>(jobs_.size(), 1)));
    for (unsigned t = 0; t < threads; ++t) threads_.emplace_back([this] { work(); });
}

PictureCheck::~PictureCheck() { result(); }

void PictureCheck::work() {
#ifdef __linux__
    // Beneath the main thread, which opens the window and draws the splash
    // meanwhile: on a machine of few cores the check waits, not the frame.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 10);
#endif
    for (std::size_t i; (i = next_.fetch_add(1)) < jobs_.size();) {
        Job& job = jobs_[i];
        SDL_Surface* s = Canvas::rasterise(*job.file, job.w, job.h, &job.problem);
        if (!s) {
            ++finished_;
            continue;
        }
        if (!drawsSomething(s))
            job.problem = located(*job.file, 0, "draws nothing: drawn, the picture is blank");
        SDL_FreeSurface(s);
        ++finished_;
    }
}

std::optional<AssetError> PictureCheck::result() {
    if (!joined_) {
        for (std::thread& t : threads_) t.join();
        joined_ = true;
    }
    for (const Job& job : jobs_)
        if (!job.problem.empty()) return AssetError{job.problem};
    return std::nullopt;
}

}  // namespace tr
