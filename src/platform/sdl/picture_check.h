// Every picture of the sprite table drawn once, small, on threads of their
// own while the window opens: a file the SVG reader takes but that draws
// nothing (shapes whose values it cannot use, or all outside the picture)
// is refused at start-up with the other assets, not found blank in play.
#pragma once

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "platform/assets.h"

namespace tr {

class PictureCheck {
public:
    // Starts at once, on up to `threads` threads (0: as many as suit the
    // machine); `assets` must outlive the check.
    explicit PictureCheck(const AssetTables& assets, unsigned threads = 0);
    ~PictureCheck();
    PictureCheck(const PictureCheck&) = delete;
    PictureCheck& operator=(const PictureCheck&) = delete;

    // Whether every picture has been drawn, without waiting.
    bool ready() const { return finished_.load() == jobs_.size(); }
    // Waits for the check to end; the first picture of the table that will
    // not draw, or draws nothing.
    std::optional<AssetError> result();

    // The size a picture is drawn at for the check: small enough to cost
    // little, large enough that a thin stroke still leaves a mark.
    static constexpr int kSide = 128;

private:
    struct Job {
        const std::filesystem::path* file;
        int w, h;
        std::string problem;
    };
    void work();
    std::vector<Job> jobs_;
    std::atomic<std::size_t> next_{0}, finished_{0};
    std::vector<std::thread> threads_;
    bool joined_ = false;
};

}  // namespace tr
