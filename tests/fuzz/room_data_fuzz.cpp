// The room-data loader against any text: a bad room is refused with a message
// that names the file, and a room it accepts can be entered and played for a
// while (a finger going down, moving and lifting) without a crash. The first
// byte picks which room of the order the text stands in for, so the rules of
// that room run too.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/game.h"
#include "platform/headless.h"
#include "platform/room_data.h"
#include "run/game_state.h"

namespace fs = std::filesystem;

namespace {

// The game's assets, with a rooms folder of our own to write into; removed
// again when the fuzzer exits.
struct Fixture {
    fs::path root = fs::temp_directory_path() / ("tr-fuzz-rooms-" + std::to_string(::getpid()));
    tr::GameSetup game;
    Fixture() {
        fs::remove_all(root);
        fs::create_directories(root);
        for (const char* d : {"sprites", "sounds", "fonts"})
            fs::create_directory_symlink(fs::path(TR_ASSETS) / d, root / d);
        fs::copy(fs::path(TR_ASSETS) / "rooms", root / "rooms");
        if (game.load(root)) __builtin_trap();
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    Fixture& f = fixture();
    const std::string& room = f.game.order[data[0] % f.game.order.size()];
    const fs::path file = f.root / "rooms" / (room + ".room");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));

    auto loaded = tr::loadRoom(file, f.game.assets, f.game.kinds);
    if (auto* e = std::get_if<tr::AssetError>(&loaded)) {
        if (e->message.rfind(file.generic_string() + ":", 0) != 0) __builtin_trap();
    } else {
        tr::HeadlessAudio audio(f.game.assets);
        tr::HeadlessAds ads(true);
        tr::MemoryAnalytics analytics;
        tr::NoPages pages;
        tr::EventLog log;
        auto world = f.game.makeWorld({&audio, &ads, &analytics, &pages}, log);
        world->clockSeeding = false;
        world->saveDir = f.root;
        world->enterRoom(room);
        tr::InputQueue input;
        for (std::size_t i = 1; i < size && i < 64; ++i) {
            const tr::Vec2 p{static_cast<double>(data[i]) * 4, static_cast<double>(data[size - i]) * 5};
            if (i % 8 == 1)
                input.down(p);
            else if (i % 8 == 6)
                input.up();
            else
                input.move(p);
            world->frame(input.next());
        }
        for (int i = 0; i < 130; ++i) world->frame(input.next());
    }
    // The room's own file again, for the rooms that lead to it.
    fs::copy_file(fs::path(TR_ASSETS) / "rooms" / (room + ".room"), file, fs::copy_options::overwrite_existing);
    return 0;
}
