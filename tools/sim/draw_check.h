// Drawing changes nothing a rule reads: after every frame of a script the
// frame is drawn once more, and the state before and after must be the
// same, to the last variable, sound and random number. The first frame
// where it is not is reported with what changed.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sim/script.h"

namespace tr::sim {

class DrawCheck final : public FrameObserver {
public:
    void frame(const World& world) override;
    // Empty while every frame drew without changing anything; else the room,
    // the frame and the first thing that drawing changed.
    const std::string& problem() const { return problem_; }

private:
    long frames_ = 0;
    std::string problem_;
};

}  // namespace tr::sim
