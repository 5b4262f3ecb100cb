// The runtime's World, in the order of world.h:
//
//   Sound ........ sounds by name, their gains and pitches, the event lines
//   World ........ game-wide variables, kinds and sprites by name, room data
//                  and rule resolution, entering and changing rooms, the pool
//                  of entities (deferred removal), queries, boxes and overlaps
//   The frame .... frame(): the phases in their order; countdowns, dispatch,
//                  animation, leaving the room area, drawing by depth
//   Drawing ...... sprites, texts and boxes into the frame's DrawList
//   Services ..... ads, analytics, pages, the random generator's seed
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>

#include "platform/data_lines.h"
#include "platform/fatal.h"
#include "platform/require.h"

namespace tr {

namespace {

// How the hand's feedback draws a touched piece.
constexpr double kPressScale = 0.94, kPressShade = 0.8;
constexpr double kLiftScale = 1.06, kLiftRaise = 6;
constexpr Vec2 kLiftShadow{8, 6 + 14};  // from the raised picture to its shadow

}  // namespace

// ---- Sound -----------------------------------------------------------------

SoundId Sound::id(std::string_view name) const {
    const SoundId id = world_->assets_.sound(name);
    // A name from code, not from data: a fault of the build, stopped with the
    // fix in the message in every build rather than read out of range.
    if (id < 0) fatal("a rule asks for sound " + std::string(name) + ", which sounds/sounds.txt does not list");
    return id;
}

void Sound::start(std::string_view name, bool loop) {
    const SoundId s = id(name);
    if (s < 0) return;
    const auto i = static_cast<std::size_t>(s);
    if (world_->log_.enabled()) {
        std::string line = (loop ? "loop " : "sound ") + std::string(name);
        if (!loop && pitch_[i] != 1) line += " pitch " + formatNumber(pitch_[i]);
        if (gain_[i] != 1) line += " gain " + formatNumber(gain_[i]);
        world_->log_.add(std::move(line));
    }
    world_->services_.audio->play(s, loop, gain_[i] * volumeOf(s), pitch_[i]);
    // A long track streams at its own speed, and a new one takes the place
    // of the one playing, as every device plays them.
    const SoundInfo& info = world_->assets_.soundInfo(s);
    if (info.stream)
        for (std::size_t k = 0; k < until_.size(); ++k)
            if (world_->assets_.soundInfo(static_cast<SoundId>(k)).stream) until_[k] = 0;
    const double pitch = info.stream || pitch_[i] <= 0 ? 1 : pitch_[i];
    // It sounds from the frame after the call on, for its whole length.
    until_[i] = loop ? kForever
                     : frame_ + 1 + static_cast<std::uint64_t>(std::ceil(info.seconds / pitch * world_->roomSpeed()));
}

void Sound::play(std::string_view name) { start(name, false); }
void Sound::loop(std::string_view name) { start(name, true); }

void Sound::stop(std::string_view name) {
    const SoundId s = id(name);
    if (s < 0) return;
    if (world_->log_.enabled()) world_->log_.add("stop " + std::string(name));
    until_[static_cast<std::size_t>(s)] = 0;
    world_->services_.audio->stop(s);
}

void Sound::stopAll() {
    world_->log_.add("stopall");
    std::fill(until_.begin(), until_.end(), 0);
    world_->services_.audio->stopAll();
}

bool Sound::playing(std::string_view name) const {
    const SoundId s = id(name);
    return s >= 0 && frame_ < until_[static_cast<std::size_t>(s)];
}

// The new gain is stored in full at once, whatever the fade, so a start() during the fade already
// uses the final value. Only the audio output is told of the fade.
void Sound::setGain(std::string_view name, double gain, double fadeMs) {
    const SoundId s = id(name);
    if (s < 0) return;
    gain_[static_cast<std::size_t>(s)] = gain;
    if (world_->log_.enabled()) world_->log_.add("gain " + std::string(name) + " " + formatNumber(gain));
    world_->services_.audio->setGain(s, gain * volumeOf(s), fadeMs);
}

// The stream flag alone decides which of the player's two levels applies to a sound.
double Sound::volumeOf(SoundId s) const { return world_->assets_.soundInfo(s).stream ? music_ : effects_; }

// Each sound's own gain is sent again with no fade, so sounds already playing follow the new level
// at once. With a stored gain of 0.5 and an effects level of 0.4, an effect is sent 0.2; gain_
// itself stays 0.5, so repeated calls do not add up.
void Sound::setVolumes(double music, double effects) {
    music_ = std::clamp(music, 0.0, 1.0);
    effects_ = std::clamp(effects, 0.0, 1.0);
    for (std::size_t i = 0; i < gain_.size(); ++i) {
        const auto s = static_cast<SoundId>(i);
        world_->services_.audio->setGain(s, gain_[i] * volumeOf(s), 0);
    }
}

// The pitch is only stored here; start() hands it to the audio output, so a sound already playing
// keeps its pitch until it is started again.
void Sound::setPitch(std::string_view name, double pitch) {
    const SoundId s = id(name);
    if (s >= 0) pitch_[static_cast<std::size_t>(s)] = pitch;
}

void Sound::setMaster(double gain) { world_->services_.audio->setMaster(gain); }

// ---- World -----------------------------------------------------------------

World::World(const KindTable& kinds, const AssetTables& assets, Services services, EventLog& log,
             std::function<std::unique_ptr<GameStateBase>()> makeState, std::vector<std::string> roomOrder)
    : kinds_(kinds),
      assets_(assets),
      services_(services),
      log_(log),
      makeState_(std::move(makeState)),
      state_(makeState_()),
      roomOrder_(std::move(roomOrder)),
      notice_(assets) {
    require(services_.audio && services_.ads && services_.analytics && services_.pages,
            "a World needs every service: give it a silent one rather than none");
    makeGlobals();
    // One name, one variable: the simulator and the rules reach them by name.
    std::vector<std::string_view> names;
    for (const Field& f : state_->fields()) names.push_back(f.name);
    for (const GlobalsDef& g : kinds_.globalsDefs())
        for (const Field& f : g.fields) {
            if (std::find(names.begin(), names.end(), f.name) != names.end())
                fatal("game-wide variable " + std::string(f.name) + " is declared twice");
            names.push_back(f.name);
        }
    sound_.world_ = this;
    sound_.gain_.assign(assets.soundCount(), 1.0);
    sound_.pitch_.assign(assets.soundCount(), 1.0);
    sound_.until_.assign(assets.soundCount(), 0);
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const KindDef& def = kinds_[static_cast<KindId>(k)];
        if (!def.defaultSprite().empty() && assets.sprite(def.defaultSprite()) == kNoSprite)
            fatal(located(assets.root() / "sprites" / "sprites.txt", 0,
                          "no sprite " + def.defaultSprite() + " (the sprite of entity kind " + def.name() + ")"));
    }
}

