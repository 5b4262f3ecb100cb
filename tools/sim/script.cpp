// Index:
//   Session ........ one script's game: world, services, save folder
//   Points ......... X Y, @KIND, @KIND#N, +DX,DY
//   Expressions .... room, frame, globals, KIND.FIELD, count/exists
//   Commands ....... setup, input, frames, state, output
#include "tools/sim/script.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <vector>

#include "platform/data_lines.h"
#include "platform/headless.h"
#include "platform/ini.h"
#include "platform/analytics_sender.h"
#include "platform/config.h"
#include "run/game_state.h"
#include "run/save_file.h"

namespace tr::sim {
namespace {

// Plays a text script against a headless game and reports whether it passed. Session::run takes
// the text line by line: setup lines only fill members, and the first other line makes createGame
// build the world and enter the start room. Later lines go to command, which reads its words
// through point, eval and literal, queues input and steps the world through runFrames. A line that
// cannot be carried out throws this error, which run prints with the line number before it ends
// the script. A failed expect is only remembered, so the script goes on and the final status
// tells.
struct ScriptError {
    std::string what;
};

// ---- Session ----------------------------------------------------------------

class TempDir {
public:
    // A TMPDIR that names no folder leaves `path` empty and says why.
    TempDir() {
        // Nothing is thrown here: a Session holds one of these even when the script names its own
        // save folder, so a failure matters only if createGame finds it needs `path`. Until then
        // the reason waits in `problem`.
        std::error_code ec;
        const auto root = std::filesystem::temp_directory_path(ec);
        if (ec) {
            const char* env = std::getenv("TMPDIR");
            problem = std::string("no folder for scratch files: ") + (env ? env : "") + ": " + ec.message();
            return;
        }
        std::random_device rd;
        for (int attempt = 0; attempt < 100; ++attempt) {
            auto p = root / ("trickrooms-sim-" + std::to_string(rd()) + "-" + std::to_string(attempt));
            // create_directory returns false without an error when the folder already exists, so a
            // taken name leads to another attempt, and a folder some other run is using is never
            // adopted. The random number and the attempt number together make such a clash rare.
            if (std::filesystem::create_directory(p, ec)) {
                path = p;
                return;
            }
        }
        problem = "cannot make a scratch folder in " + root.generic_string() + ": " + ec.message();
    }
    ~TempDir() {
        std::error_code ec;
        // The error code overload keeps a failed removal from throwing out of a destructor, which
        // would end the program. The test on `path` skips the removal when no folder was made.
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
    std::string problem;
};

std::string quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

class Session {
public:
    Session(const GameSetup& game, std::string name, std::ostream& out, std::ostream& err, const Limits& limits,
            Screenshots* screenshots, FrameObserver* observer, const Host& host)
        : game_(game), name_(std::move(name)), out_(out), err_(err), limits_(limits), host_(host),
          audio_(game.assets), screenshots_(screenshots), observer_(observer) {
        log_.enable(true);
    }

    // Meant for one call per Session: the line number, the frame count and the failed flag are
    // members that are not reset, and the world made by the first call stays in place.
    Status run(std::string_view text);

private:
    void command(const std::vector<std::string>& w);
    bool setupCommand(const std::vector<std::string>& w);
    void createGame();
    void runFrames(long n);
    void runUntil(const std::vector<std::string>& w);

    Vec2 point(const std::vector<std::string>& w, std::size_t& i);
    // Reads one expression starting at w[i] and leaves i on the first word after it, so the caller
    // decides what may follow. `shown` receives the expression as text for messages.
    Value eval(const std::vector<std::string>& w, std::size_t& i, std::string& shown);
    Value literal(const std::string& word, bool wasQuoted) const;
    std::string format(const Value& v);
    bool equal(const Value& a, const Value& b) const;
    Entity* entity(std::string_view spec);
    // A finger is a place on the screen: a room point becomes one through the
    // view of the moment its line runs.
    Vec2 onScreen(Vec2 room) const { return {room.x - world_->view.x, room.y - world_->view.y}; }
    void set(const std::string& name, const Value& v);
    double number(const std::string& word) const;
    long count(const std::string& word) const;

