// One frame's input, as the frame sees it: the finger (mouse and touch are the
// same finger) and the keys. Backends record events as they arrive and hand the
// frame a snapshot; handlers read it during the frame's input phase.
#pragma once

#include <array>
#include <cstdint>
#include <deque>

#include "platform/geometry.h"

namespace tr {

// The game's own key codes: what the rules test.
namespace key {
inline constexpr int kBack = 8;    // Backspace, Escape, the device's Back key
inline constexpr int kSpace = 32;
inline constexpr int kCount = 256;
}  // namespace key

struct InputFrame {
    bool pressed = false;   // the finger went down in this frame
    bool held = false;      // the finger is down in this frame (also the press frame)
    bool released = false;  // the finger was lifted in this frame
    // The finger's place on the screen, in view units. A finger held still
    // while the view moves stays where it is on the screen, so the frame
    // turns this into room units through its own view (World::finger()).
    Vec2 finger;
    std::array<bool, key::kCount> keyHeld{};
    std::array<bool, key::kCount> keyReleased{};
    std::array<bool, key::kCount> keyPressed{};
};

// Collects input events between frames and turns them into one InputFrame a
// frame. A press and a release that both arrive before a frame are spread over
// two frames, so a quick tap is never lost and never counted twice.
class InputQueue {
public:
    enum class Type : std::uint8_t { Down, Move, Up, KeyDown, KeyUp };
    struct Event {
        Type type;
        Vec2 at;
        int key = 0;
    };

    void push(const Event& e) { events_.push_back(e); }
    void down(Vec2 p) { push({Type::Down, p}); }
    void move(Vec2 p) { push({Type::Move, p}); }
    void up() { push({Type::Up, {}}); }
    void keyDown(int k) { push({Type::KeyDown, {}, k}); }
    void keyUp(int k) { push({Type::KeyUp, {}, k}); }

    InputFrame next();
    bool fingerDown() const { return down_; }
    void clear() {
        events_.clear();
        down_ = false;
        keys_ = {};
    }

private:
    std::deque<Event> events_;
    bool down_ = false;
    Vec2 finger_;
    std::array<bool, key::kCount> keys_{};
};

}  // namespace tr