// Records are made in the order of globalsDefs(), because variable() pairs the two lists by index.
// Clearing destroys the old records, so a reference obtained from globals() does not survive a
// restart of the game.
void World::makeGlobals() {
    globals_.clear();
    for (const GlobalsDef& g : kinds_.globalsDefs()) globals_.emplace_back(g.type, g.make());
}

void World::missingGlobals() {
    fatal("a rule asks for game-wide variables that no family registered (KindTable::globals)");
}

// The record pointer is good only until the game restarts, when applyRoomChange() replaces both
// the state and the globals.
World::Variable World::variable(std::string_view name) {
    if (const Field* f = findField(state_->fields(), name)) return {f, state_.get()};
    const auto& defs = kinds_.globalsDefs();
    for (std::size_t i = 0; i < defs.size(); ++i)
        if (const Field* f = findField(defs[i].fields, name)) return {f, globals_[i].second.get()};
    return {};
}

World::Variable World::variable(Entity& e, std::string_view name) {
    const KindDef::Variable v = kinds_[e.kind].variable(name);
    if (!v.field) return {};
    return {v.field, e.rawVars(v.record)};
}

KindId World::kind(std::string_view name) const {
    const KindId id = kinds_.find(name);
    if (id < 0) fatal("a rule asks for entity kind " + std::string(name) + ", which is not in the table of kinds");
    return id;
}

SpriteId World::spriteId(std::string_view name) const {
    const SpriteId id = assets_.sprite(name);
    if (id == kNoSprite) fatal("a rule asks for sprite " + std::string(name) + ", which sprites/sprites.txt does not list");
    return id;
}

const RoomData& World::loadRoomData(std::string_view name) {
    // Each room file is read once. The cache is a std::map, whose elements stay put as others are
    // added, so room_ and returned references remain valid when further rooms are loaded.
    if (auto it = roomCache_.find(name); it != roomCache_.end()) return it->second;
    const auto file = assets_.roomsDir() / (std::string(name) + ".room");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) fatal(located(file, 0, "no such room"));
    auto loaded = loadRoom(file, assets_, kinds_);
    if (auto* err = std::get_if<AssetError>(&loaded)) fatal(err->message);
    return roomCache_.emplace(std::string(name), std::move(std::get<RoomData>(loaded))).first->second;
}

