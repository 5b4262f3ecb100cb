// trickrooms-sim: runs the game's own rooms from scripts, without a window
// or an audio device.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "platform/data_lines.h"
#include "platform/fatal.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/picture_check.h"
#include "tools/sim/script.h"
#include "tools/sim/draw_check.h"
#include "tools/sim/state_hash.h"

namespace {

// The backend's offscreen renderer, made on the first screenshot. Every
// picture is drawn once first, as the game's start-up does: a picture that
// draws nothing would give a screenshot that looks right but is not.
class OffscreenShots final : public tr::sim::Screenshots {
public:
    explicit OffscreenShots(const tr::AssetTables& assets) : assets_(assets) {}
    std::string save(const tr::DrawList& list, const std::filesystem::path& file) override {
        if (!canvas_) {
            if (auto bad = tr::PictureCheck(assets_).result()) picturesBad_ = bad->message;
            canvas_ = std::make_unique<tr::OffscreenCanvas>(assets_);
        }
        if (!picturesBad_.empty()) return picturesBad_;
        return canvas_->savePng(list, file);
    }

private:
    const tr::AssetTables& assets_;
    std::unique_ptr<tr::OffscreenCanvas> canvas_;
    std::string picturesBad_;
};

constexpr std::size_t kMaxScriptBytes = std::size_t{16} << 20;

int usage() {
    std::cerr << "usage: trickrooms-sim [--assets DIR] [--state-hashes FILE | --check-draws] SCRIPT...\n";
    return tr::sim::kScriptError;
}

// Bad data in the assets (a broken room file met on entering it) stops the
// game; to a script's caller that is an error, not a failed expectation.
void assetsFailed(const std::string&) { std::exit(tr::sim::kScriptError); }

}  // namespace

static int runSim(int argc, char** argv) {
    tr::setFatalHandler(assetsFailed);
    std::filesystem::path assets;
    std::filesystem::path hashFile;
    bool checkDraws = false;
    std::vector<std::string> scripts;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0) {
            if (++i >= argc) return usage();
            assets = argv[i];
        } else if (std::strcmp(argv[i], "--state-hashes") == 0) {
            if (++i >= argc) return usage();
            hashFile = argv[i];
        } else if (std::strcmp(argv[i], "--check-draws") == 0) {
            checkDraws = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            return usage();
        } else {
            scripts.emplace_back(argv[i]);
        }
    }
    if (scripts.empty() || (checkDraws && !hashFile.empty())) return usage();
    if (assets.empty()) {
        char* base = SDL_GetBasePath();
        auto found = tr::findAssets(base ? base : ".");
        SDL_free(base);
        if (!found) {
            std::cerr << "trickrooms-sim: the game's assets are missing: give --assets DIR\n";
            return tr::sim::kScriptError;
        }
        assets = *found;
    }
    tr::GameSetup game;
    if (auto e = game.load(assets)) {
        std::cerr << "trickrooms-sim: " << e->message << '\n';
        return tr::sim::kScriptError;
    }
    if (auto e = game.checkRoomNames()) {
        std::cerr << "trickrooms-sim: " << e->message << '\n';
        return tr::sim::kScriptError;
    }
    OffscreenShots shots(game.assets);
    int worst = tr::sim::kPassed;
    // One line a script, "NAME HASH", NAME the script's file name without
    // its folder and ending.
    std::ostringstream hashes;
    for (const std::string& name : scripts) {
        std::string text;
        if (name == "-") {
            std::ostringstream s;
            s << std::cin.rdbuf();
            text = s.str();
        } else {
            // Read one byte past the bound, so that a script cut there is
            // refused rather than run shortened.
            std::error_code ec;
            auto t = std::filesystem::is_directory(name, ec) ? std::nullopt
                                                             : tr::readWholeFile(name, kMaxScriptBytes + 1);
            if (!t) {
                std::cerr << name << ": cannot read the script"
                          << (std::filesystem::is_directory(name, ec) ? " (a folder, not a file)" : "") << '\n';
                worst = tr::sim::kScriptError;
                continue;
            }
            text = std::move(*t);
        }
        if (text.size() > kMaxScriptBytes) {
            std::cerr << (name == "-" ? "<stdin>" : name) << ": longer than " << (kMaxScriptBytes >> 20)
                      << " MiB, too long for a script\n";
            worst = tr::sim::kScriptError;
            continue;
        }
        tr::sim::StateHash hash;
        tr::sim::DrawCheck draws;
        tr::sim::FrameObserver* observer = checkDraws ? static_cast<tr::sim::FrameObserver*>(&draws)
                                           : hashFile.empty() ? nullptr
                                                              : &hash;
        const int status = tr::sim::runScript(game, text, name == "-" ? "<stdin>" : name, std::cout, std::cerr, {},
                                              &shots, observer);
        worst = std::max(worst, status);
        if (!draws.problem().empty()) {
            std::cerr << (name == "-" ? "<stdin>" : name) << ": " << draws.problem() << '\n';
            worst = std::max(worst, static_cast<int>(tr::sim::kExpectFailed));
        }
        hashes << (name == "-" ? std::string("<stdin>") : std::filesystem::path(name).stem().string()) << ' '
               << hash.hex() << '\n';
    }
    if (!hashFile.empty()) {
        std::ofstream out(hashFile, std::ios::binary | std::ios::trunc);
        out << hashes.str();
        out.close();
        if (!out) {
            std::cerr << "trickrooms-sim: cannot write " << hashFile.string() << '\n';
            return tr::sim::kScriptError;
        }
    }
    // What was printed is the answer: one lost on the way is an error.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::cerr << "trickrooms-sim: cannot write the standard output\n";
        return tr::sim::kScriptError;
    }
    return worst;
}

int main(int argc, char** argv) {
    // A path from outside that the file system will not take anywhere not
    // checked on its own: one message naming it, and a script error.
    try {
        return runSim(argc, argv);
    } catch (const std::filesystem::filesystem_error& e) {
        std::cerr << "trickrooms-sim: " << e.what() << '\n';
        return tr::sim::kScriptError;
    }
}
