// Our own interstitial for the free edition: a full-screen card that offers
// the ad-free edition and closes with a button. While it shows, the game waits
// underneath: the frame goes to the card instead of the world.
#pragma once

#include "platform/draw_list.h"
#include "platform/input.h"
#include "platform/services.h"

namespace tr {

class AdCard final : public AdService {
public:
    explicit AdCard(PageOpener& pages) : pages_(pages) {}

    void start(std::string_view) override { started_ = true; }
    void load() override { loaded_ = started_; }
    std::string status() const override { return loaded_ ? "Ready" : "NotReady"; }
    void show() override {
        if (!loaded_) return;
        loaded_ = false;
        showing_ = true;
        shownFrames_ = 0;
    }

    bool showing() const { return showing_; }
    // One frame of the card: the close button and the offer react on release.
    void frame(const InputFrame& in);
    void draw(DrawList& out) const;

    // Button boxes in view units.
    static constexpr Box kClose{640, 150, 730, 240};
    static constexpr Box kOffer{190, 820, 610, 940};

private:
    PageOpener& pages_;
    bool started_ = false, loaded_ = false, showing_ = false;
    int shownFrames_ = 0;
    bool pressedClose_ = false, pressedOffer_ = false;
};

}  // namespace tr
