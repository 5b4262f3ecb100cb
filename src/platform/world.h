// The runtime the game's rules run in: the current room and its entities, the
// frame, and the services. Handlers receive the World and the entity they
// belong to; nothing reaches the world through a global.
//
//   Rooms ........ enter, go to, next, restart, end; view and port
//   Entities ..... create, remove, find, nearest/furthest, boxes and overlaps
//   The frame .... frame(): the phases in their order
//   Input ........ the finger and the keys of the current frame
//   Drawing ...... sprites, texts and boxes into the frame's DrawList
//   Services ..... sound, ads, analytics, pages, random, save folder
#pragma once

#include <cmath>
#include <cstdarg>
#include <filesystem>
#include <functional>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/assets.h"
#include "platform/draw_list.h"
#include "platform/entity.h"
#include "platform/input.h"
#include "platform/kinds.h"
#include "platform/notice.h"
#include "platform/random.h"
#include "platform/room_data.h"
#include "platform/services.h"

namespace tr {

// The game-wide variables, owned by the World and rebuilt when the whole game
// restarts. The game derives its own record from this.
struct GameStateBase {
    virtual ~GameStateBase() = default;
    virtual const FieldTable& fields() const = 0;
};

struct Services {
    AudioOut* audio = nullptr;
    AdService* ads = nullptr;
    Analytics* analytics = nullptr;
    PageOpener* pages = nullptr;
};

class World;

// Sound by name, as the rules ask for it. Gain and pitch stay with a sound
// until they are set again. Whether a sound still plays is counted here in
// game frames from its length, never asked of the device: the desktop, the
// browser (silent until the first touch) and the simulator play one game.
class Sound {
public:
    void play(std::string_view name);
    void loop(std::string_view name);
    void stop(std::string_view name);
    void stopAll();
    bool playing(std::string_view name) const;
    void setGain(std::string_view name, double gain, double fadeMs);
    void setPitch(std::string_view name, double pitch);
    void setMaster(double gain);
    // The player's own levels, laid over every gain the rules set: one for
    // the music (the streamed sounds), one for everything else. The rules'
    // gains stay as they set them, and the event log shows those.
    void setVolumes(double music, double effects);

private:
    friend class World;
    double volumeOf(SoundId s) const;
    SoundId id(std::string_view name) const;
    void start(std::string_view name, bool loop);
    World* world_ = nullptr;
    std::vector<double> gain_, pitch_;
    static constexpr std::uint64_t kForever = ~0ull;
    std::vector<std::uint64_t> until_;  // a sound plays while frame_ < until_
    std::uint64_t frame_ = 0;
    double music_ = 1, effects_ = 1;
};

class World {
public:
    World(const KindTable& kinds, const AssetTables& assets, Services services, EventLog& log,
          std::function<std::unique_ptr<GameStateBase>()> makeState, std::vector<std::string> roomOrder);

    // ---- Rooms -----------------------------------------------------------
    // Enters a room at once (start-up, the simulator's setup). In a frame use
    // gotoRoom(), which waits for the frame's end.
    void enterRoom(std::string_view name);
    void gotoRoom(std::string_view name);
    void nextRoom();
    void restartRoom();
    void restartGame();
    void endGame();
    bool ended() const { return ended_; }
    const std::string& roomName() const { return room_ ? room_->name : empty_; }
    const RoomData& room() const { return *room_; }
    int roomSpeed() const { return room_ ? room_->speed : 60; }
    bool roomChangePending() const { return pending_.has_value(); }
    const std::vector<std::string>& roomOrder() const { return roomOrder_; }
    // The pictures a room shows as it starts (its placements' and their
    // kinds') and those of the kinds with rules of their own there, which
    // its play may make; for a backend that prepares them before the room
    // is entered.
    void spritesOf(std::string_view room, std::vector<SpriteId>& out);
    // The rooms a player may reach from this one: the next of the order and
    // the rooms the game says are always near (its results, its menu).
    std::vector<std::string> roomsAhead() const;
    // What the game tells the runtime of its rooms: where a run goes past the
    // end of the order (else the order's first room), and the rooms that are
    // always a step away from any room.
    void setHome(std::string room) { home_ = std::move(room); }
    void setAlwaysAhead(std::vector<std::string> rooms) { alwaysAhead_ = std::move(rooms); }

    static constexpr double kViewWidth = 800, kViewHeight = 1280;
    double viewWidth() const { return kViewWidth; }
    double viewHeight() const { return kViewHeight; }
    Vec2 view;  // top-left of the view in the room
    // The view's size in window pixels, as the backend last drew it.
    double portWidth = kViewWidth, portHeight = kViewHeight;
    // What the device could render, frames per second; set by the backend.
    double measuredFps = 60;
    // Frames of the wipe drawn over a room entered from another.
    static constexpr int kTransitionFrames = 14;
    // The start-up probe is timing frames: the backend draws every one of
    // them, even one equal to the last, so the figure is a real drawing's.
    bool measuring = false;
    // The drawing surface is this fraction of the port (1, 1/2, 1/3).
    double surfaceFraction = 1;
    // Called when a room has been entered, so the backend can load its assets.
    std::function<void(const World&)> onRoomEntered;

