// trickrooms-bench: how fast the game runs, in one table.
//
//   Simulated frames ..... every room of the order, and the perfect run, as
//                          the simulator runs them (Google Benchmark)
//   Rendered frames ...... the busiest rooms in the game's window against the
//                          bare SDL program, CPU time per frame at 60 fps
//   Every room as played . each room played by its solution against the bare
//                          program redrawing a frame of that play
//   Analytics ............ a menu frame with the analytics sender, without a
//                          collector and with one that never answers
//   Launch and memory .... time to the first presented frame and peak
//                          resident memory, game against bare program
//
// The window measurements need a display (make bench starts a virtual one);
// without one they are left out; --quick leaves out every room as played too,
// as it runs a few minutes. --check only plays the perfect run once and
// says how far it got, for the tests: it fails unless every room was played.
//
//   trickrooms-bench [--assets DIR] [--solutions DIR] [--check] [--quick] [--long]
//
// --long tours every room for ten minutes instead of one, for the late frames
// of a long session.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/headless_game.h"
#include "platform/data_lines.h"
#include "platform/ini.h"
#include "platform/analytics_sender.h"
#include "run/game_state.h"
#include "run/save_file.h"
#include "tools/bench/frame_meter.h"
#include "tools/bench/perfect_run.h"
#include "tools/sim/script.h"
#include "tests/support/silent_collector.h"

namespace fs = std::filesystem;

namespace tr::bench {
namespace {

// ---- Simulated frames ---------------------------------------------------------

// Idle frames in one room; a room that moves on by itself is entered again,
// with the run's state as it was the first time (a secret level won once
// would otherwise end at once on every later visit).
void simulateRoom(benchmark::State& st, const GameSetup* game, std::string room, fs::path saveDir) {
    HeadlessGame g(*game, saveDir);
    World& w = g.world();
    const GameState fresh = state(w);
    w.enterRoom(room);
    const InputFrame idle;
    for (auto _ : st) {
        w.frame(idle);
        if (w.roomName() != room || w.ended()) {
            state(w) = fresh;
            w.enterRoom(room);
        }
    }
}

// Menu frames with the game's analytics sender driven as the window drives
// it, an event every few frames; `silent`: to a collector that takes the
// connection and never answers, so a request is always hanging.
void simulateAnalytics(benchmark::State& st, const GameSetup* game, fs::path saveDir, bool silent) {
    testing::SilentCollector collector;
    const fs::path own = saveDir / (silent ? "silent" : "none");
    fs::create_directories(own);
    auto sender = makeAnalytics(own, silent ? collector.url() : std::string(), true);
    sender->start("bench", false);
    HeadlessGame g(*game, own);
    World& w = g.world();
    w.enterRoom("rm_menu");
    const InputFrame idle;
    long n = 0;
    for (auto _ : st) {
        if (++n % 30 == 0) sender->event("bench", "tick");
        w.frame(idle);
        sender->frame();
        if (w.roomName() != "rm_menu") w.enterRoom("rm_menu");
    }
    if (silent && !collector.ok()) st.SkipWithError("no loopback socket");
}

long runFrames(const GameSetup& game, const std::string& script, std::string* errors = nullptr) {
    std::ostringstream out, err;
    const sim::Status s = sim::runScript(game, script, "perfect-run", out, err);
    if (errors) *errors = err.str();
    if (s != sim::kPassed) return -1;
    const std::string text = out.str();
    const std::size_t at = text.rfind("frame = ");
    return at == std::string::npos ? -1 : std::atol(text.c_str() + at + 8);
}

// How many frames a room's solution plays in the simulator, or -1 when it has
// none or it does not pass; it saves into `saveDir`.
long solutionFrames(const GameSetup& game, const fs::path& script, const fs::path& saveDir) {
    const auto text = readWholeFile(script);
    return text ? runFrames(game, "savedir " + saveDir.string() + "\n" + *text + "print frame\n") : -1;
}

// The frames a window plays a solution for, warm-up included: a solution past
// the warm-up is played whole, and a measured second at least; a shorter one,
// whose room mostly shows its success screen in the window, for `normal`.
long playedFrames(long scriptFrames, long normal) { return scriptFrames > 60 ? std::max(scriptFrames, 120L) : normal; }

void simulatePerfectRun(benchmark::State& st, const GameSetup* game, std::string script, long frames) {
    for (auto _ : st) benchmark::DoNotOptimize(runFrames(*game, script));
    st.counters["frames"] = static_cast<double>(frames);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// ---- Saves ------------------------------------------------------------------------

// The frame that unlocks an achievement writes the save file in it (a
// temporary file, flushed, renamed over the old one, the folder flushed):
// its time on the real disk, with another writer keeping the disk busy. Each
// save is a frame's extra work; the figures are milliseconds.
struct SaveTimes {
    double median = 0, worst = 0;
    int saves = 0;
};

SaveTimes saveUnderLoad(const fs::path& dir, int saves) {
    fs::create_directories(dir);
    std::atomic<bool> stop{false};
    std::thread load([&] {
        const std::string chunk(std::size_t{4} << 20, 'x');
        const std::string file = (dir / "load.bin").string();
        while (!stop) {
            const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0) return;
            for (int i = 0; i < 8 && !stop; ++i)
                if (::write(fd, chunk.data(), chunk.size()) < 0 || ::fsync(fd) != 0) break;
            ::close(fd);
        }
    });
    std::vector<double> ms;
    for (int i = 0; i < saves; ++i) {
        const std::int64_t t0 = monotonicNs();
        if (!unlockAchievement(dir, 1 + i % kAchievementCount)) break;
        ms.push_back(static_cast<double>(monotonicNs() - t0) / 1e6);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    flushIniWrites();
    stop = true;
    load.join();
    std::error_code ec;
    fs::remove_all(dir, ec);
    SaveTimes t;
    t.saves = static_cast<int>(ms.size());
    if (!ms.empty()) t.median = median(ms), t.worst = *std::max_element(ms.begin(), ms.end());
    return t;
}

// Keeps each benchmark's frames per second instead of printing them.
class Collector : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.error_occurred || r.real_accumulated_time <= 0) continue;
            double frames = static_cast<double>(r.iterations);
            if (auto it = r.counters.find("frames"); it != r.counters.end()) frames *= it->second.value;
            fps[r.run_name.function_name] = frames / r.real_accumulated_time;
        }
    }
    std::map<std::string, double> fps;
};

