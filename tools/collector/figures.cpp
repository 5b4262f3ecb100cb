/*
 * Turns the stored rows into figures a room, a run and an achievement, and writes those as JSON.
 * compute goes over the rows twice: first to learn the room order, then to walk the sessions one
 * after another, with a fresh Walk for each that adds to the shared Figures. The rows of a session
 * must therefore lie together and in the order they were played, since a change of session id ends
 * the current Walk. Sorting and the medians come last, when all solve times are in.
 */
#include "figures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace collector {
namespace {

// Rooms that are not part of a run, told by the prefix or the one fixed name. Entering one ends
// the run in progress.
bool outsideRun(const std::string& room) { return room.rfind("rm_", 0) == 0 || room == "Results"; }

// One session's events, walked in order.
class Walk {
public:
    // Keeps references only, so the figures, the index and the first room's name must outlive the
    // Walk, and the room list must not be reordered meanwhile.
    Walk(Figures& f, std::map<std::string, std::size_t>& index, const std::string& first)
        : f_(f), index_(index), first_(first) {}

    void row(const StoredRow& r) {
        if (r.type == "room") {
            if (r.step == "enter") enter(r);
            else decided(r);
        } else if (r.type == "event") {
            // Counted in or out of a run; end() decides whether the session's ads are used at all.
            if (r.category == "ad" && r.action == "shown") ++ads_;
            if (r.category == "secrets" && r.action == "elebird_found" && inRun_ && !secret_) {
                secret_ = true;
                ++f_.runsWithSecret;
            }
        }
    }

    // Must be called once after a session's last row: it counts a visit still open as left, and
    // adds the ads only if the session had a run.
    void end() {
        closeVisit(std::nullopt);
        if (runs_ > 0) f_.interstitials += ads_;
    }

private:
    // Null for a room that no entry placed in the order. enter() opens a visit only when this is
    // not null, so the other callers, which work on the open visit, can rely on a result.
    RoomFigures* funnel(const std::string& room) {
        const auto it = index_.find(room);
        return it == index_.end() ? nullptr : &f_.rooms[it->second];
    }

    // The visit ends as the next room is entered: onward without a decision
    // counts as solved (the intro screen is passed by a tap), anywhere else
    // as left.
    void closeVisit(const std::optional<StoredRow>& next) {
        if (!visit_) return;
        if (!decided_) {
            RoomFigures* fig = funnel(*visit_);
            if (next && !outsideRun(next->name)) {
                ++fig->solved;
                // Entered at frame 100 with the next room at 340, the room took 240 frames. If the
                // frames run backwards the solve still counts but gives no time, so there can be
                // fewer times than solves.
                if (next->frame >= firstFrame_) fig->solveFrames.push_back(next->frame - firstFrame_);
            } else {
                ++fig->left;
            }
        }
        visit_.reset();
    }

    void enter(const StoredRow& r) {
        // decided_ is left alone here, so after a failure and a restart the visit stays failed,
        // even if the room is solved later.
        if (visit_ && *visit_ == r.name) return;  // a restart goes on with the same visit
        closeVisit(r);
        // The name is remembered even when no run starts, because the test below needs to know
        // where the player came from.
        const std::string prev = std::exchange(prev_, r.name);
        if (outsideRun(r.name)) {
            inRun_ = false;
            return;
        }
        RoomFigures* fig = funnel(r.name);
        // A run begins only at the first room of the order, entered as the session's first room or
        // from outside a run. From rm_menu it starts one, from rm_practice it does not.
        if (!inRun_) {
            // Practice and a final challenge started from the menu are not runs.
            if (r.name != first_ || prev == "rm_practice" || (!prev.empty() && !outsideRun(prev))) return;
            inRun_ = true;
            secret_ = false;
            reached_.clear();
            ++f_.runs;
            ++runs_;
        }
        // A room counts once a run. With A, B, A the second A closes the visit to B but opens
        // none, so nothing later is counted for it. Each visit opened here ends as exactly one of
        // solved, failed or left, so these three add up to reached once the sessions have ended.
        if (!fig || !reached_.insert(r.name).second) return;
        ++fig->reached;
        visit_ = r.name;
        decided_ = false;
        firstFrame_ = r.frame;
    }

    void decided(const StoredRow& r) {
        // The first decision on the open visit stands; reports for another room, or outside a run,
        // are ignored.
        if (!inRun_ || !visit_ || *visit_ != r.name || decided_) return;
        decided_ = true;
        RoomFigures* fig = funnel(r.name);
        if (r.step == "failed") {
            ++fig->failed;
            return;
        }
        ++fig->solved;
        if (r.frame >= firstFrame_) fig->solveFrames.push_back(r.frame - firstFrame_);
        if (r.name == "FinalChallenge") ++f_.runsBeatingMrSmart;
    }

    Figures& f_;
    std::map<std::string, std::size_t>& index_;
    const std::string& first_;
    std::string prev_;
    bool inRun_ = false, secret_ = false, decided_ = false;
    std::optional<std::string> visit_;
    std::int64_t firstFrame_ = 0;
    std::set<std::string> reached_;
    long runs_ = 0, ads_ = 0;
};

}  // namespace

// Expects ascending values, as percentile does; compute sorts them first. Both give 0 for an empty
// list.
double median(const std::vector<std::int64_t>& v) {
    if (v.empty()) return 0;
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2]) : (static_cast<double>(v[n / 2 - 1]) + static_cast<double>(v[n / 2])) / 2;
}