void World::enterRoom(std::string_view name) {
    const RoomData& data = loadRoomData(name);
    heldFromBefore_ = fingerDown_;
    for (Entity& e : pool_) recycleVars(e);
    pool_.clear();
    order_.clear();
    free_.clear();
    anyRemoved_ = false;
    room_ = &data;
    view = {0, 0};
    // Before the room's own creation rules run, so what they report comes
    // after the entry of the room they belong to.
    const auto at = std::find(roomOrder_.begin(), roomOrder_.end(), name);
    services_.analytics->room(name, "enter", at == roomOrder_.end() ? -1 : static_cast<int>(at - roomOrder_.begin()));

    auto cached = rulesCache_.find(name);
    if (cached == rulesCache_.end()) {
        // Rules for every room run before the rules that name this room.
        std::vector<SlotHandlers> resolved(kinds_.size());
        for (std::size_t k = 0; k < kinds_.size(); ++k) {
            for (int pass = 0; pass < 2; ++pass) {
                for (const RuleSet& set : kinds_[static_cast<KindId>(k)].rules()) {
                    const bool all = set.rooms.empty();
                    if (pass == 0 ? !all : (all || std::find(set.rooms.begin(), set.rooms.end(), name) == set.rooms.end()))
                        continue;
                    for (std::size_t s = 0; s < kSlotCount; ++s)
                        if (set.handlers[s]) resolved[k][s].push_back(set.handlers[s]);
                }
            }
        }
        cached = rulesCache_.emplace(std::string(name), std::move(resolved)).first;
    }
    rules_ = &cached->second;
    touchLook_.resize(kinds_.size());
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const auto& r = (*rules_)[k];
        const bool touchable = !r[static_cast<std::size_t>(Slot::Press)].empty() ||
                               !r[static_cast<std::size_t>(Slot::Held)].empty() ||
                               !r[static_cast<std::size_t>(Slot::Tap)].empty();
        touchLook_[k] = touchable && kinds_[static_cast<KindId>(k)].touchLookIn(name);
    }
    touch_ = {};

    // Every placement exists before any creation rule runs, so a controller
    // may reach the entities placed after it.
    std::vector<std::uint32_t> placed;
    placed.reserve(data.placements.size());
    for (const Placement& p : data.placements) {
        Entity& e = allocate(kinds_.find(p.kind), p.x, p.y);
        if (p.xscale) e.xscale = *p.xscale;
        if (p.yscale) e.yscale = *p.yscale;
        if (p.angle) e.angle = *p.angle;
        if (p.opacity) e.opacity = *p.opacity;
        if (p.visible) e.visible = *p.visible;
        if (p.depth) e.depth = *p.depth;
        if (p.sprite) e.sprite = *p.sprite;
        if (p.frame) e.frame = *p.frame;
        if (p.imagespeed) e.imagespeed = *p.imagespeed;
        for (const auto& [var, value] : p.vars) {
            const Variable v = variable(e, var);
            v.field->set(v.record, value);
        }
        placed.push_back(e.ref.slot);
    }
    for (std::uint32_t s : placed)
        if (!pool_[s].removed) run(Slot::Create, pool_[s]);
    dispatch(Slot::RoomStart, [](const Entity&) { return true; });
    if (onRoomEntered) onRoomEntered(*this);
}

void World::spritesOf(std::string_view room, std::vector<SpriteId>& out) {
    for (const Placement& p : loadRoomData(room).placements) {
        const SpriteId s = p.sprite ? *p.sprite : assets_.sprite(kinds_[kinds_.find(p.kind)].defaultSprite());
        if (s != kNoSprite) out.push_back(s);
    }
    // A kind with rules of its own for the room is one the room's play may
    // make (the results' smoke and badges): its picture is wanted there too,
    // before the frame that makes it.
    for (std::size_t k = 0; k < kinds_.size(); ++k) {
        const KindDef& def = kinds_[static_cast<KindId>(k)];
        if (def.defaultSprite().empty()) continue;
        const bool named = std::any_of(def.rules().begin(), def.rules().end(), [&](const RuleSet& r) {
            return std::find(r.rooms.begin(), r.rooms.end(), room) != r.rooms.end();
        });
        if (const SpriteId s = named ? assets_.sprite(def.defaultSprite()) : kNoSprite; s != kNoSprite) out.push_back(s);
    }
}

