// The simulator's script language: set a game up, drive it frame by frame
// with a scripted finger and keys, and read back what it did. Each script
// runs in a fresh game of its own. Scripts are text from anywhere, so every
// line is checked; a bad one is reported as FILE:LINE and stops that script.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/draw_list.h"
#include "platform/input.h"

namespace tr::sim {

// Exit statuses of a script, as the command line returns them.
enum Status : int { kPassed = 0, kExpectFailed = 1, kScriptError = 2 };

// Bounds for scripts from an untrusted source (the fuzzer): a budget of
// frames, past which the script stops with an error, and whether it may
// touch files outside its own scratch folder (savedir, screenshot).
struct Limits {
    long maxFrames = -1;  // -1: no budget
    bool files = true;
};

// Renders a frame's draw list to a PNG file. The script runner draws
// nothing itself (it links no SDL); the command-line tool gives it the
// backend's renderer, and without one `screenshot` is a script error.
class Screenshots {
public:
    virtual ~Screenshots() = default;
    // What went wrong, or an empty string.
    virtual std::string save(const DrawList& list, const std::filesystem::path& file) = 0;
};

// Sees every frame a script runs, once it has run: tools and tests that look
// at each frame's drawing.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void frame(const World& world) = 0;
};

// A program that runs scripts inside a backend of its own (the browser
// page's tests) instead of on the command line. Every hook is optional.
struct Host {
    // The script's input goes through the host's own input device (the page's
    // touch and key listeners), which fills `queue`; frames read that queue.
    std::function<void(const InputQueue::Event&)> inject;
    InputQueue* queue = nullptr;
    std::function<void(World&)> started;      // the script's game exists
    std::function<void(const World&)> shown;  // after every line of the script
};

// Runs one script against the game's assets; what it prints goes to `out`,
// failures and errors to `err`.
Status runScript(const GameSetup& game, std::string_view text, const std::string& name, std::ostream& out,
                 std::ostream& err, const Limits& limits = {}, Screenshots* screenshots = nullptr,
                 FrameObserver* observer = nullptr, const Host& host = {});

}  // namespace tr::sim
