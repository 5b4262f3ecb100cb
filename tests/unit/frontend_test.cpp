// The front end as the outside world sees it: the resolution the start-up
// probe picks, and the sounds, pages, analytics and room changes that the
// splash, menu, about and achievements screens ask for. The room scripts in
// tests/rooms/frontend check the game state; these check what only the
// simulator's printed output shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/game.h"
#include "platform/config.h"
#include "platform/headless.h"
#include "run/game_state.h"
#include "sim_runner.h"
#include "tools/sim/script.h"

namespace tr {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const GameSetup& game() { return testing::shippedGame(); }

using testing::SimRun;
SimRun sim(const GameSetup& g, const std::string& script) { return testing::runSim(g, script); }

// What was printed after the marker line, up to the next `print frame`.
Lines after(const Lines& out, const std::string& marker) {
    Lines part;
    // The marker is the line a script's `print frame` leaves, such as "frame = 60". Without it the
    // test is marked failed here, so the empty list returned cannot pass for a screen that asked
    // for nothing.
    auto it = std::find(out.begin(), out.end(), marker);
    EXPECT_NE(it, out.end()) << "no line " << marker;
    if (it == out.end()) return part;
    // The marker itself is stepped over. What other print commands write before the next frame
    // line belongs to this part too.
    for (++it; it != out.end() && it->rfind("frame = ", 0) != 0; ++it) part.push_back(*it);
    return part;
}

// The wanted lines appear in this order, with anything in between.
::testing::AssertionResult inOrder(const Lines& got, const Lines& wanted) {
    auto at = got.begin();
    for (const std::string& w : wanted) {
        // The search goes on from behind the last match, so a line wanted twice must have been
        // printed twice. An empty wanted list passes.
        at = std::find(at, got.end(), w);
        if (at == got.end()) {
            std::string all;
            for (const std::string& g : got) all += "\n  " + g;
            return ::testing::AssertionFailure() << "missing (in order) " << w << " in:" << all;
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

long count(const Lines& got, const std::string& line) { return std::count(got.begin(), got.end(), line); }

std::string url(const char* address) { return std::string("url ") + address; }

// ---- The start-up probe -------------------------------------------------------

TEST(StartupProbe, OnlyTheLastOfSixtySamplesPicksTheResolution) {
    struct Case {
        double earlier, last, fraction;
    };
    // From 800 up the last sample keeps the full resolution, above 100 it halves it, and from 100
    // down it leaves a third. The earlier samples pull the other way: 59 of 1000 and one of 12
    // average about 984, which would keep the full size if the average decided.
    const Case cases[] = {
        {50, 800, 1},     {50, 5000, 1},         {1000, 799, 0.5},     {1000, 101, 0.5},
        {1000, 100, 1.0 / 3}, {1000, 12, 1.0 / 3}, {100, 450, 0.5},
    };
    const fs::path save = fs::temp_directory_path() / "tr-frontend-probe";
    fs::create_directories(save);
    for (const Case& c : cases) {
        // The world is handed pointers to these services. It is declared after them and so
        // destroyed before them.
        HeadlessAudio audio(game().assets);
        HeadlessAds ads(false);
        MemoryAnalytics analytics;
        NoPages pages;
        EventLog log;
        auto w = game().makeWorld({&audio, &ads, &analytics, &pages}, log);
        // The save folder and the first rate are set before the room is entered, so that the room
        // starts with both in place.
        w->saveDir = save;
        w->measuredFps = c.earlier;
        w->enterRoom("rm_init");
        // The rate changes only between the 59th and the 60th frame, so the new value is in
        // exactly one sample.
        for (int i = 0; i < 59; ++i) w->frame({});
        EXPECT_EQ(w->surfaceFraction, 1) << "decided before the last sample, last " << c.last;
        w->measuredFps = c.last;
        w->frame({});
        EXPECT_DOUBLE_EQ(w->surfaceFraction, c.fraction) << "last sample " << c.last;
        // The earlier samples are still summed although they do not decide: 59 of 50 and one of
        // 800 make 3750.
        EXPECT_DOUBLE_EQ(state(*w).fpstest, 59 * c.earlier + c.last);
        // The analytics service starts for real, not as a dry run.
        EXPECT_EQ(analytics.propertyId, config::kAnalyticsId);
        EXPECT_FALSE(analytics.dryRun);
    }
    fs::remove_all(save);
}

// ---- The splash ---------------------------------------------------------------

TEST(Splash, LabelAndPopComeOnTheSixtiethDrawnFrame) {
    // `print events` gives only what was logged since the one before, so each of the three parts
    // holds its own frame's sounds: 59 before the pop, 60 with it, 61 after it.
    const SimRun r = sim(game(), "frames 59\nprint frame\nprint texts\nprint events\n"
                                 "frame\nprint frame\nprint texts\nprint events\n"
                                 "frame\nprint frame\nprint texts\nprint events\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    const std::string label = "text 335 740 \"TRICK#ROOMS\"";
    EXPECT_EQ(count(after(r.lines, "frame = 59"), label), 0);
    const Lines sixty = after(r.lines, "frame = 60");
    EXPECT_EQ(count(sixty, label), 1);
    // The gain belongs to the sound and outlasts the one playing, so it is raised before the pop
    // and put back to 1 after it. Otherwise later pops would be loud too.
    EXPECT_TRUE(inOrder(sixty, {"gain snd_candy_fire 2", "sound snd_candy_fire gain 2", "gain snd_candy_fire 1"}));
    const Lines later = after(r.lines, "frame = 61");
    EXPECT_EQ(count(later, label), 1);
    EXPECT_EQ(count(later, "sound snd_candy_fire"), 0);
}

TEST(Splash, HoldRevealsTheRoundedNumbers) {
    // The second print comes after three free frames, one with the finger down and one with it
    // lifted: five samples in all.
    const SimRun r = sim(game(), "fps 59.6\nframes 3\nprint frame\nprint texts\n"
                                 "down 400 300\nframe\nup\nframe\nprint frame\nprint texts\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Both the sum and the single samples are drawn at y 1250, so before the hold no text line may
    // contain that number.
    for (const std::string& t : after(r.lines, "frame = 3")) EXPECT_EQ(t.find("1250"), std::string::npos) << t;
    // 5 samples of 59.6 sum to 298 and each one shows as 60.
    EXPECT_TRUE(inOrder(after(r.lines, "frame = 5"), {"text 5 1250 \"298\"", "text 720 1250 \"60\""}));
}

TEST(Splash, OnlyTheFreeEditionAsksForAnAd) {
    // The one frame run is the splash's first, so the free edition has to ask at once, and only
    // once.
    for (const char* edition : {"free", "adfree"}) {
        const SimRun r = sim(game(), std::string("edition ") + edition + "\nframe\nprint events\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(count(r.lines, "adload"), std::string(edition) == "free" ? 1 : 0) << edition;
    }
}

// ---- The menu -----------------------------------------------------------------

TEST(Menu, EveryVisitRestartsTheMusic) {
    // A tap takes two frames, one down and one up, so the way to the about screen and back ends at
    // frame 4.
    const SimRun r = sim(game(), "start rm_menu\nprint events\ntap @about\ntap @home_menu\nprint frame\nprint events\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Everything is stopped before the loop starts, so a second visit does not lay the music over
    // itself. Setting the gain to 0.5 also undoes the 0.3 that the play button leaves behind.
    const Lines entry = {"stopall", "gain snd_music 0.5", "loop snd_music gain 0.5"};
    EXPECT_TRUE(inOrder(r.lines, entry));
    EXPECT_TRUE(inOrder(after(r.lines, "frame = 4"), entry));
}

TEST(Menu, PlayTurnsTheMusicDownAndShowsAReadyAdWhileHeld) {
    struct Case {
        const char* setup;
        long adsShown;
    };
    // An ad needs both a loaded one and the free edition: in the last row one is ready, but the
    // ad-free edition leaves it alone.
    const Case cases[] = {
        {"ads ready\n", 1},
        {"ads none\n", 0},
        {"ads ready\nedition adfree\n", 0},
    };
    for (const Case& c : cases) {
        // From the splash, so the ad the start-up asked for has had its chance to load.
        const SimRun r = sim(game(), std::string(c.setup) + "until room rm_menu\nframe\nprint events\n"
                                                            "down @play\nframes 3\nup\nframe\nprint frame\nprint events\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        // The menu is reached at frame 170; one frame there, three with the finger down and one
        // for the release make 175. A change in the splash's length moves this number. The events
        // printed before the press keep the splash's and the menu's own requests out of this part.
        const Lines play = after(r.lines, "frame = 175");
        // The button is held for three frames, and still the ad is shown once, not once a frame.
        EXPECT_EQ(count(play, "adshow"), c.adsShown) << c.setup;
        EXPECT_EQ(count(play, "event ad shown"), c.adsShown) << c.setup;
        EXPECT_TRUE(inOrder(play, {"gain snd_music 0.3", "goto Tap"})) << c.setup;
        if (c.adsShown) {
            // The ad has to come before the room change, while the menu is still there.
            EXPECT_TRUE(inOrder(play, {"event ad shown", "adshow", "goto Tap"}));
        }
    }
}

TEST(Menu, BackKeyEndsTheGame) {
    const SimRun r = sim(game(), "start rm_menu\nprint events\nkey down 8\nframes 2\nprint frame\nprint events\n"
                                 "key up 8\nframe\nprint frame\nprint events\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // Holding the key for two frames does nothing yet; the game ends on the release, in frame 3.
    EXPECT_EQ(count(after(r.lines, "frame = 2"), "quit"), 0);
    EXPECT_EQ(after(r.lines, "frame = 3"), Lines{"quit"});
}

TEST(Menu, StarPointsToUpdates) {
    const SimRun r = sim(game(), "start rm_menu\nframe\nprint texts\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(count(r.lines, "text 25 1170 \"Check for # updates!\""), 1);
}

// The brain opens the final challenge by name; a stand-in room lets the
// change happen without the final challenge's own entities.
TEST(Menu, WonBrainOpensTheFinalChallenge) {
    testing::ScratchAssets scratch("frontend-brain");
    const fs::path& root = scratch.root();
    scratch.copyShippedRooms();
    scratch.room("FinalChallenge", "# stand-in\nglobal_controller 0 0\nsuccess 0 0\nfailure 0 0\nstar 0 0\nreset 0 0\nhome 0 0\n");
    GameSetup g;
    ASSERT_FALSE(g.load(root).has_value());

    // The saved entry is written before the menu starts, so the brain finds the challenge already
    // won.
    const SimRun won = sim(g, "ini FinalChallenge finalchallenge yes\nstart rm_menu\nframe\nprint events\n"
                              "tap @brain\nprint frame\nprint events\nprint room\n");
    ASSERT_EQ(won.status, 0) << won.errors;
    // The room's name is in the list because `print room` follows the same frame marker. The music
    // is stopped before the change.
    EXPECT_EQ(after(won.lines, "frame = 3"), (Lines{"stopall", "goto FinalChallenge", "room = \"FinalChallenge\""}));

    const SimRun locked = sim(g, "start rm_menu\nframe\nprint events\ntap @brain\nprint frame\nprint events\n");
    ASSERT_EQ(locked.status, 0) << locked.errors;
    // Without the saved entry the tap asks for nothing at all, neither a sound nor a room.
    EXPECT_EQ(after(locked.lines, "frame = 3"), Lines{});
}

// ---- Links and buttons --------------------------------------------------------

TEST(Links, EachButtonSendsItsEventAndOpensItsPage) {
    struct Case {
        const char* room;
        const char* press;
        Lines wanted;
    };
    // The wanted lines are complete and in order: the event is logged before the page opens or the
    // room changes. The last row wants nothing, since the star on the achievements screen only
    // decorates it.
    const Case cases[] = {
        {"rm_menu", "tap @about", {"event about pressed", "goto rm_about"}},
        {"rm_menu", "tap @rate", {"event rate pressed", url(config::kUrlStoreFree)}},
        {"rm_menu", "tap @ad", {"event ad free pressed", url(config::kUrlStoreAdFree)}},
        {"rm_menu", "tap @star", {"event update pressed", url(config::kUrlStoreFree)}},
        // The achievements button answers the press, before any release.
        {"rm_menu", "down @achievements\nframe", {"event AchievementButtonPressed pressed", "goto rm_achievements"}},
        {"rm_about", "tap @eula", {"event eula pressed", url(config::kUrlLicence)}},
        {"rm_about", "tap @twitter", {"event twitter pressed", url(config::kUrlSocialA)}},
        {"rm_about", "tap @facebook", {"event facebook pressed", url(config::kUrlSocialB)}},
        {"rm_about", "tap @home_menu", {"goto rm_menu"}},
        {"rm_achievements", "tap @home_menu", {"goto rm_menu"}},
        {"rm_achievements", "tap @star", {}},
    };
    for (const Case& c : cases) {
        // The events of entering the room are printed ahead of the frame marker, so the part read
        // after "frame = 1" starts with the press.
        const SimRun r = sim(game(), std::string("start ") + c.room + "\nframe\nprint events\nprint frame\n" + c.press +
                                         "\nprint events\n");
        ASSERT_EQ(r.status, 0) << r.errors;
        Lines got = after(r.lines, "frame = 1");
        // Only what the press asked for, up to the room change it makes.
        if (auto g = std::find_if(got.begin(), got.end(), [](const std::string& l) { return l.rfind("goto ", 0) == 0; });
            g != got.end())
            got.erase(g + 1, got.end());
        EXPECT_EQ(got, c.wanted) << c.room << ": " << c.press;
    }
}

TEST(Links, ResetButtonsPopEveryTime) {
    for (const char* room : {"rm_about", "rm_achievements"}) {
        const std::string button = std::string(room) == "rm_about" ? "@reset_score" : "@reset_achievements";
        const SimRun r = sim(game(), std::string("start ") + room + "\nframe\nprint events\ntap " + button + "\ntap " +
                                         button + "\ntap " + button + "\nprint frame\nprint events\n");
        // One frame and three taps of two frames each end at frame 7. Three equal lines and
        // nothing else show that the first tap does not use the button up, and that each pop plays
        // at the plain gain.
        ASSERT_EQ(r.status, 0) << r.errors;
        EXPECT_EQ(after(r.lines, "frame = 7"), Lines(3, "sound snd_candy_fire")) << room;
    }
}

// ---- The achievements list ----------------------------------------------------

TEST(AchievementsList, HeadingAndRowsSitOnTheirLines) {
    const SimRun r = sim(game(), "start rm_achievements\nframe\nprint texts\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    // The heading and fifteen rows make sixteen lines. The test stops here on any other number,
    // because the lines below are read by index.
    ASSERT_EQ(r.lines.size(), 16u);
    EXPECT_EQ(r.lines[0], "text 265 100 \"ACHIEVEMENTS\"");
    // Rows are 50 units apart from y 200 on, so row n sits at 150 + 50n: row 9 at 600 and row 15
    // at 900. The dots are part of the text and have to match too.
    EXPECT_EQ(r.lines[1], "text 130 200 \"Score = Zero.........................................\"");
    EXPECT_EQ(r.lines[9], "text 130 600 \"Spidarm buster.....................................\"");
    EXPECT_EQ(r.lines[15], "text 130 900 \"The Ultimate Genius!...........................\"");
}

}  // namespace
}  // namespace tr