// The rooms that draw the most: sprites, texts and boxes in a steady frame.
std::vector<std::string> busiestRooms(const GameSetup& game, const fs::path& saveDir, std::size_t n) {
    std::vector<std::pair<std::size_t, std::string>> load;
    for (const std::string& room : game.playedRooms()) {
        HeadlessGame g(game, saveDir);
        g.world().enterRoom(room);
        std::size_t most = 0;
        for (int f = 0; f < 120 && g.world().roomName() == room; ++f) {
            g.world().frame({});
            most = std::max(most, g.world().drawList().items().size());
        }
        load.emplace_back(most, room);
    }
    std::stable_sort(load.begin(), load.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::string> out;
    for (std::size_t i = 0; i < std::min(n, load.size()); ++i) out.push_back(load[i].second);
    return out;
}

// The rooms that have a solution script, by name; a script named after no room
// of the game's is left out.
std::vector<std::string> solvedRooms(const GameSetup& game, const fs::path& solutions) {
    std::vector<std::string> rooms;
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(solutions, ec)) {
        const std::string room = e.path().stem().string();
        if (e.path().extension() == ".sim" && fs::is_regular_file(game.assets.roomsDir() / (room + ".room"), ec))
            rooms.push_back(room);
    }
    std::sort(rooms.begin(), rooms.end());
    return rooms;
}

// ---- Window programs ------------------------------------------------------------

struct ChildRun {
    bool ok = false;
    std::map<std::string, double> values;  // as the program reported them
    double launchMs = 0;                   // from fork to the first presented frame
    double peakMiB = 0;
};

