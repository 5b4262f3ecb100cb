#include "platform/web/audio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

namespace tr {
namespace {

EM_JS(void, js_audio_init, (int count), { TR.audioInit(count); });
EM_JS(void, js_audio_load, (int id, const char* path), { TR.audioLoad(id, UTF8ToString(path)); });
EM_JS(void, js_play, (int id, int loop, double pitch), { TR.play(id, loop, pitch); });
EM_JS(void, js_stop, (int id), { TR.stop(id); });
EM_JS(void, js_stop_all, (), { TR.stopAll(); });
EM_JS(void, js_set_gain, (int id, double gain, double seconds), { TR.setGain(id, gain, seconds); });
EM_JS(void, js_set_master, (double gain), { TR.setMaster(gain); });
EM_JS(void, js_cover, (int covered), { TR.cover(covered); });

// The desktop's mixer cannot play above a sample's own level; the same
// gains sound the same here.
double level(double gain) { return std::clamp(gain, 0.0, 1.0); }

}  // namespace

WebAudio::WebAudio(const AssetTables& assets) : assets_(assets) {
    js_audio_init(static_cast<int>(assets.soundCount()));
}

void WebAudio::load() {
    for (std::size_t i = 0; i < assets_.soundCount(); ++i)
        js_audio_load(static_cast<int>(i), assets_.soundInfo(static_cast<SoundId>(i)).file.string().c_str());
}

void WebAudio::play(SoundId id, bool loop, double gain, double pitch) {
    // Music streams at its own speed on the desktop, whatever its pitch.
    if (pitch <= 0 || assets_.soundInfo(id).stream) pitch = 1;
    if (assets_.soundInfo(id).stream) {
        // A new track replaces the one playing.
        if (music_ >= 0) stop(music_);
        music_ = id;
    }
    js_set_gain(id, level(gain), 0);
    js_play(id, loop, pitch);
}

void WebAudio::stop(SoundId id) {
    if (music_ == id) music_ = -1;
    js_stop(id);
}

void WebAudio::stopAll() {
    music_ = -1;
    js_stop_all();
}

// until_ is left alone, so a sound faded to zero still counts as playing.
void WebAudio::setGain(SoundId id, double gain, double fadeMs) {
    js_set_gain(id, level(gain), std::max(0.0, fadeMs) / 1000);
}

void WebAudio::setMaster(double gain) { js_set_master(level(gain)); }

void WebAudio::cover(bool covered) { js_cover(covered ? 1 : 0); }

}  // namespace tr