std::vector<std::string> World::roomsAhead() const {
    std::vector<std::string> ahead;
    auto it = std::find(roomOrder_.begin(), roomOrder_.end(), roomName());
    if (it != roomOrder_.end() && it + 1 != roomOrder_.end()) ahead.push_back(*(it + 1));
    for (const std::string& r : alwaysAhead_)
        if (std::find(roomOrder_.begin(), roomOrder_.end(), r) != roomOrder_.end() && roomName() != r) ahead.push_back(r);
    return ahead;
}

void World::gotoRoom(std::string_view name) {
    if (!pending_) pending_ = Pending{std::string(name), false};
}
void World::nextRoom() {
    auto it = std::find(roomOrder_.begin(), roomOrder_.end(), roomName());
    // Past the end of the order (or outside it) the run goes home.
    if (it == roomOrder_.end() || it + 1 == roomOrder_.end()) gotoRoom(home_.empty() ? roomOrder_.front() : home_);
    else gotoRoom(*(it + 1));
}
void World::restartRoom() { gotoRoom(roomName()); }
void World::restartGame() {
    if (!pending_) pending_ = Pending{roomOrder_.front(), true};
}
void World::endGame() {
    if (ended_) return;
    ended_ = true;
    log_.add("quit");
}

void World::applyRoomChange() {
    if (!pending_ || ended_) return;
    Pending p = std::move(*pending_);
    pending_.reset();
    log_.add("goto " + p.room);
    // Another room is wiped in; a room started again is there at once, as
    // a player who asked for it again expects.
    transition_ = p.room != roomName() ? kTransitionFrames : 0;
    if (p.restartGame) {
        state_ = makeState_();
        makeGlobals();
    }
    enterRoom(p.room);
}

Entity& World::allocate(KindId kindId, double x, double y) {
    require(kindId >= 0, "an entity needs a registered kind: look it up with World::kind()");
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        pool_[slot] = Entity{};
    } else {
        slot = static_cast<std::uint32_t>(pool_.size());
        pool_.emplace_back();
    }
    Entity& e = pool_[slot];
    const KindDef& def = kinds_[kindId];
    e.kind = kindId;
    e.x = x;
    e.y = y;
    e.ref = {slot, static_cast<std::uint32_t>(++serial_)};
    e.serial = serial_;
    e.depth = def.defaultDepth();
    if (!def.defaultSprite().empty()) e.sprite = assets_.sprite(def.defaultSprite());
    for (std::size_t r = 0; r < def.varRecords(); ++r) {
        auto& spare = spareVars(kindId, r);
        if (spare.empty()) {
            e.vars_[r] = def.makeVars(r);
            // Room for this record among the spares, made now rather than in
            // the frame that removes the entity.
            std::size_t& made = madeVars_[static_cast<std::size_t>(kindId) * kMaxVarRecords + r];
            spare.reserve(++made);
            continue;
        }
        e.vars_[r] = std::move(spare.back());
        spare.pop_back();
        def.resetVars(r, *e.vars_[r]);
    }
    order_.push_back(slot);
    return e;
}

void World::reserveVars(KindId kind, std::size_t entities) {
    const KindDef& def = kinds_[kind];
    for (std::size_t r = 0; r < def.varRecords(); ++r) {
        auto& spare = spareVars(kind, r);
        std::size_t& made = madeVars_[static_cast<std::size_t>(kind) * kMaxVarRecords + r];
        spare.reserve(std::max(entities, made));
        for (; made < entities; ++made) spare.push_back(def.makeVars(r));
    }
}

std::vector<std::unique_ptr<KindVars>>& World::spareVars(KindId kind, std::size_t record) {
    const std::size_t i = static_cast<std::size_t>(kind) * kMaxVarRecords + record;
    if (spareVars_.size() <= i) {
        spareVars_.resize(kinds_.size() * kMaxVarRecords);
        madeVars_.resize(kinds_.size() * kMaxVarRecords);
    }
    return spareVars_[i];
}

void World::recycleVars(Entity& e) {
    for (std::size_t r = 0; r < kMaxVarRecords; ++r)
        if (e.vars_[r]) spareVars(e.kind, r).push_back(std::move(e.vars_[r]));
}

// The Create rules run before this returns, so the entity handed back may already be marked
// removed. They need rules_, so a room must have been entered first.
Entity& World::create(KindId kindId, double x, double y) {
    Entity& e = allocate(kindId, x, y);
    run(Slot::Create, e);
    return e;
}

