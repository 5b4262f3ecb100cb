// The runtime's own rules: the order of a frame's phases, countdowns,
// deferred room changes, creation and removal, boxes, and input.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/world.h"
#include "tests/support/scratch_assets.h"

namespace tr {
namespace {

namespace fs = std::filesystem;

// The World takes a factory for its game state, and these tests need no fields in it. The table is
// static because fields hands out a reference that must outlive the call.
struct TestState final : GameStateBase {
    const FieldTable& fields() const override {
        static const FieldTable t;
        return t;
    }
};

// The handlers are plain functions with nothing captured, so they report through this global.
// SetUp empties it, or one test would read the lines of another.
std::vector<std::string> gLog;

// An asset folder with the game's sprites, sounds and font and rooms of our own.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }

    void room(const std::string& name, const std::string& text) { scratch_.room(name, text); }

    // Loads the assets and builds the World, so a test adds its kinds and writes its rooms before
    // calling this. The reference belongs to world_ and ends with the fixture, or with a second
    // call, which replaces the World.
    World& world(std::vector<std::string> order = {"A", "B"}) {
        EXPECT_FALSE(assets_.load(root_).has_value());
        audio_ = std::make_unique<HeadlessAudio>(assets_);
        world_ = std::make_unique<World>(kinds_, assets_, Services{audio_.get(), &ads_, &analytics_, &pages_}, log_,
                                         [] { return std::make_unique<TestState>(); }, std::move(order));
        log_.enable(true);
        return *world_;
    }