double percentile(const std::vector<std::int64_t>& v, double p) {
    if (v.empty()) return 0;
    // Nearest rank, so the result is a value that occurred: for 5 values and p = 0.9, 4.5 rounds
    // up to rank 5, the largest. The clamp keeps the rank from 1 to the size.
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(v.size())));
    return static_cast<double>(v[std::clamp<std::size_t>(rank, 1, v.size()) - 1]);
}

Figures compute(const std::vector<StoredRow>& rows) {
    Figures f;
    // The rooms of the order, each where the latest build that reported it
    // puts it.
    std::map<std::string, std::pair<std::int64_t, int>> placed;  // room -> (received, order)
    for (const StoredRow& r : rows) {
        if (r.type != "room" || r.step != "enter" || r.order < 0 || outsideRun(r.name)) continue;
        auto [it, fresh] = placed.try_emplace(r.name, r.received, r.order);
        // On equal times the later row wins. A room reported with order 3 at time 100 and order 5
        // at time 200 ends up at 5.
        if (!fresh && r.received >= it->second.first) it->second = {r.received, r.order};
    }
    for (const auto& [room, at] : placed) {
        RoomFigures r;
        r.room = room;
        r.order = at.second;
        f.rooms.push_back(std::move(r));
    }
    std::sort(f.rooms.begin(), f.rooms.end(), [](const RoomFigures& a, const RoomFigures& b) {
        return a.order != b.order ? a.order < b.order : a.room < b.room;
    });
    std::map<std::string, std::size_t> index;
    // Built after the sort, because it stores positions in the sorted list.
    for (std::size_t i = 0; i < f.rooms.size(); ++i) index[f.rooms[i].room] = i;
    const std::string first = f.rooms.empty() ? std::string() : f.rooms.front().room;

    std::map<std::string, Achievement> ach;
    std::string session;
    std::set<std::string> earnedHere;
    std::optional<Walk> walk;
    for (const StoredRow& r : rows) {
        if (!walk || r.session != session) {
            if (walk) walk->end();
            walk.emplace(f, index, first);
            session = r.session;
            earnedHere.clear();
        }
        if (r.type == "screen") {
            // Screen rows are tallied here by name and do not reach the Walk. unlocks counts every
            // row, sessions only the first of that name in a session.
            Achievement& a = ach[r.name];
            a.name = r.name;
            ++a.unlocks;
            if (earnedHere.insert(r.name).second) ++a.sessions;
            continue;
        }
        walk->row(r);
    }
    if (walk) walk->end();

    for (RoomFigures& room : f.rooms) {
        std::sort(room.solveFrames.begin(), room.solveFrames.end());
        room.medianFrames = median(room.solveFrames);
        room.p90Frames = percentile(room.solveFrames, 0.9);
    }
    for (auto& [name, a] : ach) f.achievements.push_back(a);
    // The map delivers the names in sorted order and the sort is stable, so equal counts stay
    // alphabetical.
    std::stable_sort(f.achievements.begin(), f.achievements.end(),
                     [](const Achievement& a, const Achievement& b) { return a.unlocks > b.unlocks; });
    return f;
}

// The pointers lead into this object's rooms and are valid only while that list is unchanged.
std::vector<const RoomFigures*> Figures::failingMost() const {
    std::vector<const RoomFigures*> out;
    for (const RoomFigures& r : rooms)
        if (r.failed > 0) out.push_back(&r);
    std::stable_sort(out.begin(), out.end(), [](const RoomFigures* a, const RoomFigures* b) {
        // a/reached compared without division
        const long x = a->failed * b->reached, y = b->failed * a->reached;
        // For 3 failures of 10 against 2 of 5, x is 15 and y is 20, so the second comes first (0.4
        // over 0.3). On equal shares the room with more failures leads, and after that the room
        // order holds.
        return x != y ? x > y : a->failed > b->failed;
    });
    return out;
}

nlohmann::json toJson(const Figures& f, const Choices& c) {
    using nlohmann::json;
    // Gives 0 when there are no runs. It also serves for the ads a run, where it can exceed 1: 30
    // ads in 12 runs give 2.5.
    const auto share = [&](long n) { return f.runs ? static_cast<double>(n) / static_cast<double>(f.runs) : 0.0; };
    json rooms = json::array();
    for (const RoomFigures& r : f.rooms) {
        // "solves" is the number of times behind the median and p90, which can be lower than
        // "solved".
        rooms.push_back({{"room", r.room},
                         {"order", r.order},
                         {"reached", r.reached},
                         {"solved", r.solved},
                         {"failed", r.failed},
                         {"left", r.left},
                         {"solves", r.solveFrames.size()},
                         {"medianSeconds", r.medianFrames / kFramesPerSecond},
                         {"p90Seconds", r.p90Frames / kFramesPerSecond}});
    }
    json failing = json::array();
    for (const RoomFigures* r : f.failingMost())
        failing.push_back({{"room", r->room}, {"failed", r->failed}, {"reached", r->reached},
                           {"share", static_cast<double>(r->failed) / static_cast<double>(r->reached)}});
    json ach = json::array();
    for (const Achievement& a : f.achievements)
        ach.push_back({{"name", a.name}, {"unlocks", a.unlocks}, {"sessions", a.sessions}});
    // The session and event totals come from the caller's Choices; the rest is taken from the
    // figures.
    return {{"rooms", std::move(rooms)},
            {"runs", f.runs},
            {"sessions", c.sessions},
            {"events", c.events},
            {"secretShare", share(f.runsWithSecret)},
            {"mrSmartShare", share(f.runsBeatingMrSmart)},
            {"interstitialsPerRun", share(f.interstitials)},
            {"failingMost", std::move(failing)},
            {"achievements", std::move(ach)}};
}

}  // namespace collector