void World::reserve(std::size_t entities) {
    order_.reserve(entities);
    drawOrder_.reserve(entities);
    free_.reserve(entities);
    // The target is the pool's whole size, not an addition: with 10 slots in the pool, reserve(40)
    // makes 30 spare ones. They are marked removed and are not in order_, so no query or phase
    // meets them.
    while (pool_.size() < entities) {
        // Spare slots are handed out last-made first, like any freed slot.
        free_.push_back(static_cast<std::uint32_t>(pool_.size()));
        pool_.emplace_back().removed = true;
    }
}

// The entity is only marked, so the handler that is running, and its callers, can go on using the
// reference. Later phases and queries pass it over, and its slot is freed in flushRemoved().
void World::remove(Entity& e) {
    if (e.removed) return;
    e.removed = true;
    anyRemoved_ = true;
}

void World::flushRemoved() {
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    std::erase_if(order_, [this](std::uint32_t s) {
        if (!pool_[s].removed) return false;
        recycleVars(pool_[s]);
        free_.push_back(s);
        return true;
    });
}

// A reference may be kept for any length of time. If it holds slot 5 and generation 12, and the
// slot now belongs to an entity of generation 40, the numbers differ and the result is null.
Entity* World::get(EntityRef ref) {
    if (!ref || ref.slot >= pool_.size()) return nullptr;
    Entity& e = pool_[ref.slot];
    return (e.ref.generation == ref.generation && !e.removed) ? &e : nullptr;
}

Entity* World::find(KindId k) {
    for (std::uint32_t s : order_)
        if (!pool_[s].removed && pool_[s].kind == k) return &pool_[s];
    return nullptr;
}

Entity* World::nth(KindId k, int n) {
    for (std::uint32_t s : order_)
        if (!pool_[s].removed && pool_[s].kind == k && --n == 0) return &pool_[s];
    return nullptr;
}

int World::count(KindId k) const {
    int n = 0;
    for (std::uint32_t s : order_)
        if (!pool_[s].removed && pool_[s].kind == k) ++n;
    return n;
}

// The entity is recognised by its address, so it must be the one in the pool; a copy gives 0.
int World::placeOf(const Entity& e) const {
    int n = 0;
    for (std::uint32_t s : order_) {
        const Entity& o = pool_[s];
        if (o.kind == e.kind && !o.removed) ++n;
        if (&o == &e) return n;
    }
    return 0;
}

// The entity of the kind whose position is closest to (x, y), or furthest.
Entity* World::extreme(KindId k, double x, double y, bool furthest) {
    Entity* best = nullptr;
    double bestD = 0;
    for (std::uint32_t s : order_) {
        Entity& e = pool_[s];
        if (e.removed || e.kind != k) continue;
        const double d = std::hypot(e.x - x, e.y - y);
        // Both comparisons are strict, so among equal distances the entity created first is kept.
        if (!best || (furthest ? d > bestD : d < bestD)) best = &e, bestD = d;
    }
    return best;
}

Entity* World::nearest(KindId k, double x, double y) { return extreme(k, x, y, false); }
Entity* World::furthest(KindId k, double x, double y) { return extreme(k, x, y, true); }

Box World::box(const Entity& e) const {
    // Without a sprite the box is the single point of the entity's position.
    if (e.sprite == kNoSprite) return {e.x, e.y, e.x, e.y};
    const SpriteInfo& s = assets_.spriteInfo(e.sprite);
    const double l = (s.box.left - s.origin.x) * e.xscale, r = (s.box.right - s.origin.x) * e.xscale;
    const double t = (s.box.top - s.origin.y) * e.yscale, b = (s.box.bottom - s.origin.y) * e.yscale;
    // A negative scale swaps the sides, hence the minimum and maximum. With the box from 10 to 50,
    // the origin at 20 and xscale -1, l is 10 and r is -30, so the result runs from x - 30 to x +
    // 10.
    if (e.angle == 0) return {e.x + std::min(l, r), e.y + std::min(t, b), e.x + std::max(l, r), e.y + std::max(t, b)};
    // Counter-clockwise on screen, with y growing downward.
    const double a = e.angle * 3.14159265358979323846 / 180.0, c = std::cos(a), sn = std::sin(a);
    // The result is the upright box around the four turned corners, so it is usually larger than
    // the turned shape. It starts inside out, so that the first corner sets all four sides.
    Box out{1e300, 1e300, -1e300, -1e300};
    for (double px : {l, r})
        for (double py : {t, b}) {
            // At 90 degrees c is 0 and sn is 1, so a corner at (10, 0) goes to (0, -10), straight
            // above the origin.
            const double rx = px * c + py * sn, ry = -px * sn + py * c;
            out.left = std::min(out.left, e.x + rx);
            out.right = std::max(out.right, e.x + rx);
            out.top = std::min(out.top, e.y + ry);
            out.bottom = std::max(out.bottom, e.y + ry);
        }
    return out;
}

