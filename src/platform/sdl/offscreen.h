// Drawing a frame without a window: SDL's software renderer on a surface of
// the view's size, saved as PNG. The simulator's screenshots use it.
#pragma once

#include <filesystem>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/draw_list.h"

namespace tr {

class OffscreenCanvas {
public:
    // A surface of the view's size, or of any size the view is letterboxed into.
    explicit OffscreenCanvas(const AssetTables& assets, int width = 800, int height = 1280);
    ~OffscreenCanvas();
    // Returns an empty string on success, else what went wrong.
    std::string savePng(const DrawList& list, const std::filesystem::path& file);
    // Draws without saving; false when there is nothing to draw on.
    bool render(const DrawList& list);
    // Draws only what changed since the last frame drawn here, as the window
    // does on its software path; returns the pixels redrawn.
    long renderChanges(const DrawList& list);
    // The surface's pixels, row by row, ARGB.
    std::vector<std::uint32_t> pixels() const;
    // The first pixel where the surface differs from a full redraw of the
    // list, or -1. The redraw goes onto the same surface, with the very same
    // rasterised pictures, and the surface then gets back what it showed.
    long differenceFromFullRedraw(const DrawList& list);
    // Drops the rendered texts and prepared forms (see Canvas::forgetTexts).
    void forgetTexts();

private:
    void restore(const std::vector<std::uint32_t>& px);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tr