// The program's standard error (audio drivers complaining that there is no
// sound card) is kept out of the table and shown only when it fails.
ChildRun runChild(const std::vector<std::string>& argv, const fs::path& scratch) {
    ChildRun result;
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return result;
    const fs::path errors = scratch / "child-stderr.txt";
    const std::int64_t spawned = monotonicNs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        if (FILE* e = std::fopen(errors.c_str(), "w")) dup2(fileno(e), STDERR_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string text;
    char buf[4096];
    std::int64_t arrived = 0;  // when the first-frame line came, for a program that flushes it
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
        if (!arrived && text.find("first_present") != std::string::npos) arrived = monotonicNs();
    }
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return result;
    std::istringstream lines(text);
    std::string key;
    double value = 0;
    while (lines >> key >> value) result.values[key] = value;
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
                (result.values.count("first_present_ns") || result.values.count("scene_written"));
    if (!result.ok) {
        std::cerr << "trickrooms-bench: " << argv[0] << " failed (status " << status << ")\n";
        if (auto said = readWholeFile(errors)) std::cerr << *said;
    }
    // LÖVE's clock starts with it: its first frame is timed by the line's arrival.
    const double first =
        result.values.count("first_present_flushed") ? static_cast<double>(arrived) : result.values["first_present_ns"];
    if (result.ok) result.launchMs = (first - static_cast<double>(spawned)) / 1e6;
    result.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // reported in KiB
    return result;
}


// ---- The table --------------------------------------------------------------------

struct Row {
    std::string what, game, bare, figure, goal;
    bool met = true;
};

std::string fmt(const char* format, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, v);
    return buf;
}

// "0.08x (0.07-0.09)": the median ratio of the rounds and their range.
std::string spread(const std::vector<double>& v) {
    if (v.empty()) return "failed";
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return fmt("%.2fx", median(v)) + fmt(" (%.2f", *lo) + fmt("-%.2f)", *hi);
}

void printTable(const std::vector<Row>& rows) {
    const std::vector<std::string> head = {"measure", "game", "bare SDL", "figure", "goal", "met"};
    std::vector<std::size_t> width(head.size());
    auto cells = [](const Row& r) {
        return std::vector<std::string>{r.what, r.game, r.bare, r.figure, r.goal, r.met ? "yes" : "NO"};
    };
    for (std::size_t c = 0; c < head.size(); ++c) width[c] = head[c].size();
    for (const Row& r : rows) {
        const auto cs = cells(r);
        for (std::size_t c = 0; c < cs.size(); ++c) width[c] = std::max(width[c], cs[c].size());
    }
    auto line = [&](const std::vector<std::string>& cs) {
        std::string s;
        for (std::size_t c = 0; c < cs.size(); ++c) {
            std::string cell = cs[c];
            cell.resize(width[c], ' ');
            s += (c ? "  " : "") + cell;
        }
        while (!s.empty() && s.back() == ' ') s.pop_back();
        std::cout << s << '\n';
    };
    line(head);
    std::string rule;
    for (std::size_t c = 0; c < head.size(); ++c) rule += (c ? "  " : "") + std::string(width[c], '-');
    std::cout << rule << '\n';
    for (const Row& r : rows) line(cells(r));
}

struct Options {
    fs::path assets, solutions, programDir;
    bool check = false, quick = false, longTour = false;
};

