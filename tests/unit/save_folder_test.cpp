// The save folder's move from where older versions kept it: everything of
// the player's comes along, and nothing already in the new place is lost.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/save_folder.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

// Builds an old save folder inside the new one, runs moveOldSaves on the pair, and compares the
// whole tree that results with an expected map of paths and contents. The fixture starts each test
// from an empty old folder and removes the tree afterwards. Files are written and read in binary,
// so contents are compared byte for byte.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OldSaves : public ::testing::Test {
protected:
    OldSaves() {
        fs::remove_all(folder_);
        fs::create_directories(old_);
    }
    ~OldSaves() override { fs::remove_all(folder_); }
    void put(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Every file under the save folder, by its path there, with its text.
    std::map<std::string, std::string> files() const {
        // Directories are left out, so the tests ask about those separately with exists. The map
        // sorts by path, which makes the iteration order irrelevant.
        std::map<std::string, std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(folder_))
            if (e.is_regular_file()) all[fs::relative(e.path(), folder_).generic_string()] = slurp(e.path());
        return all;
    }

    // Must be declared before old_, which is initialised from it. The process id keeps test
    // programs running at the same time in separate folders.
    const fs::path folder_ = fs::temp_directory_path() / ("tr-save-folder-" + std::to_string(::getpid()));
    const fs::path old_ = folder_ / "trickrooms";
};

TEST_F(OldSaves, MoveWholeAndTheOldFolderGoes) {
    put(old_ / "user.ini", "[Achievements]\nach3 = yes\n");
    put(old_ / "analytics-queue.json", "{\"events\":[]}");
    put(old_ / "user.ini.unreadable-1", "\x01\x02");
    // The lock file is missing from the expected map: it is not carried over, and it does not keep
    // the old folder from going.
    put(old_ / "user.ini.lock", "");
    EXPECT_TRUE(moveOldSaves(old_, folder_).empty());
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"analytics-queue.json", "{\"events\":[]}"},
                                                           {"user.ini", "[Achievements]\nach3 = yes\n"},
                                                           {"user.ini.unreadable-1", "\x01\x02"}}));
    EXPECT_FALSE(fs::exists(old_));
    // Once moved, later starts find nothing to do.
    EXPECT_TRUE(moveOldSaves(old_, folder_).empty());
}

TEST_F(OldSaves, ASaveInTheNewPlaceIsNeverReplaced) {
    put(folder_ / "user.ini", "new");
    put(old_ / "user.ini", "old");
    put(old_ / "analytics-queue.json", "queued");
    // An empty directory, which files() cannot show.
    fs::create_directory(old_ / "stray");
    const auto notes = moveOldSaves(old_, folder_);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NE(notes[0].find(" is there already"), std::string::npos) << notes[0];
    // The clash holds back just the one file: user.ini stays in both places with its own text,
    // while the queue still moves.
    EXPECT_EQ(files(), (std::map<std::string, std::string>{{"analytics-queue.json", "queued"},
                                                           {"trickrooms/user.ini", "old"},
                                                           {"user.ini", "new"}}));
    EXPECT_TRUE(fs::exists(old_ / "stray"));
}

}  // namespace
}  // namespace tr
