// The burger judge over orders of ingredients and sauces: each order is put on
// one step at a time and judged after every step, as the room does each frame,
// so the first verdict is the one that stands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzles/burgers.h"

namespace tr::burgers {
namespace {

struct Case {
    std::string order;  // b bottom, p patty, c cheese, o onions, k pickles, t top, K ketchup, M mustard
    Verdict verdict;
    bool butPickles = false;
};

Judgement play(Burger burger, const std::string& order) {
    Layers l;
    Judgement j = judge(burger, l);
    for (char step : order) {
        switch (step) {
            case 'b': l.bottom = true; break;
            case 'p': l.patty = true; break;
            case 'c': l.cheese = true; break;
            case 'o': l.onions = true; break;
            case 'k': l.pickles = true; break;
            case 't': l.top = true; break;
            case 'K': l.ketchup = true; break;
            case 'M': l.mustard = true; break;
            default: ADD_FAILURE() << "unknown step " << step;
        }
        j = judge(burger, l);
        if (j.verdict != Verdict::Undecided) return j;
    }
    return j;
}

void check(Burger burger, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Judgement j = play(burger, c.order);
        EXPECT_EQ(j.verdict, c.verdict) << "order " << c.order;
        EXPECT_EQ(j.butPickles, c.butPickles) << "order " << c.order;
    }
}

constexpr Verdict kSolved = Verdict::Solved, kFailed = Verdict::Failed, kOpen = Verdict::Undecided;

TEST(BurgerJudge, Cheeseburger) {
    check(Burger::Cheese, {
                              {"bpct", kSolved},
                              {"bpcokt", kSolved},
                              {"bpcoKMt", kSolved, true},
                              {"bpckoKMt", kSolved, true},  // pickles too still earn it
                              {"bpcoKt", kSolved},          // no mustard: no badge
                              {"bpt", kFailed},             // top before the cheese
                              {"bpKc", kFailed},            // ketchup before the cheese
                              {"bpo", kFailed},
                              {"pb", kFailed},              // patty before the bun
                              {"t", kFailed},
                              {"c", kFailed},
                              {"bc", kFailed},
                              {"bpc", kOpen},
                              {"bpcokKM", kOpen},           // extras wait for the top bun
                          });
}

TEST(BurgerJudge, Hamburger) {
    check(Burger::Ham, {
                           {"bpt", kSolved},
                           {"bpkt", kSolved},
                           {"bpoKMt", kSolved},  // everything but cheese, no badge here
                           {"bpc", kFailed},     // cheese after a right start
                           {"bpkc", kFailed},
                           {"c", kFailed},
                           {"pb", kFailed},
                           {"t", kFailed},
                           {"bk", kFailed},
                           {"bK", kFailed},
                           {"bp", kOpen},
                       });
}

TEST(BurgerJudge, Plainburger) {
    check(Burger::Plain, {
                             {"bpt", kSolved},
                             {"bpK", kFailed},
                             {"bpM", kFailed},
                             {"bpo", kFailed},
                             {"bpk", kFailed},
                             {"bpc", kFailed},
                             {"pb", kFailed},
                             {"t", kFailed},
                             {"bt", kFailed},
                             {"bp", kOpen},
                         });
}

}  // namespace
}  // namespace tr::burgers
