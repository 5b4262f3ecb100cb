// Sound through SDL2_mixer. Effects are decoded once, on first use; the long
// music tracks are streamed. SDL_mixer has no pitch, so a pitched effect is a
// resampled copy, made once per pitch.
#pragma once

#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "platform/assets.h"
#include "platform/services.h"

namespace tr {

class SdlAudio final : public AudioOut {
public:
    explicit SdlAudio(const AssetTables& assets);
    ~SdlAudio() override;
    bool ok() const { return open_; }

    void play(SoundId id, bool loop, double gain, double pitch) override;
    void stop(SoundId id) override;
    void stopAll() override;
    void setGain(SoundId id, double gain, double fadeMs) override;
    void setMaster(double gain) override;
    void advanceFrame() override;
    void cover(bool covered) override;
    // Loads what a room may play, so the first press does not wait on a decode.
    void preload(SoundId id);
    // Holds every sound where it is, music included, and lets them go on
    // from there: for a window that is hidden or has lost the focus.
    void pause(bool paused);
    bool paused() const { return paused_; }

private:
    struct Fade {
        double from = 1, to = 1;
        Uint32 start = 0, ms = 0;
    };
    Mix_Chunk* chunk(SoundId id, double pitch);
    void applyVolume(SoundId id);
    double currentGain(SoundId id) const;

    const AssetTables& assets_;
    bool open_ = false;
    int rate_ = 44100, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    double master_ = 1;
    std::vector<Mix_Chunk*> chunks_;
    std::map<std::pair<SoundId, int>, Mix_Chunk*> pitched_;
    std::vector<std::vector<int>> channelsOf_;  // channels each sound was started on
    std::vector<Fade> fades_;
    std::vector<Mix_Music*> music_;
    SoundId musicPlaying_ = -1;
    bool paused_ = false, covered_ = false, held_ = false;
    void hold();
};

}  // namespace tr