    // The setup, both streams and the host are held by reference, so they must outlive the
    // Session; the limits are copied.
    const GameSetup& game_;
    std::string name_;
    std::ostream& out_;
    std::ostream& err_;
    Limits limits_;
    const Host& host_;
    EventLog log_;
    HeadlessAudio audio_;
    std::unique_ptr<HeadlessAds> ads_;
    MemoryAnalytics analytics_;
    // With `analytics URL` in the setup, the game's real sender to that collector.
    std::string collector_;
    std::unique_ptr<AnalyticsSender> sender_;
    NoPages pages_;
    // Declared after the log, audio, ads, analytics and page services it is given. Members are
    // destroyed in reverse order, so the world goes first and does not outlive what it points to.
    // Keep that order when adding a service.
    std::unique_ptr<World> world_;
    InputQueue input_;
    // Input as the script gives it: to the host's device, or straight in.
    void give(const InputQueue::Event& e) {
        // The two host hooks are independent of each other. Without `inject` an event lands in
        // input_, which frames() reads only while the host gives no queue, so a host that supplies
        // a queue must supply `inject` as well for scripted input to arrive.
        if (host_.inject) host_.inject(e);
        else input_.push(e);
    }
    InputQueue& frames() { return host_.queue ? *host_.queue : input_; }
    TempDir temp_;
    Screenshots* screenshots_ = nullptr;
    FrameObserver* observer_ = nullptr;

