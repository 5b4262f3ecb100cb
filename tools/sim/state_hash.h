// A fingerprint of what the rules and the scripts read, frame after frame:
// the room, every game-wide variable and every entity's place and own
// variables. Pixels and sounds stay out, so a change of look leaves it be and
// a change of behaviour shows. Stored fingerprints of the solution scripts
// make the game's determinism a value a test compares.
#pragma once

#include <cstdint>
#include <string>

#include "tools/sim/script.h"

namespace tr::sim {

class StateHash final : public FrameObserver {
public:
    void frame(const World& world) override;
    std::uint64_t value() const { return hash_; }
    long frames() const { return frames_; }
    // Sixteen lower-case hex digits.
    std::string hex() const;

private:
    void add(std::string_view bytes);
    void add(const Value& v, const World& world);
    std::uint64_t hash_ = 0xcbf29ce484222325ull;  // FNV-1a's offset basis
    long frames_ = 0;
};

}  // namespace tr::sim
