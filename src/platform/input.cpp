/*
 * Drains queued events in arrival order into one frame's snapshot, stopping before a second press
 * or release, which stays queued with everything behind it for the next call. Finger and key state
 * carries over between calls.
 */
#include "platform/input.h"

namespace tr {

InputFrame InputQueue::next() {
    InputFrame f;
    bool touched = false;  // a press or release already belongs to this frame
    while (!events_.empty()) {
        const Event e = events_.front();
        if (e.type == Type::Down) {
            if (touched) break;
            if (!down_) {
                down_ = true;
                f.pressed = true;
                touched = true;
            }
            finger_ = e.at;
        } else if (e.type == Type::Up) {
            if (touched) break;
            if (down_) {
                down_ = false;
                f.released = true;
                touched = true;
            }
        } else if (e.type == Type::Move) {
            // Once the finger has lifted in this frame, later moves are dropped, so the release is
            // reported where it happened.
            if (down_ || !touched) finger_ = e.at;
        } else if (e.key > 0 && e.key < key::kCount) {
            const auto k = static_cast<std::size_t>(e.key);
            if (e.type == Type::KeyDown) {
                // A repeated KeyDown for a held key sets no new edge.
                if (!keys_[k]) f.keyPressed[k] = true;
                keys_[k] = true;
            } else {
                if (keys_[k]) f.keyReleased[k] = true;
                keys_[k] = false;
            }
        }
        events_.pop_front();
    }
    f.held = down_;
    f.finger = finger_;
    f.keyHeld = keys_;
    return f;
}

}  // namespace tr
