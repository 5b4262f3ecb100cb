/*
 * Plays the game's sounds through SDL_mixer, with sound ids as indexes into per-sound tables of
 * loaded data, channels and fades. Streamed sounds share the mixer's one music slot; the others
 * are loaded whole and play on mixer channels. Playing a sound or changing a gain records a fade,
 * and applyVolume() turns the fade's present level and the master gain into a mixer volume. A
 * running fade moves on only when advanceFrame() is called, so that belongs in each frame.
 */
#include "platform/sdl/audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/fatal.h"

namespace tr {

SdlAudio::SdlAudio(const AssetTables& assets)
    : assets_(assets),
      chunks_(assets.soundCount(), nullptr),
      channelsOf_(assets.soundCount()),
      fades_(assets.soundCount()),
      music_(assets.soundCount(), nullptr) {
    // No audio device is not an error: the game plays on in silence.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
    open_ = true;
    // The device may open with another rate or channel count than requested, so the real values
    // are read back; chunk() needs the channel count to step through samples.
    int freq = 0, ch = 0;
    Mix_QuerySpec(&freq, &format_, &ch);
    rate_ = freq;
    channels_ = ch;
    Mix_AllocateChannels(32);
}

// Playback halts before the sounds are freed, and they are freed before the mixer closes.
SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (Mix_Chunk* c : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [k, c] : pitched_) Mix_FreeChunk(c);
    for (Mix_Music* m : music_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
}

void SdlAudio::preload(SoundId id) {
    if (open_ && !assets_.soundInfo(id).stream) chunk(id, 1);
}

Mix_Chunk* SdlAudio::chunk(SoundId id, double pitch) {
    // A reference into the cache, so the load below fills the slot and happens once per sound.
    Mix_Chunk*& base = chunks_[static_cast<std::size_t>(id)];
    if (!base) {
        const auto& file = assets_.soundInfo(id).file;
        base = Mix_LoadWAV(file.string().c_str());
        if (!base) fatal(file.generic_string() + ": not a playable sound (" + Mix_GetError() + ")");
    }
    if (std::fabs(pitch - 1) < 1e-6 || pitch <= 0) return base;
    // Pitched copies are cached by thousandths: 1.2 and 1.2004 both give key 1200 and share one
    // copy.
    const int key = static_cast<int>(std::lround(pitch * 1000));
    auto it = pitched_.find({id, key});
    if (it != pitched_.end()) return it->second;
    // Resample by linear interpolation: faster and higher for a pitch above 1.
    const int frameBytes = channels_ * 2;
    const std::size_t inFrames = base->alen / static_cast<Uint32>(frameBytes);
    // Nothing to resample (the asset check refuses such a sound; this keeps
    // any other from reading outside its buffer).
    if (inFrames == 0) return base;
    // Pitch 2 turns 1000 frames into 500, pitch 0.5 into 2000; a tiny sound still keeps one frame.
    const std::size_t outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(static_cast<double>(inFrames) / pitch));
    auto* out = static_cast<Uint8*>(SDL_malloc(outFrames * static_cast<std::size_t>(frameBytes)));
    const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
    auto* o = reinterpret_cast<Sint16*>(out);
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double src = static_cast<double>(f) * pitch;
        // At pitch 1.5, output frame 3 reads position 4.5, halfway between input frames 4 and 5.
        // Both indexes are clamped because at pitch 0.5 the last of 200 output frames reads 99.5,
        // and input frame 100 does not exist.
        const std::size_t i0 = std::min(inFrames - 1, static_cast<std::size_t>(src));
        const std::size_t i1 = std::min(inFrames - 1, i0 + 1);
        const double t = src - static_cast<double>(i0);
        for (int c = 0; c < channels_; ++c) {
            const double v = in[i0 * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] * (1 - t) +
                             in[i1 * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] * t;
            o[f * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = static_cast<Sint16>(std::lround(v));
        }
    }
    Mix_Chunk* pitched = Mix_QuickLoad_RAW(out, static_cast<Uint32>(outFrames * static_cast<std::size_t>(frameBytes)));
    if (pitched) pitched->allocated = 1;  // SDL_mixer frees the buffer with the chunk
    pitched_[{id, key}] = pitched;
    return pitched;
}

double SdlAudio::currentGain(SoundId id) const {
    const Fade& f = fades_[static_cast<std::size_t>(id)];
    if (f.ms == 0) return f.to;
    const double t = std::clamp(static_cast<double>(SDL_GetTicks() - f.start) / f.ms, 0.0, 1.0);
    return f.from + (f.to - f.from) * t;
}

