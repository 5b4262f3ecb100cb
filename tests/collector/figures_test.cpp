// The dashboard's figures from stored events: what counts as a run, how a
// visit ends, and the times to solve.
#include "figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using collector::StoredRow;

// A session's events written compactly: "enter Tap 2", "solved Tap",
// "failed Tap", "event ad shown", "screen Ach_X", each at a frame.
struct Line {
    std::int64_t frame;
    std::string what;
};

void add(std::vector<StoredRow>& rows, const std::string& session, const std::vector<Line>& lines) {
    std::int64_t seq = 0;
    for (const Line& l : lines) {
        StoredRow r;
        r.session = session;
        r.seq = seq++;
        r.frame = l.frame;
        std::string word[3];
        std::size_t at = 0;
        for (int i = 0; i < 3 && at != std::string::npos; ++i) {
            const std::size_t sp = l.what.find(' ', at);
            word[i] = l.what.substr(at, sp == std::string::npos ? sp : sp - at);
            at = sp == std::string::npos ? sp : sp + 1;
        }
        if (word[0] == "event") r.type = "event", r.category = word[1], r.action = word[2];
        else if (word[0] == "screen") r.type = "screen", r.name = word[1];
        else {
            r.type = "room", r.step = word[0], r.name = word[1];
            if (!word[2].empty()) r.order = std::stoi(word[2]);
        }
        rows.push_back(r);
    }
}

const collector::RoomFigures& room(const collector::Figures& f, const std::string& name) {
    for (const auto& r : f.rooms)
        if (r.room == name) return r;
    throw std::runtime_error("no room " + name);
}

TEST(Figures, RunsVisitsAndOutcomes) {
    std::vector<StoredRow> rows;
    // Solves Tap after a restart, fails Cool.
    add(rows, "a", {{0, "enter rm_menu 1"}, {10, "enter Tap 2"}, {40, "enter Tap 2"}, {70, "solved Tap"},
                    {190, "enter Cool 3"}, {250, "failed Cool"}, {370, "enter Results 6"}, {380, "event ad shown"}});
    // Goes home from Cool, then a second run that stops (the game closed) in Tap.
    add(rows, "b", {{0, "enter rm_menu 1"}, {5, "enter Tap 2"}, {35, "solved Tap"}, {155, "enter Cool 3"},
                    {200, "enter rm_menu 1"}, {210, "enter Tap 2"}});
    // Practice and a run begun elsewhere are no runs; the intro is passed by a tap.
    add(rows, "c", {{0, "enter rm_practice -1"}, {5, "enter Tap 2"}, {9, "solved Tap"}, {20, "enter rm_practice"},
                    {30, "enter rm_menu 1"}, {40, "enter Tap 2"}, {50, "solved Tap"}, {170, "enter Excellent 4"},
                    {230, "enter FinalChallenge 5"}, {900, "enter FinalChallenge 5"}, {990, "solved FinalChallenge"},
                    {1000, "screen Ach_MrNotSoSmart"}});
    add(rows, "d", {{0, "enter Cool 3"}, {10, "failed Cool"}});
    const auto f = collector::compute(rows);
    EXPECT_EQ(f.runs, 4);
    ASSERT_EQ(f.rooms.size(), 4u);
    EXPECT_EQ(f.rooms[0].room, "Tap");
    EXPECT_EQ(f.rooms[3].room, "FinalChallenge");
    const auto& tap = room(f, "Tap");
    EXPECT_EQ(tap.reached, 4);
    EXPECT_EQ(tap.solved, 3);
    EXPECT_EQ(tap.left, 1);
    // From the first entry, restarts included.
    EXPECT_EQ(tap.solveFrames, (std::vector<std::int64_t>{10, 30, 60}));
    EXPECT_EQ(tap.medianFrames, 30);
    const auto& cool = room(f, "Cool");
    EXPECT_EQ(cool.reached, 2);
    EXPECT_EQ(cool.failed, 1);
    EXPECT_EQ(cool.left, 1);
    EXPECT_EQ(room(f, "Excellent").solved, 1);
    EXPECT_EQ(room(f, "FinalChallenge").solveFrames, (std::vector<std::int64_t>{760}));
    EXPECT_EQ(f.runsBeatingMrSmart, 1);
    EXPECT_EQ(f.interstitials, 1);
    ASSERT_EQ(f.failingMost().size(), 1u);
    EXPECT_EQ(f.failingMost()[0]->room, "Cool");
    ASSERT_EQ(f.achievements.size(), 1u);
    EXPECT_EQ(f.achievements[0].unlocks, 1);
}

TEST(Figures, Percentiles) {
    const std::vector<std::int64_t> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_EQ(collector::median(v), 5.5);
    EXPECT_EQ(collector::percentile(v, 0.9), 9);
    EXPECT_EQ(collector::percentile({7}, 0.9), 7);
    EXPECT_EQ(collector::median({}), 0);
}

}  // namespace
