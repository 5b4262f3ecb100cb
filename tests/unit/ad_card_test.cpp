// Our own interstitial: shown only once loaded, used up by showing, closed by
// its button on release, and its offer opens the ad-free edition's page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ad_card.h"

namespace tr {
namespace {

struct Pages final : PageOpener {
    void open(std::string_view a) override { opened.emplace_back(a); }
    std::vector<std::string> opened;
};

InputFrame at(Vec2 p, bool down, bool up) {
    InputFrame f;
    f.pressed = down;
    f.held = down;
    f.released = up;
    f.finger = p;
    return f;
}
Vec2 centre(const Box& b) { return {(b.left + b.right) / 2, (b.top + b.bottom) / 2}; }

TEST(AdCard, IsReadyOnlyAfterALoadAndShowingUsesItUp) {
    Pages pages;
    AdCard card(pages);
    card.load();
    EXPECT_EQ(card.status(), "NotReady");  // not started yet
    card.start("unit");
    card.show();
    EXPECT_FALSE(card.showing());
    card.load();
    EXPECT_EQ(card.status(), "Ready");
    card.show();
    EXPECT_TRUE(card.showing());
    EXPECT_EQ(card.status(), "NotReady");
}

TEST(AdCard, ClosesOnReleaseOverItsButtonAndOffersTheAdFreeEdition) {
    Pages pages;
    AdCard card(pages);
    card.start("unit");
    card.load();
    card.show();
    // A finger already down when the card appeared does not close it.
    card.frame(at(centre(AdCard::kClose), false, true));
    EXPECT_TRUE(card.showing());
    card.frame(at(centre(AdCard::kOffer), true, false));
    card.frame(at(centre(AdCard::kOffer), false, true));
    EXPECT_EQ(pages.opened, std::vector<std::string>{std::string(pageAddress(Page::StoreAdFree))});
    EXPECT_TRUE(card.showing());
    card.frame(at(centre(AdCard::kClose), true, false));
    card.frame(at({400, 700}, false, true));  // slid off the button: stays
    EXPECT_TRUE(card.showing());
    card.frame(at(centre(AdCard::kClose), true, false));
    card.frame(at(centre(AdCard::kClose), false, true));
    EXPECT_FALSE(card.showing());
}

}  // namespace
}  // namespace tr
