// Drawing a frame without a window: SDL's software renderer on a surface of
// the view's size, saved as PNG. The simulator's screenshots use it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets.h"
#include "platform/draw_list.h"

namespace tr {

class OffscreenCanvas {
public:
    explicit OffscreenCanvas(const AssetTables& assets);
    ~OffscreenCanvas();
    // Returns an empty string on success, else what went wrong.
    std::string savePng(const DrawList& list, const std::filesystem::path& file);
    // Draws without saving; false when there is nothing to draw on.
    bool render(const DrawList& list);
    // Drops the rendered texts (see Canvas::forgetTexts).
    void forgetTexts();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tr
