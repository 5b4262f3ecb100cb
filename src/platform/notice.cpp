/*
 * Queues the notices, draws the front one and puts save troubles into words. show() adds to the
 * back, and only the front notice is seen, aged and closed. take() is meant to run once a frame
 * ahead of whatever else reads the input, since it both advances the fade that draw() uses and
 * removes the touches the card has claimed. describe() touches none of that state; it turns a
 * SaveTrouble into two lines for a card and one for the log.
 */
#include "platform/notice.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tr {

NoticeCard::NoticeCard(const AssetTables& assets) : sprite_(assets.sprite("spr_notice_card")) {}

void NoticeCard::show(std::string title, std::string detail) { queue_.push_back({std::move(title), std::move(detail)}); }

InputFrame NoticeCard::take(const InputFrame& in) {
    if (!showing()) {
        owns_ = false;
        return in;
    }
    // Only the front notice ages, so one that waited in the queue still fades in from its own
    // start.
    ++queue_.front().frames;
    InputFrame out = in;
    // Ownership is decided where the touch goes down: one that starts elsewhere and slides onto
    // the card still reaches the room.
    if (in.pressed && kBox.contains(in.finger)) owns_ = true;
    if (!owns_) return out;
    if (in.released) {
        owns_ = false;
        // Lifting the finger off the card keeps the notice, so a tap can be taken back by sliding
        // away.
        if (kBox.contains(in.finger)) queue_.pop_front();
    }
    out.pressed = out.held = out.released = false;
    return out;
}

void NoticeCard::draw(DrawList& out, Vec2 view) const {
    if (!showing()) return;
    const Notice& n = queue_.front();
    // Full after ten steps: frames 0 gives 0.1, 4 gives 0.5, and 9 or more stays at 1.
    const double fade = std::min(1.0, (n.frames + 1) / 10.0);
    const double cx = view.x + (kBox.left + kBox.right) / 2, cy = view.y + (kBox.top + kBox.bottom) / 2;
    if (sprite_ != kNoSprite) out.sprite({sprite_, 0, cx, cy, 1, 1, 0, fade});
    else out.rect({{view.x + kBox.left, view.y + kBox.top, view.x + kBox.right, view.y + kBox.bottom}, {255, 253, 247}, fade});
    const Colour ink{47, 42, 68}, soft{90, 88, 104};
    out.text(view.x + 168, view.y + kBox.top + 18, n.title, TextStyle::solid(ink, 0.9, fade));
    out.text(view.x + 168, view.y + kBox.top + 62, n.detail, TextStyle::solid(soft, 0.75, fade));
}

SaveTroubleWords describe(const SaveTrouble& t) {
    const std::string file = t.file.generic_string();
    if (t.kind == SaveTrouble::Kind::SetAside) {
        return {"A damaged save was set aside", "Kept as " + t.aside.filename().string(),
                "a damaged save was set aside: " + file + " is kept as " + t.aside.generic_string() +
                    "; the game starts it afresh"};
    }
    if (t.stored) {
        return {"Progress can't be saved in this browser", "Its storage is full or blocked",
                "progress can't be saved in this browser: its storage refused " + file};
    }
    std::string why = "The save folder can't be written";
    if (t.error == ENOSPC || t.error == EDQUOT) why = "The disk is full";
    else if (t.error == EROFS || t.error == EACCES || t.error == EPERM) why = "The save folder is read-only";
    std::string log = "progress can't be saved: cannot write " + file;
    // An error of 0 means no system reason is known, so none is added.
    if (t.error) log += std::string(" (") + std::strerror(t.error) + ")";
    return {"Progress can't be saved", why, log};
}

}  // namespace tr
