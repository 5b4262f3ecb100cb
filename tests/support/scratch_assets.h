// An assets folder of a test's own, removed with the object. By default it
// holds the shipped pictures, sounds and font (linked, not copied) and only
// the rooms the test writes; a test that damages the shipped files asks for
// a whole copy instead, which it may break at will.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace tr::testing {

class ScratchAssets {
public:
    enum class Shipped { Linked, Copied };

    // `name` keeps two tests' folders apart; the process id keeps two runs'.
    explicit ScratchAssets(const std::string& name, Shipped shipped = Shipped::Linked)
        : root_(std::filesystem::temp_directory_path() / ("tr-" + name + "-" + std::to_string(::getpid()))),
          shipped_(shipped) {
        reset();
    }
    ~ScratchAssets() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    const std::filesystem::path& root() const { return root_; }
    void write(const std::string& file, const std::string& text) const { std::ofstream(root_ / "rooms" / file) << text; }
    void room(const std::string& name, const std::string& text) const { write(name + ".room", text); }
    // Every shipped room, for a test that replaces one of them.
    void copyShippedRooms() const {
        for (const auto& f : std::filesystem::directory_iterator(std::filesystem::path(TR_ASSETS) / "rooms"))
            std::filesystem::copy(f.path(), root_ / "rooms" / f.path().filename(),
                                  std::filesystem::copy_options::overwrite_existing);
    }
    // The folder as it was made, whatever the test did to it (a folder it
    // left unreadable included).
    void reset() const {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, ec);
        fs::remove_all(root_);
        if (shipped_ == Shipped::Copied) {
            fs::copy(TR_ASSETS, root_, fs::copy_options::recursive);
            return;
        }
        fs::create_directories(root_ / "rooms");
        for (const char* d : {"sprites", "sounds", "fonts"})
            fs::create_directory_symlink(fs::path(TR_ASSETS) / d, root_ / d);
    }

private:
    std::filesystem::path root_;
    Shipped shipped_;
};

}  // namespace tr::testing
