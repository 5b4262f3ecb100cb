// The ad-free edition asks nothing of the advertising service on any of the
// free edition's ad moments (start-up, menu, Play held, failure, results), so
// no card can ever be shown or drawn; the free edition's run is the control.
#include <gtest/gtest.h>

#include "tests/unit/sim_runner.h"

namespace tr {
namespace {

TEST(AdEdition, OnlyTheFreeEditionCallsTheAdvertisingService) {
    const char* run = R"(ads ready
until room rm_menu 400
frames 5
down @play
frames 3
up
frame
tap 100 300
until room Results 300
frames 30
print events
)";
    for (const char* edition : {"free", "adfree"}) {
        const auto r = testing::runSim(testing::shippedGame(), std::string("edition ") + edition + "\n" + run);
        ASSERT_EQ(r.status, sim::kPassed) << r.errors;
        ASSERT_TRUE(r.has("goto Results")) << edition;
        const bool free = std::string(edition) == "free";
        EXPECT_EQ(r.starting("adload").size(), free ? 3u : 0u) << edition;  // start-up, menu, failure
        EXPECT_EQ(!r.starting("adshow").empty(), free) << edition;
        EXPECT_EQ(r.has("event ad shown"), free) << edition;
    }
}

}  // namespace
}  // namespace tr
