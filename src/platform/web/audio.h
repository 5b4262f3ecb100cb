// Sound through WebAudio: every sample decoded once, in the background, from
// the preloaded assets; a gain per sound and a master gain; pitch as the
// playback rate, which also shortens or lengthens the sound as the desktop's
// resampling does. Browsers keep sound off until the first touch.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/assets.h"
#include "platform/services.h"

namespace tr {

class WebAudio final : public AudioOut {
public:
    explicit WebAudio(const AssetTables& assets);

    // Starts decoding every sound.
    void load();

    void play(SoundId id, bool loop, double gain, double pitch) override;
    void stop(SoundId id) override;
    void stopAll() override;
    void setGain(SoundId id, double gain, double fadeMs) override;
    void setMaster(double gain) override;
    void cover(bool covered) override;

private:
    const AssetTables& assets_;
    SoundId music_ = -1;  // one long track at a time, as on the desktop
};

}  // namespace tr
