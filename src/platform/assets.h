// The asset tables: which sprites and sounds exist, their files and the few
// facts the game logic needs without drawing or playing anything (sprite sizes,
// origins and boxes; sound lengths). Pictures and samples themselves are loaded
// by the backend, lazily, when a room first needs them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/geometry.h"

namespace tr {

using SpriteId = std::int32_t;
using SoundId = std::int32_t;
inline constexpr SpriteId kNoSprite = -1;

// No picture needs more room than this, even in the wide scrolling rooms;
// a larger size in a file is damage, and would make textures no renderer takes.
inline constexpr double kMaxSpriteSide = 16384;

struct SpriteInfo {
    std::string name;
    std::vector<std::filesystem::path> frames;  // one SVG per frame
    double width = 0, height = 0;               // room units, from the SVG
    Vec2 origin;                                // from the top-left
    Box box;                                    // touch box, relative to the top-left
    double detail = 1;                          // largest scale it is shown at
    std::vector<bool> blank;                    // per frame: meant to show nothing
};

struct SoundInfo {
    std::string name;
    std::filesystem::path file;
    bool stream = false;   // long music, streamed rather than decoded up front
    double seconds = 0;    // length of one play at pitch 1
};

// Bad data stops the game with one message that names the file; this carries it.
struct AssetError {
    std::string message;  // "FILE:LINE: what is wrong" or "FILE: what is wrong"
};

class AssetTables {
public:
    // Reads sprites/sprites.txt and sounds/sounds.txt under `root`, and the
    // header of every file they name. Returns the first problem found.
    std::optional<AssetError> load(const std::filesystem::path& root);

    const std::filesystem::path& root() const { return root_; }

    SpriteId sprite(std::string_view name) const;  // kNoSprite when unknown
    const SpriteInfo& spriteInfo(SpriteId id) const { return sprites_[static_cast<std::size_t>(id)]; }
    std::size_t spriteCount() const { return sprites_.size(); }

    SoundId sound(std::string_view name) const;  // -1 when unknown
    const SoundInfo& soundInfo(SoundId id) const { return sounds_[static_cast<std::size_t>(id)]; }
    std::size_t soundCount() const { return sounds_.size(); }

    // Sounds whose files arrive after the start (the browser fetches them
    // behind the first rooms): the lengths measured when they were staged
    // stand in for reading them at load. Called before load(); a listed
    // file still unheard of when it is played is the backend's to wait for.
    void arriveLater(std::map<std::filesystem::path, double> seconds) { later_ = std::move(seconds); }

    std::filesystem::path fontFile() const { return root_ / "fonts" / "fnt_default.ttf"; }
    std::filesystem::path roomsDir() const { return root_ / "rooms"; }

private:
    std::optional<AssetError> loadSprites(const std::filesystem::path& table);
    std::optional<AssetError> loadSounds(const std::filesystem::path& table);

    std::filesystem::path root_;
    std::map<std::filesystem::path, double> later_;
    std::vector<SpriteInfo> sprites_;
    std::vector<SoundInfo> sounds_;
    // Searched with string_views: a lookup builds no string.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpriteId, NameHash, std::equal_to<>> spriteByName_;
    std::unordered_map<std::string, SoundId, NameHash, std::equal_to<>> soundByName_;
};

// Length in seconds of a WAV (RIFF PCM) or Ogg Vorbis file, read from its
// headers. nullopt when the file is neither or is damaged; `problem` then
// says what is wrong, as far as the headers tell: no samples at all, fewer
// samples than the header promises, an Ogg stream broken or cut short.
std::optional<double> soundFileSeconds(const std::filesystem::path& file, std::string* problem = nullptr);

// Width and height of an SVG from the root element's attributes. nullopt
// when there is no such root, and `problem` says why. With a size, `problem`
// is empty unless the document past the root is damaged (cut short, tags
// that do not close) or holds nothing to draw, which would show as a blank
// or half picture.
std::optional<std::pair<double, double>> svgSize(const std::filesystem::path& file, std::string* problem = nullptr);

// What keeps a TrueType or OpenType font (or the first of a collection)
// from drawing text: not a font, or its table of contents or a table it
// needs missing or cut short. nullopt when it will draw.
std::optional<std::string> fontProblem(const std::filesystem::path& file);

// Why a file named by an asset table cannot be used, without throwing for
// names the file system will not take, loops of links or folders that may
// not be read; "missing (named by TABLE)" when there is simply no file.
std::string unusableFile(const std::filesystem::path& file, std::string_view namedBy);

}  // namespace tr