    // Named after the running test, so that tests do not share a folder. root_ refers into this
    // member and has to be declared after it.
    testing::ScratchAssets scratch_{std::string("engine-") + ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    const fs::path& root_ = scratch_.root();
    KindTable kinds_;
    AssetTables assets_;
    std::unique_ptr<HeadlessAudio> audio_;
    HeadlessAds ads_{false};
    MemoryAnalytics analytics_;
    NoPages pages_;
    EventLog log_;
    // Declared last and so destroyed first, while the kinds, assets, services and log it was given
    // still exist.
    std::unique_ptr<World> world_;
};

// A handler is not told which slot called it, so each slot gets an instance of its own and N picks
// the name to log. N must stay below the number of names.
template <int N>
void note(World&, Entity&) {
    static const char* names[] = {"create", "roomstart", "step", "endstep", "draw", "press", "held",
                                  "tap", "anypress", "screenheld", "anyrelease", "key", "countdown"};
    gLog.emplace_back(names[N]);
}

// Logs every slot it listens to by name. The numbers are positions in the names of note, so the
// two lists have to change together. The sprite gives the entity an area that a finger can hit.
KindDef recorder() {
    KindDef k("recorder");
    k.sprite("spr_button_blue")
        .on(Slot::Create, note<0>)
        .on(Slot::RoomStart, note<1>)
        .on(Slot::Step, note<2>)
        .on(Slot::EndStep, note<3>)
        .on(Slot::Draw, note<4>)
        .on(Slot::Press, note<5>)
        .on(Slot::Held, note<6>)
        .on(Slot::Tap, note<7>)
        .on(Slot::AnyPress, note<8>)
        .on(Slot::ScreenHeld, note<9>)
        .on(Slot::AnyRelease, note<10>)
        .on(Slot::Key, note<11>)
        .on(Slot::Countdown, note<12>);
    return k;
}

TEST_F(EngineTest, FramePhasesRunInTheirOrder) {
    kinds_.add(recorder());
    room("A", "recorder 400 600\n");
    World& w = world();
    w.enterRoom("A");
    EXPECT_EQ(gLog, (std::vector<std::string>{"create", "roomstart"}));

    gLog.clear();
    // A countdown of 1 runs out in the very next frame, which puts the countdown rule into the
    // order being checked.
    w.slot(w.creationOrder()[0]).countdown = 1;
    InputFrame press;
    press.pressed = press.held = true;
    // The finger is on the spot where the room places the recorder, so the entity's own press and
    // held rules run as well as the ones for the whole screen. The key rule runs too, although no
    // key is set in this frame.
    press.finger = {400, 600};
    w.frame(press);
    EXPECT_EQ(gLog, (std::vector<std::string>{"countdown", "key", "press", "held", "anypress", "screenheld", "step",
                                              "endstep", "draw"}));

    gLog.clear();
    InputFrame release;
    release.released = true;
    release.finger = {10, 10};  // lifted off the entity: only the release anywhere
    w.frame(release);
    EXPECT_EQ(gLog, (std::vector<std::string>{"key", "anyrelease", "step", "endstep", "draw"}));
}

void solveInStep(World&, Entity& e) { e.x = 1; }
// x is the mark left by the step and y the payment. Run before the step, this would find x at 0
// and log nothing; run after drawing, it would leave the draw rule to log y 0 instead of y 100.
void payInLate(World&, Entity& e) {
    if (e.x == 1) e.y += 100, gLog.push_back("late sees the step");
}
void drawPaid(World&, Entity& e) { gLog.push_back("draw sees y " + std::to_string(static_cast<int>(e.y))); }

// A late rule follows the frame's play in the same frame, before drawing.
TEST_F(EngineTest, LateRulesRunAfterTheEndStepAndBeforeDrawing) {
    kinds_.add(std::move(KindDef("payer").on(Slot::Step, solveInStep).on(Slot::Late, payInLate).on(Slot::Draw, drawPaid)));
    room("A", "payer 0 0\n");
    World& w = world();
    w.enterRoom("A");
    w.frame({});
    EXPECT_EQ(gLog, (std::vector<std::string>{"late sees the step", "draw sees y 100"}));
}

// Whether a sound still plays is counted in frames by the World, whatever
// the device does (the headless one plays nothing): the desktop, the browser
// and the simulator read the same answer.
TEST_F(EngineTest, ASoundPlaysForItsLengthInFramesAndANewTrackEndsTheOld) {
    kinds_.add(KindDef("thing"));
    room("A", "thing 0 0\n");
    World& w = world();
    w.enterRoom("A");
    const double seconds = assets_.soundInfo(assets_.sound("snd_click")).seconds;
    // At 60 frames a second a begun frame counts as a whole one: a sound of 0.11 s would take 6.6
    // frames and so play for 7.
    const int frames = static_cast<int>(std::ceil(seconds * 60));
    w.sound().play("snd_click");
    int heard = 0;
    // Five frames more than the sound needs, so that one which plays on too long is counted as
    // well.
    for (int f = 0; f < frames + 5; ++f) {
        w.frame({});
        if (w.sound().playing("snd_click")) ++heard;
    }
    EXPECT_EQ(heard, frames);
    // Twice as fast, half as long.
    w.sound().setPitch("snd_click", 2);
    w.sound().play("snd_click");
    heard = 0;
    for (int f = 0; f < frames + 5; ++f) {
        w.frame({});
        if (w.sound().playing("snd_click")) ++heard;
    }
    // The rounding comes after the halving, so this is not always half of the first count: 0.11 s
    // gives 3.3 and so 4 frames, where the normal pitch gave 7.
    EXPECT_EQ(heard, static_cast<int>(std::ceil(seconds * 30)));

    w.sound().loop("snd_music");
    w.sound().play("snd_click");
    // Just one frame passes, because the click must still be sounding when the second track
    // starts. That shows a new loop ends the old loop and leaves other sounds alone.
    w.frame({});
    EXPECT_TRUE(w.sound().playing("snd_music"));
    w.sound().loop("snd_music_results");
    EXPECT_FALSE(w.sound().playing("snd_music"));
    EXPECT_TRUE(w.sound().playing("snd_click"));
    w.sound().stopAll();
    EXPECT_FALSE(w.sound().playing("snd_music_results") || w.sound().playing("snd_click"));
}

void restartCountdown(World&, Entity& e) {
    gLog.push_back("fired");
    e.countdown = 2;  // cleared before the handler, so it may set it again
}

TEST_F(EngineTest, CountdownRunsOutAfterItsFramesAndMayBeSetAgain) {
    kinds_.add(std::move(KindDef("clock").on(Slot::Countdown, restartCountdown)));
    room("A", "clock 0 0\n");
    World& w = world();
    w.enterRoom("A");
    Entity& e = w.slot(w.creationOrder()[0]);
    e.countdown = 3;
    std::vector<int> firedAt;
    for (int f = 1; f <= 7; ++f) {
        const auto before = gLog.size();
        w.frame({});
        if (gLog.size() > before) firedAt.push_back(f);
    }
    // Set to 3, it fires in frame 3. The handler's 2 is first counted down in the frame after, so
    // the next ones are 5 and 7; if it were counted in the same frame, the second would come in
    // frame 4.
    EXPECT_EQ(firedAt, (std::vector<int>{3, 5, 7}));
}

// The name is logged after both requests, so it shows that asking for a room does not yet change
// it.
void goTwice(World& w, Entity&) {
    w.gotoRoom("B");
    w.gotoRoom("A");
    gLog.push_back("step in " + w.roomName());
}

TEST_F(EngineTest, RoomChangeWaitsForTheFramesEndAndHappensOnce) {
    kinds_.add(std::move(KindDef("mover").on(Slot::Step, goTwice)));
    kinds_.add(recorder());
    // Two movers make four requests in one frame, for B, A, B and A. The second mover also shows
    // that a request does not cut the step phase short.
    room("A", "mover 0 0\nmover 0 0\n");
    room("B", "recorder 0 0\n");
    World& w = world();
    w.enterRoom("A");
    w.frame({});
    // Both movers ran their step in A; the first request won.
    EXPECT_EQ(gLog, (std::vector<std::string>{"step in A", "step in A", "create", "roomstart"}));
    EXPECT_EQ(w.roomName(), "B");
    EXPECT_EQ(log_.take(), (std::vector<std::string>{"goto B"}));
}

// Creates and removes while the step phase is going through the entities. The child takes its
// place from self before the removal, and self is still read afterwards for its ref, which must
// then lead to nothing.
void spawnAndRemove(World& w, Entity& self) {
    Entity& child = w.create("child", self.x, self.y);
    gLog.push_back("made");
    w.remove(self);
    // Gone at once for every question the rules ask.
    EXPECT_EQ(w.count(w.kind("spawner")), 0);
    EXPECT_EQ(w.get(self.ref), nullptr);
    EXPECT_EQ(w.get(child.ref), &child);
}
void childStep(World&, Entity&) { gLog.push_back("child step"); }

TEST_F(EngineTest, CreatedEntitiesJoinTheNextPhaseAndRemovedOnesAreGone) {
    kinds_.add(std::move(KindDef("spawner").on(Slot::Step, spawnAndRemove)));
    kinds_.add(std::move(KindDef("child").on(Slot::Step, childStep).on(Slot::EndStep, note<3>)));
    room("A", "spawner 5 5\n");
    World& w = world();
    w.enterRoom("A");
    w.frame({});
    // Created during the step phase: no step this frame, but its end step.
    EXPECT_EQ(gLog, (std::vector<std::string>{"made", "endstep"}));
    gLog.clear();
    w.frame({});
    EXPECT_EQ(gLog, (std::vector<std::string>{"child step", "endstep"}));
}

TEST_F(EngineTest, RulesApplyOnlyInTheRoomsTheyName) {
    KindDef k("picky");
    // note<3> is bound to the step here, not to the end step. Its different word only serves to
    // tell the rule for B from the one for every room.
    k.on(Slot::Step, note<2>).in({"B"}, Slot::Step, note<3>);
    kinds_.add(std::move(k));
    room("A", "picky 0 0\n");
    room("B", "picky 0 0\n");
    World& w = world();
    w.enterRoom("A");
    w.frame({});
    EXPECT_EQ(gLog, (std::vector<std::string>{"step"}));
    gLog.clear();
    w.enterRoom("B");
    w.frame({});
    // Rules for every room run before the room's own.
    EXPECT_EQ(gLog, (std::vector<std::string>{"step", "endstep"}));
}

// The defaults of 1 and 2 are not zero, so a record that was merely cleared to zeros would be
// noticed.
struct OwnVars : KindVars {
    int own = 1;
};
struct AddedVars : KindVars {
    int added = 2;
};
// No kind declares this one; it is there to be asked for in vain.
struct UndeclaredVars : KindVars {};

void bumpAdded(World&, Entity& e) { e.vars<AddedVars>().added += e.vars<OwnVars>().own; }

// A family that extends another unit's kind keeps variables of its own on
// it: room data and the simulator reach them by name like the kind's own.
TEST_F(EngineTest, AnExtendingFamilyDeclaresVariablesOfItsOwnOnTheKind) {
    kinds_.add(std::move(KindDef("shared").vars<OwnVars>({field("own", &OwnVars::own)})));
    kinds_.extend("shared").vars<AddedVars>({field("added", &AddedVars::added)}).on(Slot::Step, bumpAdded);
    room("A", "shared 0 0 own=5 added=10\n");
    World& w = world();
    w.enterRoom("A");
    w.frame({});
    Entity& e = w.slot(w.creationOrder()[0]);
    // The room data replaces both defaults, and one step adds own to added: 10 + 5 = 15.
    EXPECT_EQ(e.vars<AddedVars>().added, 15);
    const World::Variable v = w.variable(e, "added");
    ASSERT_NE(v.field, nullptr);
    // The field is an int, but reading it by name gives a double.
    EXPECT_EQ(std::get<double>(v.field->get(v.record)), 15);
    // An unknown name gives a null field and does not stop the program, unlike asking for an
    // undeclared record by type.
    EXPECT_EQ(w.variable(e, "nothing").field, nullptr);
}

// An entity's variables may be handed on from one that has gone, within a
// room or across a room change: they start at their defaults all the same.
TEST_F(EngineTest, VariablesHandedOnStartAtTheirDefaults) {
    kinds_.add(std::move(KindDef("shared").vars<OwnVars>()));
    kinds_.extend("shared").vars<AddedVars>();
    room("A", "shared 0 0\n");
    World& w = world();
    w.enterRoom("A");
    Entity& first = w.slot(w.creationOrder()[0]);
    first.vars<OwnVars>().own = 7;
    first.vars<AddedVars>().added = 9;
    const KindVars* record = &first.vars<OwnVars>();
    w.remove(first);
    w.frame({});
    Entity& second = w.create("shared", 0, 0);
    // The same address proves that the record was handed on. Without this the two checks below
    // could pass on a newly made record and would say nothing about the reset.
    EXPECT_EQ(&second.vars<OwnVars>(), record);
    EXPECT_EQ(second.vars<OwnVars>().own, 1);
    EXPECT_EQ(second.vars<AddedVars>().added, 2);
    second.vars<OwnVars>().own = 8;
    // Entering the room again builds its entities anew, and the 8 written just before must not
    // come along.
    w.enterRoom("A");
    EXPECT_EQ(w.slot(w.creationOrder()[0]).vars<OwnVars>().own, 1);
}

TEST_F(EngineTest, AskingForVariablesAKindDoesNotDeclareStops) {
    kinds_.add(std::move(KindDef("plain")));
    kinds_.add(std::move(KindDef("typed").vars<OwnVars>()));
    room("A", "plain 0 0\ntyped 0 0\n");
    World& w = world();
    w.enterRoom("A");
    Entity& plain = w.slot(w.creationOrder()[0]);
    Entity& typed = w.slot(w.creationOrder()[1]);
    // The statement runs in a child process, so its exit leaves the test itself running. The text
    // is a pattern looked for in what the child writes to stderr.
    EXPECT_EXIT(plain.vars<OwnVars>(), ::testing::ExitedWithCode(1), "declares none");
    EXPECT_EXIT(typed.vars<UndeclaredVars>(), ::testing::ExitedWithCode(1), "does not declare.*UndeclaredVars");
}

TEST(KindTable, AVariableNamedLikeAPlacementKeyOrTwiceStopsAtRegistration) {
    // Room data sets variables and placement keys in the same key=value form, so a shared name
    // could not be told apart.
    EXPECT_EXIT(KindDef("k").vars<OwnVars>({field("opacity", &OwnVars::own)}), ::testing::ExitedWithCode(1),
                "entity kind k declares a variable named opacity, a key every placement takes");
    // The two fields lie in different records, but names have to be unique across the whole kind.
    EXPECT_EXIT(KindDef("k").vars<OwnVars>({field("n", &OwnVars::own)}).vars<AddedVars>({field("n", &AddedVars::added)}),
                ::testing::ExitedWithCode(1), "entity kind k declares the variable n twice");
    EXPECT_EXIT(KindDef("k").vars<OwnVars>().vars<OwnVars>(), ::testing::ExitedWithCode(1), "one record of variables twice");
}

TEST_F(EngineTest, BoxesFollowScaleMirrorAndAngle) {
    kinds_.add(std::move(KindDef("thing").sprite("spr_square_big")));  // 200 x 200, centred, box 7..193
    kinds_.add(KindDef("absent"));
    room("A", "thing 400 400\nthing 700 400\n");
    World& w = world();
    w.enterRoom("A");
    Entity& a = w.slot(w.creationOrder()[0]);
    Entity& b = w.slot(w.creationOrder()[1]);
    // The centre of the sprite is at 100, so the box reaches 93 to either side of x: 400 - 93 =
    // 307 and 400 + 93 = 493.
    const Box box = w.box(a);
    EXPECT_DOUBLE_EQ(box.left, 307);
    EXPECT_DOUBLE_EQ(box.right, 493);
    // b's box starts at 607: a gap of 114 to a's right edge at 493.
    EXPECT_NEAR(w.boxGap(a, w.kind("thing")), 114, 1e-9);
    // The 93 to either side become 186, and left stays the smaller edge despite the negative
    // scale. The right edge at 586 is still short of b's left edge at 607.
    a.xscale = -2;  // mirrored and doubled: 214 .. 586
    EXPECT_NEAR(w.box(a).left, 214, 1e-9);
    EXPECT_TRUE(w.overlap(a, b) == false);
    a.xscale = 1;
    a.angle = 45;  // the box of a turned square is wider
    // The box stays upright and encloses the turned square of 186, so its width is the diagonal,
    // about 263.
    EXPECT_NEAR(w.box(a).right - w.box(a).left, 186 * std::sqrt(2.0), 1e-6);
    // The kind is known but has no entity in the room, which gives kNoGap and not a distance.
    EXPECT_EQ(w.boxGap(a, w.kind("absent")), World::kNoGap);
}

TEST(InputQueue, AQuickTapIsSpreadOverTwoFramesAndNeverLost) {
    InputQueue q;
    q.down({10, 20});
    q.move({30, 40});
    q.up();
    q.down({50, 60});
    // The move is folded into the frame of the press, so the finger is already at 30. The lift has
    // to wait for the next frame, or the press and its release would fall together.
    const InputFrame a = q.next();
    EXPECT_TRUE(a.pressed && a.held && !a.released);
    EXPECT_DOUBLE_EQ(a.finger.x, 30);
    // The second press waits in turn, as a frame that reports the release cannot also report a new
    // press.
    const InputFrame b = q.next();
    EXPECT_TRUE(b.released && !b.held && !b.pressed);
    const InputFrame c = q.next();
    EXPECT_TRUE(c.pressed && c.held);
    EXPECT_DOUBLE_EQ(c.finger.x, 50);
    EXPECT_TRUE(q.next().held);  // held until lifted
}

TEST(InputQueue, KeysReportPressHoldAndRelease) {
    InputQueue q;
    q.keyDown(key::kSpace);
    // The frame of the press reports the key as held too, so a rule that only looks at held keys
    // misses no frame.
    const InputFrame a = q.next();
    EXPECT_TRUE(a.keyPressed[key::kSpace] && a.keyHeld[key::kSpace]);
    EXPECT_TRUE(q.next().keyHeld[key::kSpace]);
    q.keyUp(key::kSpace);
    const InputFrame c = q.next();
    EXPECT_TRUE(c.keyReleased[key::kSpace] && !c.keyHeld[key::kSpace]);
}

}  // namespace
}  // namespace tr