int run(const Options& o) {
    GameSetup game;
    if (auto e = game.load(o.assets)) {
        std::cerr << "trickrooms-bench: " << e->message << '\n';
        return 2;
    }
    const PerfectRun perfect = composePerfectRun(game, o.solutions);
    // The save folder in memory where there is one: a room that saves as it
    // ends is played again and again here, and the disk's flushes would be
    // measured instead of the game.
    std::error_code shm;
    const fs::path scratchRoot = fs::is_directory("/dev/shm", shm) ? fs::path("/dev/shm") : fs::temp_directory_path();
    const fs::path saveDir = scratchRoot / ("trickrooms-bench-" + std::to_string(getpid()));
    fs::create_directories(saveDir);
    // The perfect run saves as every room ends: into memory too.
    const std::string perfectScript = "savedir " + (saveDir / "perfect").string() + "\n" + perfect.script;
    std::string errors;
    const long runLength = runFrames(game, perfectScript + "print frame\n", &errors);
    std::ostringstream summary;
    summary << perfect.solved.size() << " rooms solved";
    if (!perfect.forced.empty()) {
        summary << ", " << perfect.forced.size() << " passed without a solution (";
        for (std::size_t i = 0; i < perfect.forced.size(); ++i) summary << (i ? " " : "") << perfect.forced[i];
        summary << ")";
    }
    if (!perfect.stoppedAt.empty()) summary << ", stopped at " << perfect.stoppedAt;
    if (o.check) {
        std::cout << "perfect run: " << summary.str() << ", " << runLength << " frames\n" << errors;
        fs::remove_all(saveDir);
        return runLength > 0 && perfect.stoppedAt.empty() && perfect.forced.empty() ? 0 : 1;
    }
    if (runLength <= 0) {
        std::cerr << "trickrooms-bench: the perfect run does not play through:\n" << errors;
        fs::remove_all(saveDir);
        return 1;
    }
    for (const std::string& room : game.playedRooms())
        benchmark::RegisterBenchmark(("sim/" + room).c_str(), simulateRoom, &game, room, saveDir)->UseRealTime();
    benchmark::RegisterBenchmark("sim/perfect run", simulatePerfectRun, &game, perfectScript, runLength)
        ->UseRealTime();
    for (bool silent : {false, true})
        benchmark::RegisterBenchmark(silent ? "analytics/silent collector" : "analytics/none", simulateAnalytics, &game,
                                     saveDir, silent)
            ->UseRealTime();
    std::string minTime = o.quick ? "--benchmark_min_time=0.05" : "--benchmark_min_time=0.5";
    std::string self = "trickrooms-bench";
    char* args[] = {self.data(), minTime.data(), nullptr};
    int argc = 2;
    benchmark::Initialize(&argc, args);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::vector<Row> rows;
    for (const std::string& room : game.playedRooms()) {
        const double fps = collector.fps["sim/" + room];
        rows.push_back({"simulated fps, " + room, fmt("%.0f", fps), "", "", "> 100000", fps > 100000});
    }
    const double runFps = collector.fps["sim/perfect run"];
    rows.push_back({"simulated fps, perfect run (" + std::to_string(runLength) + " frames: " + summary.str() + ")",
                    fmt("%.0f", runFps), "", "", "> 100000", runFps > 100000});

    // A collector that never answers costs the frame next to nothing.
    const double plainUs = 1e6 / collector.fps["analytics/none"], silentUs = 1e6 / collector.fps["analytics/silent collector"];
    rows.push_back({"menu frame us, analytics to a collector that never answers", fmt("%.2f", silentUs),
                    "", fmt("%+.2f us", silentUs - plainUs) + " against " + fmt("%.2f", plainUs) + " without",
                    "< +50 us", silentUs - plainUs < 50});

    // On the disk the game saves to (the user's data folder lies beside the
    // home folder, not in memory), under another writer's load.
    {
        const char* home = std::getenv("HOME");
        const fs::path diskDir = (home && *home ? fs::path(home) / ".cache" : fs::temp_directory_path()) /
                                 ("trickrooms-bench-save-" + std::to_string(getpid()));
        const int saves = o.quick ? 10 : 40;
        const SaveTimes inside = saveUnderLoad(diskDir, saves);
        writeIniBehind(true);
        const SaveTimes behind = saveUnderLoad(diskDir, saves);
        writeIniBehind(false);
        rows.push_back({"a save written inside the frame, busy disk, ms (median, worst of " + std::to_string(inside.saves) + ")",
                        fmt("%.2f", inside.median) + ", " + fmt("%.2f", inside.worst), "", "", "(for reference)", true});
        rows.push_back({"the frame's part of a save written behind it, busy disk, ms (median, worst)",
                        fmt("%.3f", behind.median) + ", " + fmt("%.3f", behind.worst), "", "", "worst < 1.0",
                        behind.saves > 0 && behind.worst < 1.0});
    }

    const char* display = std::getenv("DISPLAY");
    const fs::path framesExe = o.programDir / "trickrooms-frames", bareExe = o.programDir / "bare_sdl";
    const auto median = [](std::vector<double> v) { return tr::bench::median(std::move(v)); };
    if (!display || !*display || !fs::exists(framesExe) || !fs::exists(bareExe)) {
        rows.push_back({"window measurements", "", "", "", "need a display", false});
        printTable(rows);
        fs::remove_all(saveDir);
        return 0;
    }
    // Five rounds at least: the yardstick itself swings by a third between
    // rounds, and one ratio a round shows how far a figure can be trusted.
    const std::string frames = o.quick ? "120" : "480";
    const int rounds = o.quick ? 1 : 5;
    const std::string assets = o.assets.string();
    const fs::path loveDir = fs::path(TR_LOVE_DIR);
    const bool haveLove = fs::exists("/usr/bin/love");
    auto game60 = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> a = {framesExe.string(), "--assets", assets};
        a.insert(a.end(), extra.begin(), extra.end());
        return runChild(a, saveDir);
    };
    auto bare60 = [&](const fs::path& scene, const std::string& n) {
        return runChild({bareExe.string(), "--scene", scene.string(), "--frames", n, "--warmup", "60"}, saveDir);
    };
    auto love60 = [&](const fs::path& scene, const std::string& n) {
        return runChild({"/usr/bin/love", loveDir.string(), scene.string(), n, "60"}, saveDir);
    };
    auto cpuOf = [](const ChildRun& r) { return r.ok ? r.values.at("cpu_ns_per_frame") / 1e6 : 0.0; };

    // The busiest rooms and the driven one, each played by its own solution
    // (its real input), against one frame of it in play (past any flash it
    // opens with) redrawn whole by the bare SDL program and by LÖVE. Every
    // program runs in turn, round after round; a ratio is taken within each
    // round, and the table gives their median and their range.
    struct Rendered {
        std::string room;
        fs::path scene, launchScene, script;
        long scriptFrames = 0;
        std::vector<double> soft, played, accel, bare, love;
        std::vector<double> softRatio, playedRatio, loveRatio;
        long lateFrames = 0;
    };
    std::vector<std::string> chosen = busiestRooms(game, saveDir, 3);
    if (std::find(chosen.begin(), chosen.end(), "DriveThemHome") == chosen.end()) chosen.push_back("DriveThemHome");
    std::vector<Rendered> rendered;
    for (const std::string& room : chosen) {
        Rendered r{room, saveDir / ("scene-" + room), saveDir / ("launch-" + room), o.solutions / (room + ".sim"), 0,
                   {}, {}, {}, {}, {}, {}, {}, {}, 0};
        std::vector<std::string> playing = {"--room", room};
        r.scriptFrames = solutionFrames(game, r.script, saveDir);
        if (r.scriptFrames > 0) playing.insert(playing.end(), {"--script", r.script.string()});
        // A frame well into the play: the secret level comes out of a white
        // flash over its first hundred frames.
        const long sceneAt = r.scriptFrames > 0 ? std::clamp(r.scriptFrames / 2, 1L, 150L) : 150;
        std::vector<std::string> capture = playing;
        capture.insert(capture.end(), {"--warmup", std::to_string(sceneAt), "--scene", r.scene.string()});
        // The launch rows' yardstick draws the frame the game's launch shows:
        // the room's very first, which may differ from one in play.
        if (game60(capture).ok && game60({"--room", room, "--warmup", "1", "--scene", r.launchScene.string()}).ok)
            rendered.push_back(r);
    }
    for (int round = 0; round < rounds; ++round)
        for (Rendered& r : rendered) {
            std::vector<std::string> played = {"--room", r.room, "--warmup", "60"};
            // As played: the whole solution, however long it runs.
            const std::string playLength =
                o.quick ? frames : std::to_string(playedFrames(r.scriptFrames, std::stol(frames)));
            if (r.scriptFrames > 0) played.insert(played.end(), {"--script", r.script.string()});
            std::vector<std::string> redraw = played;
            redraw.insert(redraw.end(), {"--frames", frames, "--redraw"});
            std::vector<std::string> accel = redraw;
            accel.insert(accel.end(), {"--path", "accelerated"});
            played.insert(played.end(), {"--frames", playLength});
            const ChildRun bare = bare60(r.scene, frames);
            const double b = cpuOf(bare);
            if (bare.ok) r.bare.push_back(b);
            if (ChildRun c = game60(redraw); c.ok) {
                r.soft.push_back(cpuOf(c));
                if (b > 0) r.softRatio.push_back(cpuOf(c) / b);
            }
            if (ChildRun c = game60(played); c.ok) {
                r.played.push_back(cpuOf(c));
                if (b > 0) r.playedRatio.push_back(cpuOf(c) / b);
                r.lateFrames += static_cast<long>(c.values["late_frames"]);
            }
            if (ChildRun c = game60(accel); c.ok) r.accel.push_back(cpuOf(c));
            if (haveLove)
                if (ChildRun c = love60(r.scene, frames); c.ok) {
                    r.love.push_back(cpuOf(c));
                    if (b > 0) r.loveRatio.push_back(cpuOf(c) / b);
                }
        }
    for (Rendered& r : rendered) {
        const double bare = median(r.bare), love = median(r.love);
        auto row = [&](const std::string& what, const std::vector<double>& v, const std::vector<double>& ratios,
                       double goal) {
            const double cpu = median(v);
            std::string g = fmt("<= %.2fx", goal) + (love > 0 ? fmt(", LOVE %.3f", love) : ", LOVE absent");
            const bool met = !ratios.empty() && median(ratios) <= goal && (love <= 0 || cpu < love);
            rows.push_back({what, v.empty() ? "failed" : fmt("%.3f", cpu), bare > 0 ? fmt("%.3f", bare) : "failed",
                            spread(ratios), g, met});
        };
        row("CPU ms/frame, " + r.room + ", every frame drawn, chosen path", r.soft, r.softRatio, 0.25);
        row("CPU ms/frame, " + r.room + (r.scriptFrames > 0 ? ", as played by its solution" : ", as played (no input)") +
                (r.scriptFrames > 0 ? " (" + std::to_string(r.scriptFrames) + " frames)" : ""),
            r.played, r.playedRatio, 0.10);
        // What a real GPU's path costs on this machine's software GL, for reference.
        rows.push_back({"CPU ms/frame, " + r.room + ", every frame drawn, accelerated path",
                        r.accel.empty() ? "failed" : fmt("%.3f", median(r.accel)), bare > 0 ? fmt("%.3f", bare) : "failed",
                        fmt("%.2fx", bare > 0 ? median(r.accel) / bare : 0), "(for reference)", true});
        if (!r.love.empty())
            rows.push_back({"CPU ms/frame, " + r.room + ", LOVE 11 paced at 60 fps, the same frame", fmt("%.3f", love),
                            fmt("%.3f", bare), spread(r.loveRatio), "(for reference)", true});
        rows.push_back({"late frames (> 25 ms apart), " + r.room + " as played, all rounds",
                        fmt("%.0f", static_cast<double>(r.lateFrames)), "", "", "0", r.lateFrames == 0});
    }

    // Every room a solution plays, each played by it as the rows above play
    // theirs, against the bare program redrawing a frame from the middle of
    // that play's measured window: a short solution's window mostly shows its
    // room's success screen, and so does the yardstick's frame. One round for
    // every room; then, since a round swings by a third, two more for the rooms
    // near the goal or over it, nearest first, as many as a minute of play
    // holds, so that the sweep keeps to six minutes or so. The yardstick's
    // frame is the same all through: half a second of it measures it well.
    if (o.quick) {
        rows.push_back(
            {"every room as played by its solution", "left out by --quick", "", "", "every room <= 0.10x", false});
    } else {
        struct Swept {
            std::string room;
            fs::path scene;
            long solution = 0, played = 0;  // frames: the simulator's, the window's (warm-up included)
            std::vector<double> game, bare, ratio;
        };
        constexpr double kGoal = 0.10;
        constexpr long kYardstickFrames = 90, kRecheckFrames = 60 * 60;
        const std::int64_t sweepStart = monotonicNs();
        std::vector<Swept> swept;
        for (const std::string& room : solvedRooms(game, o.solutions)) {
            const long n = solutionFrames(game, o.solutions / (room + ".sim"), saveDir);
            swept.push_back({room, saveDir / ("swept-" + room), n, playedFrames(n, 120), {}, {}, {}});
        }
        // The first round's play also writes the frame the yardstick redraws.
        const auto measure = [&](Swept& s, bool first) {
            std::vector<std::string> a = {"--room", s.room, "--script", (o.solutions / (s.room + ".sim")).string(),
                                          "--warmup", "60", "--frames", std::to_string(s.played)};
            const long middle = 60 + (s.played - 60) / 2;
            if (first) a.insert(a.end(), {"--scene", s.scene.string(), "--scene-at", std::to_string(middle)});
            const ChildRun g = game60(a);
            const ChildRun b = g.ok ? bare60(s.scene, std::to_string(kYardstickFrames)) : ChildRun{};
            if (!b.ok) return;
            s.game.push_back(cpuOf(g));
            s.bare.push_back(cpuOf(b));
            s.ratio.push_back(cpuOf(g) / cpuOf(b));
            std::cout << "as played, " << s.room << ", round " << s.ratio.size() << ": game " << fmt("%.3f", cpuOf(g))
                      << " ms, bare " << fmt("%.3f", cpuOf(b)) << " ms, " << fmt("%.2fx", s.ratio.back()) << std::endl;
        };
        for (Swept& s : swept) measure(s, true);
        std::vector<Swept*> near;
        for (Swept& s : swept)
            if (!s.ratio.empty() && s.ratio.front() >= kGoal / 1.5) near.push_back(&s);
        const auto distance = [&](const Swept* s) { return std::fabs(std::log(s->ratio.front() / kGoal)); };
        std::stable_sort(near.begin(), near.end(),
                         [&](const Swept* a, const Swept* b) { return distance(a) < distance(b); });
        std::vector<Swept*> again;
        long budget = kRecheckFrames;
        for (Swept* s : near)
            if (const long cost = 2 * (s->played + kYardstickFrames); cost <= budget) budget -= cost, again.push_back(s);
        for (int round = 0; round < 2; ++round)
            for (Swept* s : again) measure(*s, false);

        // A room whose play failed counts as missed and leads the worst.
        std::vector<const Swept*> worst;
        for (const Swept& s : swept) worst.push_back(&s);
        const auto ratioOf = [](const Swept* s) {
            return s->ratio.empty() ? HUGE_VAL : tr::bench::median(s->ratio);
        };
        std::stable_sort(worst.begin(), worst.end(),
                         [&](const Swept* a, const Swept* b) { return ratioOf(a) > ratioOf(b); });
        const auto under =
            std::count_if(worst.begin(), worst.end(), [&](const Swept* s) { return ratioOf(s) <= kGoal; });
        const double minutes = static_cast<double>(monotonicNs() - sweepStart) / 60e9;
        rows.push_back({"rooms at or under 0.10x as played by their solutions (" + std::to_string(again.size()) +
                            " near or over measured thrice, median; " + fmt("%.1f min", minutes) + ")",
                        std::to_string(under) + " of " + std::to_string(swept.size()), "",
                        worst.empty() ? "" : "worst " + spread(worst.front()->ratio) + ", " + worst.front()->room,
                        "every room <= 0.10x", !swept.empty() && under == static_cast<long>(swept.size())});
        for (std::size_t i = 0; i < std::min<std::size_t>(5, worst.size()); ++i) {
            const Swept& s = *worst[i];
            const std::string length = s.solution > 0 ? std::to_string(s.solution) + " frames, " : "";
            rows.push_back({"CPU ms/frame, " + s.room + " as played by its solution (" + length + "of the worst, " +
                                std::to_string(s.ratio.size()) + (s.ratio.size() == 1 ? " round)" : " rounds)"),
                            s.game.empty() ? "failed" : fmt("%.3f", median(s.game)),
                            s.bare.empty() ? "failed" : fmt("%.3f", median(s.bare)), spread(s.ratio), "<= 0.10x",
                            ratioOf(&s) <= kGoal});
        }
    }

    // A screen that shows nothing new costs the loop its sleep and its check.
    std::vector<double> idle;
    for (int i = 0; i < rounds; ++i)
        if (ChildRun c = game60({"--room", "Tap", "--frames", frames, "--warmup", "60"}); c.ok) idle.push_back(cpuOf(c));
    rows.push_back({"CPU ms/frame, a still screen (Tap, untouched)", idle.empty() ? "failed" : fmt("%.3f", median(idle)),
                    "", "", "<= 0.100 ms", !idle.empty() && median(idle) <= 0.1});

    // Launch into each of those rooms, game and bare program alike: from the
    // start of the process to the room's first frame on screen. Once on all
    // of this machine's cores, once on two (as a small machine has).
    for (const bool twoCores : {false, true}) {
        if (twoCores && !fs::exists("/usr/bin/taskset")) continue;
        const std::vector<std::string> pin = {"/usr/bin/taskset", "-c", "0,1"};
        for (const Rendered& r : rendered) {
            std::vector<double> gameLaunch, bareLaunch, loveLaunch, ratios;
            for (int i = 0; i < rounds; ++i) {
                std::vector<std::string> g = {framesExe.string(), "--assets", assets, "--room", r.room, "--frames", "1"};
                std::vector<std::string> b = {bareExe.string(), "--scene", r.launchScene.string(), "--frames", "1",
                                              "--warmup", "60"};
                if (twoCores) g.insert(g.begin(), pin.begin(), pin.end()), b.insert(b.begin(), pin.begin(), pin.end());
                const ChildRun gr = runChild(g, saveDir), br = runChild(b, saveDir);
                if (gr.ok) gameLaunch.push_back(gr.launchMs);
                if (br.ok) bareLaunch.push_back(br.launchMs);
                if (gr.ok && br.ok) ratios.push_back(gr.launchMs / br.launchMs);
                if (haveLove && !twoCores)
                    if (ChildRun l = love60(r.launchScene, "2"); l.ok) loveLaunch.push_back(l.launchMs);
            }
            const double gl = median(gameLaunch), bl = median(bareLaunch), ll = median(loveLaunch);
            rows.push_back({"launch to first frame, ms, into " + r.room + (twoCores ? ", on 2 cores" : ""),
                            fmt("%.1f", gl), fmt("%.1f", bl), spread(ratios),
                            ll > 0 ? fmt("<= 1.00x, LOVE %.1f", ll) : "<= 1.00x",
                            !ratios.empty() && median(ratios) <= 1.0 && (ll <= 0 || gl < ll)});
        }
    }

    const fs::path scene = rendered.empty() ? fs::path() : rendered.front().scene;
    // Every room in turn, each frame of the tour measured, room changes
    // included: a minute, or with --long ten (735 frames a room).
    const long tourFrames = o.longTour ? 735 : 60;
    const ChildRun tour =
        game60({"--all-rooms", "--frames", std::to_string(tourFrames), "--warmup", "0", "--every-room-measured"});
    const ChildRun bareMem = scene.empty() ? ChildRun{} : bare60(scene, frames);
    const ChildRun loveMem = haveLove && !scene.empty() ? love60(scene, frames) : ChildRun{};
    rows.push_back({"peak resident MiB, every room in turn", tour.ok ? fmt("%.1f", tour.peakMiB) : "failed",
                    fmt("%.1f", bareMem.peakMiB), fmt("%+.1f MiB", tour.peakMiB - bareMem.peakMiB),
                    loveMem.ok ? fmt("<= +16 MiB, LOVE %.1f", loveMem.peakMiB) : "<= +16 MiB",
                    tour.ok && bareMem.ok && tour.peakMiB - bareMem.peakMiB <= 16 &&
                        (!loveMem.ok || tour.peakMiB < loveMem.peakMiB)});
    const double entry = tour.ok && tour.values.count("worst_entry_ns") ? tour.values.at("worst_entry_ns") / 1e6 : -1;
    rows.push_back({"worst room entry, ms (every room in turn)", entry >= 0 ? fmt("%.2f", entry) : "failed", "", "",
                    "< 16.7", entry >= 0 && entry < 16.7});
    if (tour.ok) {
        const auto value = [&](const char* key) { return tour.values.count(key) ? tour.values.at(key) : 0.0; };
        const double shown = value("measured_frames"), late = value("late_frames");
        rows.push_back({"late frames (> 25 ms apart), every room in turn, " + fmt("%.1f min", shown / 3600) +
                            (o.longTour ? "" : " (--long: 10)"),
                        fmt("%.0f", late) + ", worst " + fmt("%.1f ms", value("worst_interval_ns") / 1e6), "", "",
                        "0", late == 0});
    } else {
        rows.push_back({"late frames (> 25 ms apart), every room in turn", "failed", "", "", "0", false});
    }
    printTable(rows);
    fs::remove_all(saveDir);
    return 0;
}

}  // namespace
}  // namespace tr::bench

int main(int argc, char** argv) {
    tr::bench::Options o;
    std::error_code ec;
    o.programDir = fs::canonical("/proc/self/exe", ec).parent_path();
    o.solutions = TR_SOLUTIONS;
    for (int i = 1; i < argc; ++i) {
        const bool more = i + 1 < argc;
        if (std::strcmp(argv[i], "--assets") == 0 && more)
            o.assets = argv[++i];
        else if (std::strcmp(argv[i], "--solutions") == 0 && more)
            o.solutions = argv[++i];
        else if (std::strcmp(argv[i], "--check") == 0)
            o.check = true;
        else if (std::strcmp(argv[i], "--quick") == 0)
            o.quick = true;
        else if (std::strcmp(argv[i], "--long") == 0)
            o.longTour = true;
        else {
            std::cerr << "usage: trickrooms-bench [--assets DIR] [--solutions DIR] [--check] [--quick] [--long]\n";
            return 2;
        }
    }
    if (o.assets.empty()) {
        auto found = tr::findAssets(o.programDir);
        if (!found) {
            std::cerr << "trickrooms-bench: the game's assets are missing: give --assets DIR\n";
            return 2;
        }
        o.assets = *found;
    }
    return tr::bench::run(o);
}