bool World::overlap(const Entity& a, const Entity& b) const {
    // An entity without a sprite overlaps nothing, although box() gives it a point and boxGap()
    // measures to that point.
    if (a.sprite == kNoSprite || b.sprite == kNoSprite) return false;
    return box(a).overlaps(box(b));
}

Entity* World::overlapping(const Entity& a, KindId k, double reach) {
    for (std::uint32_t s : order_) {
        Entity& e = pool_[s];
        if (!e.removed && e.kind == k && &e != &a && overlapWithin(a, e, reach)) return &e;
    }
    return nullptr;
}

double World::boxGap(const Entity& a, KindId k) {
    double best = kNoGap;
    const Box ab = box(a);
    for (std::uint32_t s : order_) {
        Entity& e = pool_[s];
        if (!e.removed && e.kind == k && &e != &a) best = std::min(best, ab.gap(box(e)));
    }
    return best;
}

// The point is in room units. A hidden entity takes no touch, but a fully transparent one that is
// still visible does.
bool World::under(const Entity& e, Vec2 p) const {
    return e.sprite != kNoSprite && e.visible && box(e).contains(p);
}

// ---- The frame -------------------------------------------------------------

void World::run(Slot s, Entity& e) {
    for (Handler h : (*rules_)[static_cast<std::size_t>(e.kind)][static_cast<std::size_t>(s)]) {
        // A handler that removes its own entity also stops the handlers after it in the same slot.
        if (e.removed) return;
        h(*this, e);
    }
}

template <class Pred>
void World::dispatch(Slot s, Pred pred) {
    // Entities created during a phase join from the next phase on.
    const std::size_t n = order_.size();
    // The walk goes by index because a handler that creates an entity appends to order_, which may
    // move its storage and would break an iterator.
    for (std::size_t i = 0; i < n; ++i) {
        Entity& e = pool_[order_[i]];
        // The predicate is tested just before each entity's turn, so it sees what earlier handlers
        // of the same phase have moved or hidden.
        if (!e.removed && has(e, s) && pred(e)) run(s, e);
    }
}

void World::frame(const InputFrame& in) {
    if (ended_ || !room_) return;
    // A finger still down from the room before belongs to that room: the new
    // room sees it only once it is lifted and put down again, so a drag that
    // ends a room never picks up a piece of the next one.
    // A touch on the notice is the notice's alone.
    input_ = notice_.take(in);
    const InputFrame left = input_;
    if (heldFromBefore_) {
        if (left.pressed) {
            heldFromBefore_ = false;
        } else {
            input_.held = false;
            if (left.released) input_.released = false, heldFromBefore_ = false;
        }
    }
    fingerDown_ = left.held;
    finger_ = {in.finger.x + view.x, in.finger.y + view.y};
    ++frames_;
    const auto always = [](const Entity&) { return true; };
    const auto onFinger = [this](const Entity& e) { return under(e, finger_); };

    if (input_.pressed) grabTouched();                          //    (the piece the finger meets, for its look)
    runCountdowns();                                            // 1. countdowns that ran out
    dispatch(Slot::Key, always);                                // 2. keys held and released
    if (input_.pressed) dispatch(Slot::Press, onFinger);            // 3. touches, each kind over all
    if (input_.held) dispatch(Slot::Held, onFinger);                //    entities before the next:
    if (input_.released) dispatch(Slot::Tap, onFinger);             //    on entities, then anywhere
    if (input_.pressed) dispatch(Slot::AnyPress, always);
    if (input_.held) dispatch(Slot::ScreenHeld, always);
    if (input_.released) dispatch(Slot::AnyRelease, always);
    dispatch(Slot::Step, always);                               // 4. every entity's update
    dispatch(Slot::EndStep, always);                            // 5. end-of-frame updates
    checkLeaveRoom();                                           //    and leaving the room area
    animate();                                                  //    sprite frames move on
    dispatch(Slot::Late, always);                               // 6. what follows from the frame's play
    followTouched();                                            //    a piece that follows the finger is lifted
    tellSaveTroubles();                                         //    a save that failed is told
    drawEntities();                                             // 7. drawing, by depth, and the
    notice_.draw(draw_, view);                                  //    notice over it all
    ++sound_.frame_;
    services_.audio->advanceFrame();
    flushRemoved();
    applyRoomChange();                                          // 8. a room change asked for
}

