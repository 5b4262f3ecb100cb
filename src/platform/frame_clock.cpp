/*
 * Turns the time since the last call into whole game steps and hands each step's input to either
 * the card or the world.
 */
#include "platform/frame_clock.h"

#include "platform/analytics_sender.h"
#include "platform/world.h"
#if TR_WITH_AD_CARD
#include "platform/ad_card.h"
#endif

namespace tr {

int runDueFrames(FrameClock& clock, double now, const FrameParts& parts, InputQueue& input) {
    // advance() uses up the steps it returns, so all of them must run here; a one-second stall
    // gives at most five, not sixty.
    const int due = clock.advance(now);
    for (int i = 0; i < due; ++i) {
        if (parts.beforeStep) parts.beforeStep(*parts.world, input);
        const InputFrame in = input.next();
#if TR_WITH_AD_CARD
        // Asked anew for each step, so if the card closes in mid-batch the world gets the
        // remaining steps.
        if (parts.card && parts.card->showing()) {
            parts.card->frame(in);
        } else {
            parts.world->frame(in);
            // Only play counts toward the card's pacing.
            if (parts.card) parts.card->playFrame();
        }
#else
        parts.world->frame(in);
#endif
        // Outside the choice above, so steps spent on the card reach the analytics too.
        if (parts.analytics) parts.analytics->frame();
    }
    return due;
}

}  // namespace tr