    // ---- Entities --------------------------------------------------------
    KindId kind(std::string_view name) const;  // asserts it exists
    const KindTable& kinds() const { return kinds_; }
    Entity& create(KindId kind, double x, double y);
    Entity& create(std::string_view kindName, double x, double y) { return create(kind(kindName), x, y); }
    void remove(Entity& e);
    // Room for that many entities at once, made while the room starts, so a
    // room that creates and removes many in play allocates nothing then.
    void reserve(std::size_t entities);
    // Variables for that many entities of a kind made in play, made now.
    void reserveVars(KindId kind, std::size_t entities);

    Entity* get(EntityRef ref);
    Entity* find(KindId kind);  // the first of the kind in creation order
    Entity* find(std::string_view kindName) { return find(kind(kindName)); }
    Entity* nth(KindId kind, int n);  // 1-based
    int count(KindId kind) const;
    bool exists(KindId kind) const { return count(kind) > 0; }
    bool exists(std::string_view kindName) const { return exists(kind(kindName)); }
    Entity* nearest(KindId kind, double x, double y);
    Entity* furthest(KindId kind, double x, double y);
    // 1-based place of an entity among its kind, for KIND#N.
    int placeOf(const Entity& e) const;
    template <class F>
    void forEach(KindId kind, F&& f) {
        const std::size_t n = order_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Entity& e = pool_[order_[i]];
            if (!e.removed && e.kind == kind) f(e);
        }
    }
    const std::vector<std::uint32_t>& creationOrder() const { return order_; }
    Entity& slot(std::uint32_t s) { return pool_[s]; }

    Box box(const Entity& e) const;
    bool overlap(const Entity& a, const Entity& b) const;
    // The same, for rooms of many entities: boxes (a turned one costs a sine)
    // are compared only for centres within `reach` of each other on both axes.
    bool overlapWithin(const Entity& a, const Entity& b, double reach) const {
        return std::fabs(a.x - b.x) < reach && std::fabs(a.y - b.y) < reach && overlap(a, b);
    }
    // The first entity of the kind, in creation order, whose box overlaps a's.
    Entity* overlapping(const Entity& a, KindId kind, double reach = kNoGap);
    // Shortest distance between a's box and the box of any entity of the
    // kind; a very large number when there is none.
    double boxGap(const Entity& a, KindId kind);
    static constexpr double kNoGap = 1e9;
    bool under(const Entity& e, Vec2 p) const;

    // An entity's own variable by name, over all the records of its kind; no
    // field when its kind declares none of that name.
    struct Variable;
    Variable variable(Entity& e, std::string_view name);
    SpriteId spriteId(std::string_view name) const;  // asserts it exists

    // ---- The frame -------------------------------------------------------
    void frame(const InputFrame& input);
    std::uint64_t frameCount() const { return frames_; }

    // ---- Input -----------------------------------------------------------
    const InputFrame& input() const { return input_; }
    // The finger in room units, through this frame's view.
    Vec2 finger() const { return finger_; }
    bool keyHeld(int code) const { return code > 0 && code < key::kCount && input_.keyHeld[static_cast<std::size_t>(code)]; }
    bool keyReleased(int code) const {
        return code > 0 && code < key::kCount && input_.keyReleased[static_cast<std::size_t>(code)];
    }

    // ---- Drawing ---------------------------------------------------------
    void drawSelf(const Entity& e);
    void drawSprite(SpriteId s, double frame, double x, double y, double xscale = 1, double yscale = 1,
                    double angle = 0, double opacity = 1);
    void drawText(double x, double y, std::string_view text, const TextStyle& style);
    // printf-style, formatted on the stack: no allocation in steady frames.
    void drawTextf(double x, double y, const TextStyle& style, const char* format, ...)
        __attribute__((format(printf, 5, 6)));
    void drawRect(const Box& b, Colour c, double opacity = 1);
    const DrawList& drawList() const { return draw_; }
    // Draws the frame once more, as the drawing phase did: what the check
    // that drawing changes no state runs between two frames.
    void redraw() { drawEntities(); }

    // ---- Services --------------------------------------------------------
    Sound& sound() { return sound_; }
    const Sound& sound() const { return sound_; }
    void adStart(std::string_view unitId);
    void adLoad();
    bool adReady() const;
    void adShow();
    void adRunEnded();
    void analyticsStart(std::string_view id, bool dryRun);
    void screenView(std::string_view name);
    void analyticsEvent(std::string_view category, std::string_view action);
    // The current room's puzzle was just decided; not an event of the log.
    void analyticsRoomDecided(bool solved);
    void openPage(Page p);
    Random& random() { return random_; }
    // The real game seeds from the clock at start-up; the simulator turns
    // that off so a script replays exactly from its own seed.
    void seedRandomFromClock();
    bool clockSeeding = true;
    // The edition this build (or the simulator's script) plays: 1 free, 0 ad-free.
    int edition = 1;
    std::filesystem::path saveDir;
    EventLog& log() { return log_; }
    // What the player is told of a save that failed or was set aside: once a
    // launch each, on the card and in a line to `say` (standard error unless
    // the backend routes it elsewhere: the simulator's script errors).
    const NoticeCard& notice() const { return notice_; }
    std::function<void(std::string_view line)> say;