    // Setup, until the first room is created.
    std::uint64_t seed_ = 1;
    // 1 is the free edition and 0 the ad-free one. The same number goes to the world's edition and
    // to the state's freemode, so both follow from this one field.
    int edition_ = 1;
    bool adsReady_ = false;
    double fps_ = 1000;  // what the device reports it could render
    // Stays unset unless the script has a savedir line, and then the scratch folder serves
    // instead.
    std::optional<std::filesystem::path> saveDir_;
    std::string start_ = "rm_init";
    std::vector<std::vector<std::string>> pendingSets_;
    // Counts frames over the whole script, not per command, since both the frame budget and the
    // `frame` expression depend on the total.
    long frames_ = 0;
    bool failed_ = false;
    int line_ = 0;
    // One flag for each word of the line that run split last, at the same index as the word.
    std::vector<bool> quotedWords_;
};

void Session::createGame() {
    ads_ = std::make_unique<HeadlessAds>(adsReady_);
    if (!saveDir_ && temp_.path.empty()) throw ScriptError{temp_.problem};
    // A folder named by savedir is used in place and is still there after the run, so a later
    // script can go on from its save. The scratch folder disappears with the Session.
    const std::filesystem::path saveDir = saveDir_ ? *saveDir_ : temp_.path;
    if (!collector_.empty()) {
        sender_ = makeAnalytics(saveDir, collector_, edition_ == 1);
        // Start-up starts the analytics; a script that begins after it
        // still reports its run, as a player who got that far would.
        if (start_ != "rm_init") sender_->start(config::kAnalyticsId, false);
    }
    // The in-memory analytics take over when the setup names no collector, so the world gets a
    // valid pointer either way.
    Analytics* analytics = sender_ ? static_cast<Analytics*>(sender_.get()) : &analytics_;
    world_ = game_.makeWorld({&audio_, ads_.get(), analytics, &pages_}, log_);
    world_->clockSeeding = false;
    world_->edition = edition_;
    // Seeded before the pending lines and the first room, so draws made while that room is entered
    // already follow the script's seed.
    world_->random().seed(seed_);
    world_->saveDir = saveDir;
    // What the game tells the player goes with the script's errors, as the
    // page's replay of a script reports it too.
    world_->say = [this](std::string_view line) { err_ << line << '\n'; };
    world_->measuredFps = fps_;
    state(*world_).freemode = edition_;
    const auto& order = game_.order;
    std::error_code ec;
    // A start room counts as known if it is in the game's order or has a .room file of its own in
    // the rooms folder. With the error code a path the system cannot examine counts as not found
    // and gives the message below instead of an exception.
    if (std::find(order.begin(), order.end(), start_) == order.end() &&
        !std::filesystem::is_regular_file(game_.assets.roomsDir() / (start_ + ".room"), ec))
        throw ScriptError{"unknown room: " + start_};
    // The setup's set and ini lines apply before the first room exists.
    std::vector<std::vector<std::string>> sets = std::move(pendingSets_);
    for (const auto& w : sets) command(w);
    world_->enterRoom(start_);
}

// ---- Points -----------------------------------------------------------------

Vec2 Session::point(const std::vector<std::string>& w, std::size_t& i) {
    if (i >= w.size()) throw ScriptError{"expected a point"};
    std::string word = w[i];
    if (word.empty() || word[0] != '@') {
        if (i + 1 >= w.size()) throw ScriptError{"expected a point X Y"};
        Vec2 p{number(w[i]), number(w[i + 1])};
        i += 2;
        return p;
    }
    ++i;
    std::string spec = word.substr(1);
    double dx = 0, dy = 0;
    // The offset is cut off before the entity is looked up. `@KIND#2+10,-5` gives the spec
    // `KIND#2`, dx 10 and dy -5. The plus only marks where the offset begins, so a shift to the
    // left is written `+-10,0`.
    if (const std::size_t plus = spec.find('+'); plus != std::string::npos) {
        const std::string off = spec.substr(plus + 1);
        spec = spec.substr(0, plus);
        const std::size_t comma = off.find(',');
        if (comma == std::string::npos) throw ScriptError{"bad offset: +" + off};
        dx = number(off.substr(0, comma));
        dy = number(off.substr(comma + 1));
    }
    Entity* e = entity(spec);
    // A point needs a real position, so an absent entity stops the script here, while eval lets it
    // pass as an empty reference.
    if (!e) throw ScriptError{"no entity " + spec + " in room " + world_->roomName()};
    return {e->x + dx, e->y + dy};
}

double Session::number(const std::string& word) const {
    auto n = parseNumber(word);
    // Infinity and NaN are refused along with text that is no number, so the range checks in the
    // callers need not deal with them; a NaN would slip through a test such as n < 0.
    if (!n || !std::isfinite(*n)) throw ScriptError{"bad number: " + word};
    return *n;
}

long Session::count(const std::string& word) const {
    const double n = number(word);
    // 3 passes, while 2.5 and -1 are refused. The upper bound of 1e9 also keeps the cast in range
    // where long has 32 bits, whose largest value is 2147483647.
    if (n < 0 || n > 1e9 || n != std::floor(n)) throw ScriptError{"bad count: " + word};
    return static_cast<long>(n);
}

// KIND or KIND#N; unknown kinds are script errors, a missing entity is null.
Entity* Session::entity(std::string_view spec) {
    // A plain KIND means the first one, the same as KIND#1. Numbers start at 1, so KIND#0 is an
    // error and not a null result.
    int n = 1;
    std::string kindName(spec);
    if (const std::size_t hash = spec.find('#'); hash != std::string_view::npos) {
        kindName = std::string(spec.substr(0, hash));
        const std::string num(spec.substr(hash + 1));
        const double v = number(num);
        // The bound of a million keeps the cast to int well within range.
        if (v < 1 || v > 1e6 || v != std::floor(v)) throw ScriptError{"bad entity number: " + num};
        n = static_cast<int>(v);
    }
    const KindId k = game_.kinds.find(kindName);
    if (k < 0) throw ScriptError{"unknown kind: " + kindName};
    return world_->nth(k, n);
}

// ---- Expressions ------------------------------------------------------------

struct Common {
    const char* name;
    double Entity::*member;
};
// Shared by eval and set, so a field added here can be both read and written at once. The entries
// point to double members; `visible` is handled apart in both methods because it is read and
// written as 0 or 1.
const Common kCommon[] = {{"x", &Entity::x},          {"y", &Entity::y},           {"xscale", &Entity::xscale},
                          {"yscale", &Entity::yscale}, {"angle", &Entity::angle},   {"opacity", &Entity::opacity},
                          {"frame", &Entity::frame},   {"imagespeed", &Entity::imagespeed}, {"depth", &Entity::depth}};

Value Session::eval(const std::vector<std::string>& w, std::size_t& i, std::string& shown) {
    if (i >= w.size()) throw ScriptError{"expected an expression"};
    const std::string& word = w[i++];
    shown = word;
    if (word == "room") return world_->roomName();
    // The number of frames already run: 0 before the first one, 1 after it.
    if (word == "frame") return static_cast<double>(frames_);
    if (word == "drawn") {
        // How often the last frame drew exactly this text: a hint or a label
        // that must show, or must be gone, is checked without reading output.
        if (i >= w.size()) throw ScriptError{"expected a text after drawn"};
        const std::string& want = w[i++];
        shown += " " + quote(want);
        const DrawList& d = world_->drawList();
        int n = 0;
        for (const auto& item : d.items())
            if (item.kind == DrawList::Kind::Text && d.chars(d.textAt(item.index)) == want) ++n;
        return static_cast<double>(n);
    }
    if (word == "logged") {
        // How often the game asked this of the world since the last print
        // events, as print events would write it (`event samesizewin win`).
        if (i >= w.size()) throw ScriptError{"expected an event line after logged"};
        const std::string& want = w[i++];
        shown += " " + quote(want);
        // Only looks at the waiting lines and leaves them in place, so asking twice gives the same
        // answer. `print events` takes them out, and the count starts again from there.
        const auto& lines = log_.pending();
        return static_cast<double>(std::count(lines.begin(), lines.end(), want));
    }
    if (word == "count" || word == "exists") {
        if (i >= w.size()) throw ScriptError{"expected a kind after " + word};
        const std::string& kindName = w[i++];
        shown += " " + kindName;
        const KindId k = game_.kinds.find(kindName);
        if (k < 0) throw ScriptError{"unknown kind: " + kindName};
        const int c = world_->count(k);
        // Both words give a number, so a script compares `exists` with 1 or 0, just as it compares
        // a count.
        return word == "count" ? static_cast<double>(c) : (c > 0 ? 1.0 : 0.0);
    }
    const std::size_t dot = word.find('.');
    if (dot == std::string::npos) {
        const World::Variable v = world_->variable(word);
        if (!v.field) throw ScriptError{"unknown variable: " + word};
        return v.field->get(v.record);
    }
    Entity* e = entity(std::string_view(word).substr(0, dot));
    const std::string fieldName = word.substr(dot + 1);
    // The kind name ends at the # or at the dot, whichever comes first: `KIND#2.x` and `KIND.x`
    // both give KIND. entity() above has already thrown for an unknown kind, so k is a valid index
    // here.
    const KindId k = game_.kinds.find(word.substr(0, std::min(word.find('#'), dot)));
    const bool common = fieldName == "visible" ||
                        std::any_of(std::begin(kCommon), std::end(kCommon), [&](const Common& c) { return fieldName == c.name; });
    const KindDef::Variable own = game_.kinds[k].variable(fieldName);
    // The field name is checked before the entity is, so a misspelt field is an error even in a
    // room that holds no such entity.
    if (!common && !own.field) throw ScriptError{"unknown variable " + fieldName + " of " + game_.kinds[k].name()};
    // Absence is a value here and not an error, which lets a script read a field of something that
    // may be gone and lets until wait for it to turn up.
    if (!e) return EntityRef{};
    // The common fields win over a variable of the kind with the same name. set looks in the same
    // order, so a script reads back the field it wrote.
    if (common) {
        if (fieldName == "visible") return e->visible ? 1.0 : 0.0;
        for (const Common& c : kCommon)
            if (fieldName == c.name) return e->*c.member;
    }
    return own.field->get(e->rawVars(own.record));
}

Value Session::literal(const std::string& word, bool wasQuoted) const {
    // An unquoted 5 becomes the number 5, a quoted one stays the string. The two never compare
    // equal, so a variable that holds text made of digits must be compared with a quoted word.
    if (!wasQuoted)
        if (auto n = parseNumber(word); n && std::isfinite(*n)) return *n;
    return word;
}

std::string Session::format(const Value& v) {
    if (auto* d = std::get_if<double>(&v)) return formatNumber(*d);
    if (auto* s = std::get_if<std::string>(&v)) return quote(*s);
    Entity* e = world_->get(std::get<EntityRef>(v));
    if (!e) return "none";
    // The number is the entity's present place among its kind, the same one that KIND#N looks up,
    // so printed output can be used in a script line.
    return game_.kinds[e->kind].name() + "#" + std::to_string(world_->placeOf(*e));
}

// Not symmetric: `a` is the value from the game and may be an entity reference, while `b` comes
// from literal and is a number or a string. Swapped arguments would make a reference compare
// unequal to its own name.
bool Session::equal(const Value& a, const Value& b) const {
    const double* x = std::get_if<double>(&a);
    const double* y = std::get_if<double>(&b);
    // The extra 1e-12 lets a difference of about one millionth still pass when rounding puts it
    // slightly above the limit: 0.5 equals 0.500001 but not 0.500002.
    if (x && y) return std::fabs(*x - *y) < 0.000001 + 1e-12;
    const std::string* s = std::get_if<std::string>(&b);
    if (auto* ref = std::get_if<EntityRef>(&a); ref && s) {
        Entity* e = world_->get(*ref);
        const std::string name = e ? game_.kinds[e->kind].name() + "#" + std::to_string(world_->placeOf(*e)) : "none";
        // The first of a kind matches both `KIND#1` and plain `KIND`, the others only their
        // numbered name. A reference to nothing matches the word none.
        return name == *s || (e && world_->placeOf(*e) == 1 && *s == game_.kinds[e->kind].name());
    }
    const std::string* t = std::get_if<std::string>(&a);
    return t && s && *t == *s;
}

void Session::set(const std::string& name, const Value& v) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos) {
        const World::Variable var = world_->variable(name);
        if (!var.field) throw ScriptError{"unknown variable: " + name};
        if (!var.field->set(var.record, v)) throw ScriptError{"wrong kind of value for " + name};
        return;
    }
    Entity* e = entity(std::string_view(name).substr(0, dot));
    const std::string fieldName = name.substr(dot + 1);
    const KindId k = game_.kinds.find(name.substr(0, std::min(name.find('#'), dot)));
    // Writing needs a real entity, so unlike eval this throws when there is none, and it does so
    // before the field name is looked at.
    if (!e) throw ScriptError{"no entity " + name.substr(0, dot) + " in room " + world_->roomName()};
    const double* d = std::get_if<double>(&v);
    if (fieldName == "visible") {
        if (!d) throw ScriptError{"visible takes 0 or 1"};
        e->visible = *d != 0;
        return;
    }
    for (const Common& c : kCommon)
        if (fieldName == c.name) {
            if (!d) throw ScriptError{fieldName + " takes a number"};
            e->*c.member = *d;
            return;
        }
    const KindDef::Variable own = game_.kinds[k].variable(fieldName);
    if (!own.field) throw ScriptError{"unknown variable " + fieldName + " of " + game_.kinds[k].name()};
    if (!own.field->set(e->rawVars(own.record), v)) throw ScriptError{"wrong kind of value for " + name};
}

// ---- Commands ---------------------------------------------------------------

bool Session::setupCommand(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    auto need = [&](std::size_t n) {
        if (w.size() != n) throw ScriptError{c + " takes " + std::to_string(n - 1) + " word(s)"};
    };
    if (c == "seed") {
        need(2);
        const double n = number(w[1]);
        // The limit lies just below 2 to the 64th, about 1.8447e19, because converting a larger
        // double to a 64-bit integer is undefined. A double holds whole numbers exactly only up to
        // 9007199254740992; 9007199254740993 ends up as that same seed.
        if (n < 0 || n != std::floor(n) || n > 1.8e19) throw ScriptError{"bad seed: " + w[1]};
        seed_ = static_cast<std::uint64_t>(n);
    } else if (c == "edition") {
        need(2);
        if (w[1] == "free") edition_ = 1;
        else if (w[1] == "adfree") edition_ = 0;
        else throw ScriptError{"edition is free or adfree"};
    } else if (c == "ads") {
        need(2);
        if (w[1] == "ready") adsReady_ = true;
        else if (w[1] == "none") adsReady_ = false;
        else throw ScriptError{"ads is ready or none"};
    } else if (c == "fps") {
        // The frame rate the device reports it could render, for the
        // start-up probe; 1000 unless a script says otherwise.
        need(2);
        const double n = number(w[1]);
        if (n < 0) throw ScriptError{"bad frame rate: " + w[1]};
        fps_ = n;
    } else if (c == "savedir") {
        need(2);
        if (!limits_.files) throw ScriptError{"savedir is not allowed here"};
        // An empty name would be the working directory.
        if (w[1].empty()) throw ScriptError{"savedir needs a folder"};
        saveDir_ = std::filesystem::path(w[1]);
        // A folder that cannot be made plays on with the defaults, as the
        // game does with an unwritable one.
        std::error_code ec;
        std::filesystem::create_directories(*saveDir_, ec);
    } else if (c == "start") {
        need(2);
        start_ = w[1];
    } else if (c == "analytics") {
        // Sends the run's analytics to a collector on this machine, as the
        // game would to the build's collector; for the tests of the sender.
        need(2);
        if (!limits_.files) throw ScriptError{"analytics is not allowed here"};
        // Only to this machine, whatever the scheme: a script never reaches out.
        const bool tls = w[1].rfind("https://", 0) == 0;
        // The address check is run on a plain http form, so an https address has its
        // eight-character scheme replaced for the test. What is stored below is the address as the
        // script wrote it.
        const std::string asPlain = tls ? "http://" + w[1].substr(8) : w[1];
        if (asPlain.rfind("http://", 0) != 0 || !AnalyticsSender::collectorAllowed(asPlain))
            throw ScriptError{"analytics takes an http or https address on this machine"};
        collector_ = w[1];
    } else if (c == "set" || c == "ini") {
        // Both commands work on the world or its save folder, which do not exist yet, so the words
        // are kept and createGame runs them in the order they came.
        pendingSets_.push_back(w);
    } else {
        return false;
    }
    return true;
}

void Session::runFrames(long n) {
    for (long i = 0; i < n; ++i) {
        // Checked before each frame, so a long `frames` command runs up to the budget and then
        // fails. A negative limit means no budget, and 0 allows no frame at all.
        if (limits_.maxFrames >= 0 && frames_ >= limits_.maxFrames)
            throw ScriptError{"the budget of " + std::to_string(limits_.maxFrames) + " frames is spent"};
        world_->frame(frames().next());
        if (sender_) sender_->frame();
        // Raised before the observer is called and after the world has stepped, so the observer
        // sees a finished frame.
        ++frames_;
        if (observer_) observer_->frame(*world_);
    }
}

// Steps one frame at a time until the condition holds, and throws if it has not come true within
// the maximum, 10000 frames unless the line gives another.
void Session::runUntil(const std::vector<std::string>& w) {
    std::size_t i = 1;
    long max = 10000;
    std::function<bool()> done;
    std::string what;
    // The room form takes its name as it stands, without literal, so a name made of digits is
    // still compared as text.
    if (w.size() >= 3 && w[1] == "room") {
        const std::string target = w[2];
        if (w.size() > 4) throw ScriptError{"until room takes NAME [MAX]"};
        if (w.size() == 4) max = count(w[3]);
        done = [this, target] { return world_->roomName() == target; };
        what = "room " + target;
    } else {
        std::string shown;
        std::size_t probe = i;
        // This trial run also finds where the expression ends. For `until count KIND 0 500` probe
        // stops at index 3, so 0 is the wanted value and 500 the maximum.
        eval(w, probe, shown);  // checks the expression before running
        if (probe >= w.size()) throw ScriptError{"until takes EXPR VALUE [MAX]"};
        const Value want = literal(w[probe], quotedWords_[probe]);
        if (probe + 2 < w.size()) throw ScriptError{"until takes EXPR VALUE [MAX]"};
        if (probe + 1 < w.size()) max = count(w[probe + 1]);
        // The words are evaluated afresh on each check, because the entity or variable behind them
        // can change from frame to frame. w is captured by reference, which holds because the
        // function is used only within this call.
        done = [this, &w, want] {
            std::size_t j = 1;
            std::string s;
            return equal(eval(w, j, s), want);
        };
        what = shown + " " + w[probe];
    }
    // The condition is tested before the first frame, so one that already holds costs no frames
    // even with a maximum of 0. With a maximum of 2 it is tested three times, the last time after
    // the second frame.
    for (long n = 0; !done(); ++n) {
        if (n >= max) throw ScriptError{"until " + what + ": not reached in " + std::to_string(max) + " frames"};
        runFrames(1);
    }
}

void Session::command(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    auto need = [&](std::size_t n) {
        if (w.size() != n) throw ScriptError{c + " takes " + std::to_string(n - 1) + " word(s)"};
    };
    if (c == "frame") {
        need(1);
        runFrames(1);
    } else if (c == "frames") {
        need(2);
        runFrames(count(w[1]));
    } else if (c == "until") {
        runUntil(w);
    } else if (c == "down" || c == "move") {
        std::size_t i = 1;
        const Vec2 p = point(w, i);
        if (i != w.size()) throw ScriptError{c + " takes one point"};
        // The point is read first, so a bad one is an error even after the game has ended; only
        // the press itself is dropped then.
        if (world_->ended()) return;
        // This only queues the event. It reaches the world with a later frame, so a script has to
        // run one after it.
        give({c == "down" ? InputQueue::Type::Down : InputQueue::Type::Move, onScreen(p)});
    } else if (c == "up") {
        need(1);
        if (!world_->ended()) give({InputQueue::Type::Up, {}});
    } else if (c == "reseed") {
        // The generator starts over from N at once, mid-script: a room whose
        // draws a script must know (the final match, the secret level) is
        // then the same wherever the script finds it.
        need(2);
        const double n = number(w[1]);
        if (n < 0 || n != std::floor(n) || n > 1.8e19) throw ScriptError{"bad seed: " + w[1]};
        // Acts on the running generator and leaves seed_ alone, since that is read only when the
        // game is made.
        world_->random().seed(static_cast<std::uint64_t>(n));
    } else if (c == "key") {
        need(3);
        const long code = count(w[2]);
        if (code <= 0 || code >= key::kCount) throw ScriptError{"bad key code: " + w[2]};
        if (w[1] == "down") give({InputQueue::Type::KeyDown, {}, static_cast<int>(code)});
        else if (w[1] == "up") give({InputQueue::Type::KeyUp, {}, static_cast<int>(code)});
        else throw ScriptError{"key down CODE or key up CODE"};
    } else if (c == "tap") {
        std::size_t i = 1;
        const Vec2 p = point(w, i);
        if (i != w.size()) throw ScriptError{"tap takes one point"};
        give({InputQueue::Type::Down, onScreen(p)});
        // The frame between press and release makes the world see them in separate steps. A tap
        // takes two frames in all, and both count towards the budget.
        runFrames(1);
        give({InputQueue::Type::Up, {}});
        runFrames(1);
    } else if (c == "drag") {
        std::size_t i = 1;
        const Vec2 p = point(w, i);
        // Both ends are fixed in room coordinates before the press, so a drag to an entity heads
        // for where it stood at the start, even if it moves meanwhile.
        const Vec2 q = point(w, i);
        long steps = 20;
        if (i < w.size()) steps = count(w[i++]);
        if (i != w.size() || steps < 1) throw ScriptError{"drag takes P Q [STEPS]"};
        give({InputQueue::Type::Down, onScreen(p)});
        runFrames(1);
        for (long s = 1; s <= steps; ++s) {
            const double t = static_cast<double>(s) / static_cast<double>(steps);
            // The finger moves evenly and ends on q: from 0 to 100 in 4 steps it goes to 25, 50,
            // 75 and 100. onScreen is worked out anew at each step, so the path stays put in the
            // room if the view scrolls. One frame for the press and one for the release make 6
            // frames here, or 22 with the default 20 steps.
            give({InputQueue::Type::Move, onScreen({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t})});
            runFrames(1);
        }
        give({InputQueue::Type::Up, {}});
        runFrames(1);
    } else if (c == "set") {
        need(3);
        set(w[1], literal(w[2], quotedWords_[2]));
    } else if (c == "ini") {
        need(4);
        // Checked before the file is opened, so a name the format cannot hold leaves the save
        // untouched.
        if (!IniFile::storable(w[1], w[2])) throw ScriptError{"not a usable section or key name"};
        IniFile f = IniFile::update(saveFilePath(world_->saveDir));
        f.set(w[1], w[2], w[3]);
        // The result of close decides whether the change counts as written, so a failed write
        // stops the script here and not at some later expectation.
        if (!f.close()) throw ScriptError{"cannot write " + f.path().generic_string()};
    } else if (c == "print") {
        if (w.size() == 2 && w[1] == "texts") {
            const DrawList& d = world_->drawList();
            for (const auto& item : d.items()) {
                if (item.kind != DrawList::Kind::Text) continue;
                const TextCmd& t = d.textAt(item.index);
                out_ << "text " << formatNumber(t.x) << ' ' << formatNumber(t.y) << ' ' << quote(d.chars(t)) << '\n';
            }
        } else if (w.size() == 2 && w[1] == "events") {
            // take empties the log, so each event is printed once and `logged` counts from this
            // point on.
            for (const std::string& line : log_.take()) out_ << line << '\n';
        } else if (w.size() >= 2 && w[1] == "ini") {
            need(4);
            // The control character in front keeps this default apart from an ordinary stored
            // value, so a key that really holds the word missing is printed in quotes and an
            // absent one without.
            const std::string missing = "\x01missing";
            const std::string v = IniFile::open(saveFilePath(world_->saveDir)).get(w[2], w[3], missing);
            out_ << "ini " << w[2] << ' ' << w[3] << " = " << (v == missing ? "missing" : quote(v)) << '\n';
        } else {
            std::size_t i = 1;
            std::string shown;
            const Value v = eval(w, i, shown);
            if (i != w.size()) throw ScriptError{"print takes one expression"};
            out_ << shown << " = " << format(v) << '\n';
        }
    } else if (c == "expect" && w.size() >= 2 && w[1] == "ini" && !quotedWords_[1]) {
        // expect ini SECTION KEY VALUE: the stored string, or the word
        // missing for a key the file does not hold.
        need(5);
        if (w.size() != 5) throw ScriptError{"expect ini takes SECTION KEY VALUE"};
        const std::string absent = "\x01missing";
        const std::string v = IniFile::open(saveFilePath(world_->saveDir)).get(w[2], w[3], absent);
        // Only the bare word asks for absence; in quotes it is the text that the key should hold.
        const bool wantMissing = w[4] == "missing" && !quotedWords_[4];
        if (wantMissing ? v != absent : v != w[4]) {
            // The script goes on after a failed expectation, so one run can report several. The
            // flag turns the final status into kExpectFailed.
            failed_ = true;
            err_ << name_ << ':' << line_ << ": expected ini " << w[2] << ' ' << w[3] << " = "
                 << (wantMissing ? std::string("missing") : quote(w[4])) << ", got "
                 << (v == absent ? std::string("missing") : quote(v)) << '\n';
        }
    } else if (c == "expect") {
        std::size_t i = 1;
        std::string shown;
        const Value got = eval(w, i, shown);
        bool negate = false;
        // Only a bare != negates. In quotes it is the value to compare with.
        if (i < w.size() && w[i] == "!=" && !quotedWords_[i]) negate = true, ++i;
        if (i + 1 != w.size()) throw ScriptError{"expect takes EXPR [!=] VALUE"};
        const Value want = literal(w[i], quotedWords_[i]);
        // One test serves both forms: it is a failure when the values differ without != and when
        // they are equal with it.
        if (equal(got, want) == negate) {
            failed_ = true;
            err_ << name_ << ':' << line_ << ": expected " << shown << (negate ? " != " : " = ") << format(want)
                 << ", got " << format(got) << '\n';
        }
    } else if (c == "screenshot") {
        need(2);
        if (!limits_.files) throw ScriptError{"screenshot is not allowed here"};
        if (!screenshots_) throw ScriptError{"screenshot needs the simulator's renderer, which this runner has not"};
        if (auto problem = screenshots_->save(world_->drawList(), w[1]); !problem.empty()) throw ScriptError{problem};
    } else if (c == "seed" || c == "edition" || c == "ads" || c == "fps" || c == "savedir" || c == "start" ||
               c == "analytics") {
        throw ScriptError{c + " belongs to the setup, before the first frame"};
    } else {
        throw ScriptError{"unknown command: " + c};
    }
}

Status Session::run(std::string_view text) {
    std::size_t pos = 0;
    bool created = false;
    int startLine = 0;  // where the first room was named, for errors in making it
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++line_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::size_t first = line.find_first_not_of(" \t");
        // A # starts a comment only as the first character after any blanks; further along it
        // belongs to the words, as in KIND#2.
        if (first == std::string_view::npos || line[first] == '#') {
            if (end == text.size()) break;
            continue;
        }
        std::vector<std::string> words;
        // Which words were quoted: a quoted word is always a string.
        quotedWords_.clear();
        {
            std::size_t i = 0;
            while (i < line.size()) {
                while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
                if (i >= line.size()) break;
                // A word counts as quoted if it opens with a quote. `set NAME "a b"` gives false,
                // false, true: the loop below jumps to the closing quote, so the blank inside does
                // not split the word.
                quotedWords_.push_back(line[i] == '"');
                while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
                    if (line[i] == '"') {
                        const std::size_t close = line.find('"', i + 1);
                        i = close == std::string_view::npos ? line.size() : close + 1;
                    } else {
                        ++i;
                    }
                }
            }
        }
        try {
            // The flags come from the scan above and the words from splitWords. If their numbers
            // differ, an index into one would not fit the other, so the line is refused.
            if (!splitWords(line, words) || words.size() != quotedWords_.size())
                throw ScriptError{"unterminated or misplaced quote"};
            if (!created && setupCommand(words)) {
                if (words[0] == "start") startLine = line_;
                if (end == text.size()) break;
                continue;
            }
            if (!created) {
                // The first line that is no setup command makes the game and then runs as a
                // command itself. An error from making it is therefore reported at that line.
                createGame();
                created = true;
                if (host_.started) host_.started(*world_);
            }
            command(words);
            if (host_.shown) host_.shown(*world_);
        } catch (const ScriptError& e) {
            err_ << name_ << ':' << line_ << ": " << e.what << '\n';
            // Ends the script at once, and this status takes precedence over expectations that
            // failed earlier.
            return kScriptError;
        } catch (const std::filesystem::filesystem_error& e) {
            // A path from the script the file system will not take.
            err_ << name_ << ':' << line_ << ": " << e.what() << '\n';
            return kScriptError;
        }
        if (end == text.size()) break;
    }
    // A script of setup lines only is checked as much as any other: its
    // first room is made, so an unknown one is an error here too.
    if (!created) {
        try {
            createGame();
        } catch (const ScriptError& e) {
            err_ << name_ << ':' << (startLine ? startLine : line_) << ": " << e.what << '\n';
            return kScriptError;
        }
    }
    // Reached only when the script ran to its end; the returns on errors above pass it by.
    if (sender_) sender_->quit();
    return failed_ ? kExpectFailed : kPassed;
}

}  // namespace

Status runScript(const GameSetup& game, std::string_view text, const std::string& name, std::ostream& out,
                 std::ostream& err, const Limits& limits, Screenshots* screenshots, FrameObserver* observer,
                 const Host& host) {
    // The Session lives only for this call, so the world and the scratch folder are gone when the
    // status is returned. Whatever the caller wants to keep must come through the streams, the
    // observer, the host or a folder named by savedir.
    Session s(game, name, out, err, limits, screenshots, observer, host);
    return s.run(text);
}

}  // namespace tr::sim
