// TroubleMaker's promise as the player reads it, which a script's own
// expect cannot see: the request, the note's "I promise!", the thanks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_runner.h"

namespace tr {
namespace {

using testing::runSim;
using testing::shippedGame;

TEST(CoinMachineTest, ThePromiseIsAskedSignedAndThanked) {
    const std::string request = "Promise me you'll never do this#               in real life! Ok?";
    const struct {
        std::string play;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {"", {}, {request, "I promise!", "Thank you!"}},
        {"down @gum\nframe\n", {request, "I promise!"}, {"Thank you!"}},
        {"tap @gum\ntap @square_big\n", {"Thank you!"}, {request, "I promise!"}},
        // Sent away unseen: no request and no thanks, the gum never held.
        {"tap @square_big\n", {}, {request, "I promise!", "Thank you!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        const auto r = runSim(shippedGame(), "start TroubleMaker\nframe\n" + c.play + "print texts\n");
        ASSERT_EQ(r.status, sim::kPassed) << r.errors;
        auto drawn = [&](const std::string& text) {
            for (const std::string& l : r.starting("text "))
                if (l.ends_with("\"" + text + "\"")) return true;
            return false;
        };
        for (const std::string& t : c.shown) EXPECT_TRUE(drawn(t)) << t;
        for (const std::string& t : c.hidden) EXPECT_FALSE(drawn(t)) << t;
    }
}

}  // namespace
}  // namespace tr
