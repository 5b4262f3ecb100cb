// Mr. Smart's character is the order of this list: complete his own line, then
// hammer the player's dangerous pairs, then block, then take the middle, then
// anything. There is no look-ahead; the first pattern that fits decides.
//
//   Pattern data ... the groups as written, in the order tried
//   makeRules ...... the data turned into one flat list
//   decide, MrSmart::frame
#include "final_challenge/opponent.h"

#include <algorithm>

namespace tr::fc {

namespace {

// ---- Pattern data ----------------------------------------------------------

// a+b→c: cells a and b and the gap c of one line of three.
struct Triple {
    int a, b, c;
};

// Completing a line: every line of three once with each of its cells as the
// gap. On a line of four p, q, r, s the order is p+q→r, q+r→p, q+r→s, r+s→q;
// the gaps inside a line of three (kMiddleGaps) come after all of these.
constexpr Triple kCompleteLines[] = {
    // rows
    {1, 2, 3}, {2, 3, 1}, {2, 3, 4}, {3, 4, 2},
    {5, 6, 7}, {6, 7, 5}, {6, 7, 8}, {7, 8, 6},
    {9, 10, 11}, {10, 11, 9}, {10, 11, 12}, {11, 12, 10},
    {13, 14, 15}, {14, 15, 13}, {14, 15, 16}, {15, 16, 14},
    // columns
    {1, 5, 9}, {5, 9, 1}, {5, 9, 13}, {9, 13, 5},
    {2, 6, 10}, {6, 10, 2}, {6, 10, 14}, {10, 14, 6},
    {3, 7, 11}, {7, 11, 3}, {7, 11, 15}, {11, 15, 7},
    {4, 8, 12}, {8, 12, 4}, {8, 12, 16}, {12, 16, 8},
    // diagonals
    {1, 6, 11}, {6, 11, 1}, {6, 11, 16}, {11, 16, 6},
    {5, 10, 15}, {10, 15, 5},
    {2, 7, 12}, {7, 12, 2},
    {3, 6, 9}, {6, 9, 3},
    {4, 7, 10}, {7, 10, 4}, {7, 10, 13}, {10, 13, 7},
    {8, 11, 14}, {11, 14, 8},
};

// Blocking takes the lines in the same order, but on a line of four it goes
// for the far end first: p+q→r, q+r→s, q+r→p, r+s→q on rows and columns, and
// p+q→r, q+r→s, r+s→q, q+r→p on the two long diagonals.
constexpr Triple kBlockLines[] = {
    // rows
    {1, 2, 3}, {2, 3, 4}, {2, 3, 1}, {3, 4, 2},
    {5, 6, 7}, {6, 7, 8}, {6, 7, 5}, {7, 8, 6},
    {9, 10, 11}, {10, 11, 12}, {10, 11, 9}, {11, 12, 10},
    {13, 14, 15}, {14, 15, 16}, {14, 15, 13}, {15, 16, 14},
    // columns
    {1, 5, 9}, {5, 9, 13}, {5, 9, 1}, {9, 13, 5},
    {2, 6, 10}, {6, 10, 14}, {6, 10, 2}, {10, 14, 6},
    {3, 7, 11}, {7, 11, 15}, {7, 11, 3}, {11, 15, 7},
    {4, 8, 12}, {8, 12, 16}, {8, 12, 4}, {12, 16, 8},
    // diagonals
    {1, 6, 11}, {6, 11, 16}, {11, 16, 6}, {6, 11, 1},
    {5, 10, 15}, {10, 15, 5},
    {2, 7, 12}, {7, 12, 2},
    {3, 6, 9}, {6, 9, 3},
    {4, 7, 10}, {7, 10, 13}, {10, 13, 7}, {7, 10, 4},
    {8, 11, 14}, {11, 14, 8},
};

// The gap in the middle of a line of three, for completing and for blocking.
constexpr Triple kMiddleGaps[] = {
    {1, 3, 2}, {2, 4, 3}, {5, 7, 6}, {6, 8, 7},
    {9, 11, 10}, {10, 12, 11}, {13, 15, 14}, {14, 16, 15},
    {1, 9, 5}, {5, 13, 9}, {2, 10, 6}, {6, 14, 10},
    {3, 11, 7}, {7, 15, 11}, {4, 12, 8}, {8, 16, 12},
    {5, 15, 10}, {1, 11, 6}, {6, 16, 11}, {2, 12, 7},
    {3, 9, 6}, {4, 10, 7}, {7, 13, 10}, {8, 14, 11},
};

// Two X on the two middle cells of a row, column or long diagonal: strike c.
constexpr Triple kMiddlePairs[] = {
    {2, 3, 3}, {6, 7, 6}, {10, 11, 11}, {14, 15, 15},
    {5, 9, 5}, {6, 10, 6}, {7, 11, 11}, {8, 12, 12},
    {6, 11, 11}, {7, 10, 7},
};

// Answering the broken cell of a completing pattern strikes the lower of its
// two X, except on this one pattern.
constexpr Triple kAnswerException = {10, 13, 7};
constexpr int kAnswerExceptionStrike = 13;

// a→b: a holds the named piece and b is empty; place on b.
struct Pair {
    int a, b;
};
constexpr Pair kNextToX[] = {{6, 7}, {7, 6}, {7, 11}, {11, 7}, {6, 10}, {10, 6}, {10, 11}, {11, 10}};
constexpr Pair kNextToO[] = {{6, 7}, {7, 6}, {7, 11}, {11, 7}, {10, 11}, {11, 10}, {6, 10}, {10, 6}};

// a and b empty: place on c.
constexpr Triple kOpenMiddle[] = {{6, 7, 6}, {6, 10, 10}, {10, 11, 11}, {7, 11, 7}};

// a and b empty: place on c, when this decision drew the trap.
struct Trap {
    Triple cells;
    int draw;
};
constexpr Trap kSideTrapRules[] = {
    {{2, 3, 3}, 23}, {{8, 12, 12}, 812}, {{14, 15, 14}, 1415}, {{5, 9, 9}, 59}};

// The non-corner cells in reading order, then the corners.
constexpr int kFallback[] = {2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 1, 4, 13, 16};

// ---- makeRules -------------------------------------------------------------

constexpr std::size_t kRuleCount = 72 + 10 + 72 + 72 + 8 + 4 + 8 + 4 + 16;

struct Built {
    std::array<Rule, kRuleCount> rules{};
    std::size_t count = 0;
};

constexpr Built makeRules() {
    Built out;
    const auto add = [&](int group, bool hammer, Need a, Need b, Need c, int target,
                         int sidetrap = 0) {
        out.rules[out.count++] = Rule{group, hammer, {a, b, c}, target, sidetrap};
    };
    const auto completing = [&](auto&& each) {
        for (const Triple& t : kCompleteLines) each(t);
        for (const Triple& t : kMiddleGaps) each(t);
    };

    completing([&](const Triple& t) { add(1, false, {t.a, kO}, {t.b, kO}, {t.c, kEmpty}, t.c); });
    for (const Triple& t : kMiddlePairs) add(2, true, {t.a, kX}, {t.b, kX}, {}, t.c);
    completing([&](const Triple& t) {
        const bool exception =
            t.a == kAnswerException.a && t.b == kAnswerException.b && t.c == kAnswerException.c;
        const int strike = exception ? kAnswerExceptionStrike : std::min(t.a, t.b);
        add(3, true, {t.a, kX}, {t.b, kX}, {t.c, kBroken}, strike);
    });
    for (const Triple& t : kBlockLines) add(4, false, {t.a, kX}, {t.b, kX}, {t.c, kEmpty}, t.c);
    for (const Triple& t : kMiddleGaps) add(4, false, {t.a, kX}, {t.b, kX}, {t.c, kEmpty}, t.c);
    for (const Pair& p : kNextToX) add(5, false, {p.a, kX}, {p.b, kEmpty}, {}, p.b);
    for (const Triple& t : kOpenMiddle) add(6, false, {t.a, kEmpty}, {t.b, kEmpty}, {}, t.c);
    for (const Pair& p : kNextToO) add(7, false, {p.a, kO}, {p.b, kEmpty}, {}, p.b);
    for (const Trap& t : kSideTrapRules)
        add(8, false, {t.cells.a, kEmpty}, {t.cells.b, kEmpty}, {}, t.cells.c, t.draw);
    for (int c : kFallback) add(9, false, {c, kEmpty}, {}, {}, c);
    return out;
}

constexpr Built kBuilt = makeRules();
static_assert(kBuilt.count == kRuleCount, "every rule of every group is in the list");

bool fits(const Rule& r, const Board& b) {
    return std::all_of(r.needs.begin(), r.needs.end(),
                       [&](const Need& n) { return n.cell == 0 || b.ttt(n.cell) == n.value; });
}

constexpr int kThinkingFrames = 60;
constexpr int kHeld = 500;  // far beyond any fade: the room restarts first

}  // namespace

std::span<const Rule> rules() { return kBuilt.rules; }

Decision decide(const Board& b, Random& random) {
    Decision d;
    d.tttrandomsidetrap = kSideTraps[random.index(kSideTraps.size())];
    for (std::size_t i = 0; i < kBuilt.rules.size(); ++i) {
        const Rule& r = kBuilt.rules[i];
        if (r.group == 8 && r.sidetrap != d.tttrandomsidetrap) continue;
        if (r.hammer && b.pobombs <= 0) continue;
        if (!fits(r, b)) continue;
        d.cell = r.target;
        d.rule = static_cast<int>(i);
        break;
    }
    return d;
}

MrSmart::Turn MrSmart::frame(Board& b, Random& random) {
    return frame(b, random, [&b](int cell) { return release(b, cell, kMrSmart); });
}

MrSmart::Turn MrSmart::frame(Board& b, Random& random, const Perform& perform) {
    Turn t;
    if (b.pturn != kMrSmart) return t;
    if (b.tttwinner == kPlayerWon || b.tttwinner == kMrSmartWon) aiwaittimer = kHeld;
    if (aiwaittimer > 0) {
        --aiwaittimer;
        cpucanplay = 1;
        b.cpuisthinking = 1;
        t.phase = Phase::Thinking;
        return t;
    }
    t.phase = Phase::Deciding;
    // Lowered only now, after this frame's taps, and just before Mr. Smart's
    // own action, which needs it down.
    b.cpuisthinking = 0;
    aiwaittimer = kThinkingFrames;
    t.decision = decide(b, random);
    tttrandomsidetrap = t.decision.tttrandomsidetrap;
    if (t.decision.cell != 0 && cpucanplay == 1) {
        t.release = perform(t.decision.cell);
        cpucanplay = 0;
    }
    return t;
}

}  // namespace tr::fc