    // ---- Game-wide variables ----------------------------------------------
    GameStateBase& stateBase() { return *state_; }
    // A family's own game-wide variables, registered with KindTable::globals.
    template <class V>
    V& globals() {
        for (auto& [type, record] : globals_)
            if (type == typeid(V)) return static_cast<V&>(*record);
        missingGlobals();
    }
    // The same, or nothing when no family registered them: for rules that
    // also serve tables built without that family.
    template <class V>
    V* findGlobals() {
        for (auto& [type, record] : globals_)
            if (type == typeid(V)) return static_cast<V*>(record.get());
        return nullptr;
    }
    // A game-wide variable by its name, the run's or a family's, with the
    // record it lives in; no field when the name is unknown.
    struct Variable {
        const Field* field = nullptr;
        void* record = nullptr;
    };
    Variable variable(std::string_view name);
    const AssetTables& assets() const { return assets_; }

private:
    friend class Sound;
    struct Pending {
        std::string room;
        bool restartGame = false;
    };
    using SlotHandlers = std::array<std::vector<Handler>, kSlotCount>;

    [[noreturn]] static void missingGlobals();
    void makeGlobals();
    Entity& allocate(KindId kind, double x, double y);
    Entity* extreme(KindId kind, double x, double y, bool furthest);
    void run(Slot s, Entity& e);
    bool has(const Entity& e, Slot s) const { return !(*rules_)[static_cast<std::size_t>(e.kind)][static_cast<std::size_t>(s)].empty(); }
    template <class Pred>
    void dispatch(Slot s, Pred pred);
    void runCountdowns();
    void animate();
    void checkLeaveRoom();
    void drawEntities();
    void grabTouched();
    void followTouched();
    void drawTouched(Entity& e);
    void drawTransition();
    void flushRemoved();
    void applyRoomChange();
    void tellSaveTroubles();
    const RoomData& loadRoomData(std::string_view name);

    const KindTable& kinds_;
    const AssetTables& assets_;
    Services services_;
    EventLog& log_;
    std::function<std::unique_ptr<GameStateBase>()> makeState_;
    std::unique_ptr<GameStateBase> state_;
    std::vector<std::pair<std::type_index, std::unique_ptr<GlobalVars>>> globals_;
    std::vector<std::string> roomOrder_;
    std::string home_;
    std::vector<std::string> alwaysAhead_;

    std::map<std::string, RoomData, std::less<>> roomCache_;
    std::map<std::string, std::vector<SlotHandlers>, std::less<>> rulesCache_;
    const RoomData* room_ = nullptr;
    const std::vector<SlotHandlers>* rules_ = nullptr;
    std::optional<Pending> pending_;
    bool ended_ = false;

    std::deque<Entity> pool_;
    std::vector<std::uint32_t> order_;  // live entity slots in creation order
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> drawOrder_;
    std::uint64_t serial_ = 0;
    bool anyRemoved_ = false;
    // The variables of entities gone, by kind and record, handed to the next
    // entity of that kind: a kind made in play (the candies) then allocates
    // nothing once a room has run a while, room changes included.
    std::vector<std::vector<std::unique_ptr<KindVars>>> spareVars_;
    std::vector<std::size_t> madeVars_;  // records made so far, by kind and record
    std::vector<std::unique_ptr<KindVars>>& spareVars(KindId kind, std::size_t record);
    void recycleVars(Entity& e);

    InputFrame input_;
    Vec2 finger_;
    bool fingerDown_ = false;      // the finger is down, whatever room it went down in
    bool heldFromBefore_ = false;  // ... and it went down in the room before
    // The piece the finger went down on, as the hand's feedback draws it:
    // pressed while the finger stays on it, lifted once it follows.
    struct Touch {
        EntityRef ref;
        double x = 0, y = 0;  // where it stood when the finger went down
        bool lifted = false;
    };
    enum class Look { Plain, Pressed, Lifted };
    Touch touch_;
    int transition_ = 0;  // frames of the wipe into a new room still to draw
    Look look_ = Look::Plain;
    Vec2 lookCentre_;
    std::vector<char> touchLook_;  // per kind, in the current room
    DrawList draw_;
    NoticeCard notice_;
    bool toldNotSaved_ = false, toldSetAside_ = false;
    Sound sound_;
    Random random_;
    std::uint64_t frames_ = 0;
    std::string empty_;
};

// A rule's test of the room it runs in. Rules name rooms only through this
// or KindDef::in, so the room checker can find every name they use.
inline bool isRoom(const World& w, std::string_view name) { return w.roomName() == name; }
inline bool isRoom(const World& w, RoomList names) { return contains(names, w.roomName()); }

}  // namespace tr
