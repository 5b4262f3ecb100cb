/*
 * Stands in for sound playback by storing an end frame per sound, which playing() compares with
 * the frame counter.
 */
#include "platform/headless.h"

#include <cmath>

namespace tr {

HeadlessAudio::HeadlessAudio(const AssetTables& assets, int fps)
    : assets_(assets), fps_(fps), until_(assets.soundCount(), 0) {}

void HeadlessAudio::play(SoundId id, bool loop, double, double pitch) {
    // At 60 fps, half a second played in frame 10 ends at 10 + 1 + 30 = 41.
    const double seconds = assets_.soundInfo(id).seconds / (pitch > 0 ? pitch : 1);
    // It sounds from the frame after the call on, for its whole length.
    until_[static_cast<std::size_t>(id)] =
        loop ? kForever : frame_ + 1 + static_cast<std::uint64_t>(std::ceil(seconds * fps_));
}

// No frame is below 0, so the sound ends at once.
void HeadlessAudio::stop(SoundId id) { until_[static_cast<std::size_t>(id)] = 0; }

void HeadlessAudio::stopAll() { std::fill(until_.begin(), until_.end(), 0); }

bool HeadlessAudio::playing(SoundId id) const { return frame_ < until_[static_cast<std::size_t>(id)]; }

}  // namespace tr