void World::tellSaveTroubles() {
    if (saveDir.empty()) return;
    for (const SaveTrouble& t : takeSaveTroubles(saveDir)) {
        bool& told = t.kind == SaveTrouble::Kind::SetAside ? toldSetAside_ : toldNotSaved_;
        if (told) continue;
        told = true;
        const SaveTroubleWords words = describe(t);
        const std::string line = "trickrooms: " + words.log;
        if (say) say(line);
        else std::fprintf(stderr, "%s\n", line.c_str());
        notice_.show(words.title, words.detail);
    }
}

void World::runCountdowns() {
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entity& e = pool_[order_[i]];
        // Zero or less means no countdown is running. A value of 3 set in this frame's Step
        // becomes 2, then 1 in the next two frames, and the rules run in the third.
        if (e.removed || e.countdown <= 0) continue;
        if (--e.countdown == 0) {
            // Cleared before the handler, so the handler may set it again.
            e.countdown = -1;
            run(Slot::Countdown, e);
        }
    }
}

void World::checkLeaveRoom() {
    const Box roomBox{0, 0, room_->width, room_->height};
    const std::size_t n = order_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entity& e = pool_[order_[i]];
        if (e.removed || !has(e, Slot::LeaveRoom)) continue;
        const bool outside = !box(e).overlaps(roomBox);
        // The rules run on the change from inside to outside, not for each frame spent outside,
        // and run again only after the entity has been seen inside.
        if (outside && !e.wasOutside_) run(Slot::LeaveRoom, e);
        e.wasOutside_ = outside;
    }
}

void World::animate() {
    for (std::uint32_t s : order_) {
        Entity& e = pool_[s];
        if (e.removed || e.sprite == kNoSprite || e.imagespeed == 0) continue;
        const double frames = static_cast<double>(assets_.spriteInfo(e.sprite).frames.size());
        e.frame += e.imagespeed;
        if (e.frame >= frames || e.frame < 0)
            e.frame = std::isfinite(e.frame) ? e.frame - std::floor(e.frame / frames) * frames : 0;
    }
}

void World::drawEntities() {
    draw_.clear();
    draw_.background = room_->background;
    draw_.view = view;
    drawOrder_.assign(order_.begin(), order_.end());
    // Deeper entities first; equal depths in creation order. std::sort needs
    // no buffer, so steady frames allocate nothing here.
    std::sort(drawOrder_.begin(), drawOrder_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Entity& ea = pool_[a];
        const Entity& eb = pool_[b];
        return ea.depth != eb.depth ? ea.depth > eb.depth : ea.serial < eb.serial;
    });
    const Entity* touched = input_.held ? get(touch_.ref) : nullptr;
    for (std::uint32_t s : drawOrder_) {
        Entity& e = pool_[s];
        if (e.removed || !e.visible) continue;
        if (&e == touched) drawTouched(e);
        else if (has(e, Slot::Draw)) run(Slot::Draw, e);
        else drawSelf(e);
    }
    drawTransition();
}

// ---- Between rooms -------------------------------------------------------------
// A curtain in the title's teal lifts off the new room, which runs and takes
// touches under it from its first frame.

void World::drawTransition() {
    if (transition_ <= 0) return;
    const double p = 1 - static_cast<double>(transition_ - 1) / kTransitionFrames;  // just past 0 .. 1
    --transition_;
    const double eased = 1 - (1 - p) * (1 - p) * (1 - p);
    const double bottom = kViewHeight * (1 - eased);
    constexpr double kEdge = 26;
    const Vec2 v = view;
    drawRect({v.x, v.y, v.x + kViewWidth, v.y + bottom}, {0x2B, 0xB3, 0xA3});
    drawRect({v.x, v.y + bottom, v.x + kViewWidth, v.y + bottom + kEdge * (1 - p)}, {0xA6, 0xE8, 0xDF}, 0.9);
}

// ---- The hand's feedback -----------------------------------------------------
// Drawn only: the entity keeps its place, size and opacity for every rule.

void World::grabTouched() {
    touch_ = {};
    const Entity* best = nullptr;
    for (std::uint32_t s : order_) {
        const Entity& e = pool_[s];
        if (e.removed || !touchLook_[static_cast<std::size_t>(e.kind)] || !under(e, finger_)) continue;
        // The front-most, as it is drawn: the one the finger sees.
        if (!best || e.depth < best->depth || (e.depth == best->depth && e.serial > best->serial)) best = &e;
    }
    if (best) touch_ = {best->ref, best->x, best->y, false};
}

