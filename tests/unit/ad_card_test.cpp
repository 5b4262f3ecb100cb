// Our own interstitial: ready only once loaded, with its art, after the
// launch's first run has ended and then once per interval of play; its
// buttons ignore touches at first; the game's sounds wait while it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/config.h"
#if TR_WITH_AD_CARD
#include "platform/ad_card.h"

namespace tr {
namespace {

struct Pages final : PageOpener {
    void open(std::string_view a) override { opened.emplace_back(a); }
    std::vector<std::string> opened;
};

struct Audio final : AudioOut {
    void play(SoundId, bool, double, double) override {}
    void stop(SoundId) override {}
    void stopAll() override {}
    void setGain(SoundId, double, double) override {}
    void setMaster(double) override {}
    void cover(bool on) override { pauses.push_back(on); }
    std::vector<bool> pauses;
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

struct Card : ::testing::Test {
    static constexpr long kInterval = 600;
    void SetUp() override { ASSERT_FALSE(assets.load(TR_ASSETS).has_value()); }
    AssetTables assets;
    Pages pages;
    Audio audio;
    // A card that could show but for the pacing.
    AdCard& make() {
        card = std::make_unique<AdCard>(assets, pages, audio, kInterval);
        card->start("unit");
        card->artLoaded();
        card->load();
        return *card;
    }
    void closeIt() {
        for (int i = 0; i < AdCard::kDeafFrames; ++i) card->frame({});
        card->frame(at(centre(AdCard::kClose), true, false));
        card->frame(at(centre(AdCard::kClose), false, true));
    }
    std::unique_ptr<AdCard> card;
};

TEST_F(Card, ReadyOnlyWhenLoadedWithItsArtAfterTheFirstRunAndThenPaced) {
    {
        AdCard c(assets, pages, audio, kInterval);
        c.runEnded();
        c.load();
        EXPECT_EQ(c.status(), "NotReady");  // not started
        c.start("unit");
        c.load();
        EXPECT_EQ(c.status(), "NotReady");  // art not loaded
        c.artLoaded();
        EXPECT_EQ(c.status(), "Ready");
    }
    AdCard& c = make();
    for (int i = 0; i < 5000; ++i) c.playFrame();
    EXPECT_EQ(c.status(), "NotReady");  // a first launch plays its first run undisturbed
    c.show();
    EXPECT_FALSE(c.showing());
    c.runEnded();
    EXPECT_EQ(c.status(), "Ready");
    c.show();
    EXPECT_TRUE(c.showing());
    closeIt();
    ASSERT_FALSE(c.showing());
    // Loads at every failure and menu visit do not bring it back early.
    for (long f = 1; f < kInterval; ++f) {
        c.playFrame();
        c.load();
        c.runEnded();
        ASSERT_EQ(c.status(), "NotReady") << f;
    }
    c.playFrame();
    EXPECT_EQ(c.status(), "Ready");
    c.show();
    EXPECT_EQ(c.status(), "NotReady");  // showing uses the load up
}

TEST_F(Card, ButtonsIgnoreTouchesAtFirstAndCountOnlyAFreshPress) {
    AdCard& c = make();
    c.runEnded();
    c.show();
    ASSERT_TRUE(c.showing());
    EXPECT_EQ(audio.pauses, std::vector<bool>{true});
    // A tap meant for the game, landing on the close button as the card appears.
    c.frame(at(centre(AdCard::kClose), true, false));
    c.frame(at(centre(AdCard::kClose), false, true));
    c.frame(at(centre(AdCard::kOffer), true, false));
    c.frame(at(centre(AdCard::kOffer), false, true));
    EXPECT_TRUE(c.showing());
    EXPECT_TRUE(pages.opened.empty());
    for (int i = 0; i < AdCard::kDeafFrames; ++i) c.frame({});
    // A finger already down before the card woke does not count on release.
    c.frame(at(centre(AdCard::kClose), false, true));
    EXPECT_TRUE(c.showing());
    c.frame(at(centre(AdCard::kOffer), true, false));
    c.frame(at(centre(AdCard::kOffer), false, true));
    EXPECT_EQ(pages.opened, std::vector<std::string>{std::string(pageAddress(Page::StoreAdFree))});
    c.frame(at(centre(AdCard::kClose), true, false));
    c.frame(at({400, 700}, false, true));  // slid off the button: stays
    EXPECT_TRUE(c.showing());
    c.frame(at(centre(AdCard::kClose), true, false));
    c.frame(at(centre(AdCard::kClose), false, true));
    EXPECT_FALSE(c.showing());
    EXPECT_EQ(audio.pauses, (std::vector<bool>{true, false}));
}

TEST_F(Card, DrawsOnlyWhileShowingAndInTheGamesArt) {
    AdCard& c = make();
    c.runEnded();
    DrawList d;
    c.draw(d);
    EXPECT_TRUE(d.items().empty());
    c.show();
    for (int i = 0; i < 20; ++i) c.frame({});
    c.draw(d);
    int sprites = 0;
    for (const auto& item : d.items()) sprites += item.kind == DrawList::Kind::Sprite;
    EXPECT_EQ(sprites, AdCard::kSprites);
}

}  // namespace
}  // namespace tr
#endif