void SdlAudio::applyVolume(SoundId id) {
    // Mixer volumes stop at full: gains above 1 are played at full volume.
    const int vol = static_cast<int>(std::lround(std::clamp(currentGain(id) * master_, 0.0, 1.0) * MIX_MAX_VOLUME));
    if (assets_.soundInfo(id).stream) {
        // The music volume belongs to whichever stream is playing, so another stream's gain must
        // not touch it.
        if (musicPlaying_ == id) Mix_VolumeMusic(vol);
        return;
    }
    for (int ch : channelsOf_[static_cast<std::size_t>(id)]) Mix_Volume(ch, vol);
}

void SdlAudio::play(SoundId id, bool loop, double gain, double pitch) {
    if (!open_) return;
    // Replaces any earlier fade, so the sound starts directly at its gain.
    fades_[static_cast<std::size_t>(id)] = {gain, gain, 0, 0};
    const SoundInfo& info = assets_.soundInfo(id);
    if (info.stream) {
        Mix_Music*& m = music_[static_cast<std::size_t>(id)];
        if (!m) {
            m = Mix_LoadMUS(info.file.string().c_str());
            if (!m) fatal(info.file.generic_string() + ": not a playable music file (" + Mix_GetError() + ")");
        }
        musicPlaying_ = id;
        // Music counts plays, so 1 is once; channels below count repeats, so 0 is once.
        Mix_PlayMusic(m, loop ? -1 : 1);
        applyVolume(id);
        return;
    }
    const int ch = Mix_PlayChannel(-1, chunk(id, pitch), loop ? -1 : 0);
    if (ch < 0) return;
    // The mixer reuses finished channels. Without dropping the number from its former owner's
    // list, stopping that sound would silence this one.
    for (auto& list : channelsOf_) std::erase(list, ch);
    channelsOf_[static_cast<std::size_t>(id)].push_back(ch);
    applyVolume(id);
}

void SdlAudio::stop(SoundId id) {
    if (!open_) return;
    if (assets_.soundInfo(id).stream) {
        if (musicPlaying_ == id) Mix_HaltMusic(), musicPlaying_ = -1;
        return;
    }
    for (int ch : channelsOf_[static_cast<std::size_t>(id)]) Mix_HaltChannel(ch);
    channelsOf_[static_cast<std::size_t>(id)].clear();
}

void SdlAudio::stopAll() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicPlaying_ = -1;
    for (auto& list : channelsOf_) list.clear();
}

void SdlAudio::setGain(SoundId id, double gain, double fadeMs) {
    Fade& f = fades_[static_cast<std::size_t>(id)];
    // The present level is computed before the old fade is overwritten, so a fade interrupted
    // midway continues from where it was. A zero or negative time jumps straight to the new gain.
    f = Fade{currentGain(id), gain, SDL_GetTicks(), static_cast<Uint32>(std::max(0.0, fadeMs))};
    if (open_) applyVolume(id);
}

void SdlAudio::setMaster(double gain) {
    // The mixer cannot play louder than a sample's own level, so a master
    // gain above 1 plays at full level and leaves the sounds' relative gains
    // as they are.
    master_ = std::clamp(gain, 0.0, 1.0);
    for (std::size_t i = 0; i < fades_.size(); ++i) applyVolume(static_cast<SoundId>(i));
}

void SdlAudio::advanceFrame() {
    if (!open_) return;
    for (std::size_t i = 0; i < fades_.size(); ++i)
        if (fades_[i].ms) {
            applyVolume(static_cast<SoundId>(i));
            // With the duration cleared, currentGain() returns the target and later frames skip
            // this sound.
            if (SDL_GetTicks() - fades_[i].start >= fades_[i].ms) fades_[i].ms = 0;
        }
}

void SdlAudio::pause(bool paused) {
    paused_ = paused;
    hold();
}

void SdlAudio::cover(bool covered) {
    covered_ = covered;
    hold();
}

// Held while either asks it: a card closing in a hidden window keeps the
// sounds held, and so does a window coming back under a card.
void SdlAudio::hold() {
    const bool held = paused_ || covered_;
    // Only a change of the combined state reaches the mixer, so repeated requests do nothing.
    if (!open_ || held == held_) return;
    held_ = held;
    if (held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}

}  // namespace tr