void World::followTouched() {
    if (!input_.held) {
        touch_ = {};
        return;
    }
    const Entity* e = get(touch_.ref);
    if (e && !touch_.lifted) touch_.lifted = std::fabs(e->x - touch_.x) + std::fabs(e->y - touch_.y) > 1;
}

void World::drawTouched(Entity& e) {
    const Box b = box(e);
    lookCentre_ = {(b.left + b.right) / 2, (b.top + b.bottom) / 2};
    look_ = touch_.lifted ? Look::Lifted : under(e, finger_) ? Look::Pressed : Look::Plain;
    const std::size_t from = draw_.items().size();
    if (has(e, Slot::Draw)) run(Slot::Draw, e);
    else drawSelf(e);
    // A soft shadow under a lifted piece, where it would rest on the table.
    if (look_ == Look::Lifted)
        draw_.underlay(from, [](SpriteCmd& c) {
            c.x += kLiftShadow.x;
            c.y += kLiftShadow.y;
            c.shade = 0;
            c.opacity *= 0.2;
        });
    look_ = Look::Plain;
}

// ---- Drawing ---------------------------------------------------------------

void World::drawSelf(const Entity& e) {
    if (e.sprite == kNoSprite || !e.visible) return;
    drawSprite(e.sprite, e.frame, e.x, e.y, e.xscale, e.yscale, e.angle, e.opacity);
}

void World::drawSprite(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                       double opacity) {
    if (s == kNoSprite || opacity <= 0) return;
    // Any frame number picks a frame, however large; one that is not a
    // number at all picks the first.
    const double frames = static_cast<double>(assets_.spriteInfo(s).frames.size());
    double f = std::isfinite(frame) ? std::fmod(std::floor(frame), frames) : 0;
    if (f < 0) f += frames;
    double shade = 1;
    if (look_ != Look::Plain) {
        // Pressed: a little smaller and darker, sunk under the finger.
        // Lifted: a little larger, raised off the table.
        const bool pressed = look_ == Look::Pressed;
        const double k = pressed ? kPressScale : kLiftScale;
        x = lookCentre_.x + (x - lookCentre_.x) * k;
        y = lookCentre_.y + (y - lookCentre_.y) * k + (pressed ? 0 : -kLiftRaise);
        xscale *= k;
        yscale *= k;
        if (pressed) shade = kPressShade;
    }
    draw_.sprite({s, static_cast<int>(f), x, y, xscale, yscale, angle, std::min(opacity, 1.0), shade});
}

void World::drawText(double x, double y, std::string_view text, const TextStyle& style) {
    draw_.text(x, y, text, style);
}

void World::drawTextf(double x, double y, const TextStyle& style, const char* format, ...) {
    char buf[1024];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buf, sizeof buf, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length the full text would need, which can exceed the buffer. A text
    // of 1500 characters is cut to the 1023 that fit before the closing zero.
    draw_.text(x, y, std::string_view(buf, std::min<std::size_t>(static_cast<std::size_t>(n), sizeof buf - 1)), style);
}

void World::drawRect(const Box& b, Colour c, double opacity) { draw_.rect({b, c, opacity}); }

// ---- Services --------------------------------------------------------------

void World::seedRandomFromClock() {
    if (!clockSeeding) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch().count() ^
                     std::chrono::steady_clock::now().time_since_epoch().count();
    random_.seed(static_cast<std::uint64_t>(now));
}

void World::adStart(std::string_view unitId) { services_.ads->start(unitId); }
void World::adLoad() {
    log_.add("adload");
    services_.ads->load();
}
bool World::adReady() const { return services_.ads->status() == "Ready"; }
void World::adShow() {
    log_.add("adshow");
    services_.ads->show();
}
void World::adRunEnded() { services_.ads->runEnded(); }
void World::analyticsStart(std::string_view id, bool dryRun) { services_.analytics->start(id, dryRun); }
void World::screenView(std::string_view name) {
    if (log_.enabled()) log_.add("screen " + std::string(name));
    services_.analytics->screen(name);
}
void World::analyticsEvent(std::string_view category, std::string_view action) {
    if (log_.enabled()) log_.add("event " + std::string(category) + " " + std::string(action));
    services_.analytics->event(category, action);
}
void World::analyticsRoomDecided(bool solved) {
    services_.analytics->room(roomName(), solved ? "solved" : "failed", -1);
}
void World::openPage(Page p) {
    const std::string_view address = pageAddress(p);
    if (log_.enabled()) log_.add("url " + std::string(address));
    services_.pages->open(address);
}

}  // namespace tr
