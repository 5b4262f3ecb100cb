#include "platform/save_folder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace tr {
namespace {

namespace fs = std::filesystem;

// A rename that never replaces: the save already in the new place wins.
// Returns 0 or the errno of the failure (EEXIST when the target is taken).
int moveWithoutReplacing(const fs::path& from, const fs::path& to) {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // A file system without that flag: a second name, then the first one
    // goes; link() too refuses a name that is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

std::vector<std::string> moveOldSaves(const fs::path& old, const fs::path& folder) {
    std::vector<std::string> notes;
    std::error_code ec;
    if (!fs::is_directory(fs::symlink_status(old, ec))) return notes;
    // Only a lock: nothing of the player's, it goes with the folder.
    constexpr const char* kLock = "user.ini.lock";
    for (const fs::directory_entry& e : fs::directory_iterator(old, ec)) {
        const fs::path name = e.path().filename();
        if (name == kLock) continue;
        const fs::path to = folder / name;
        std::error_code kind;
        if (!e.is_regular_file(kind) || e.is_symlink(kind)) {
            notes.push_back("kept " + e.path().string() + " where it is: not a plain file");
            continue;
        }
        if (const int err = moveWithoutReplacing(e.path(), to); err != 0)
            notes.push_back("kept " + e.path().string() + " where it is: " +
                            (err == EEXIST ? to.string() + " is there already" : std::string(std::strerror(err))));
    }
    if (ec) notes.push_back("cannot read " + old.string() + ": " + ec.message());
    if (notes.empty()) {
        fs::remove(old / kLock, ec);
        fs::remove(old, ec);
    }
    return notes;
}

}  // namespace tr
