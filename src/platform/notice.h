// A small card over the top of the view that tells the player of something
// the game could not do for them: progress that cannot be saved, a damaged
// save kept aside. It does not stop the game; it closes with a tap on it
// (its cross is the obvious place), and takes the touches that fall on it,
// so the room under it never sees them. Notices wait their turn, one card at
// a time.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/draw_list.h"
#include "platform/geometry.h"
#include "platform/input.h"
#include "platform/ini.h"

namespace tr {

class NoticeCard {
public:
    explicit NoticeCard(const AssetTables& assets);

    // Two short lines: what happened, and why or where.
    void show(std::string title, std::string detail);
    bool showing() const { return !queue_.empty(); }
    const std::string& title() const { return queue_.front().title; }

    // The frame's input with what the card took out of it: a touch that went
    // down on the card is the card's until it is lifted.
    InputFrame take(const InputFrame& in);
    // Over everything the room drew; `view` is the view's top-left.
    void draw(DrawList& out, Vec2 view) const;

    // Where the card lies on the screen, in view units.
    static constexpr Box kBox{40, 164, 760, 288};

private:
    struct Notice {
        std::string title, detail;
        int frames = 0;  // shown so far, for its fade
    };
    std::deque<Notice> queue_;
    SpriteId sprite_;
    bool owns_ = false;
};

// The card's lines and the standard error's line for a save trouble.
struct SaveTroubleWords {
    std::string title, detail, log;
};
SaveTroubleWords describe(const SaveTrouble& t);

}  // namespace tr
