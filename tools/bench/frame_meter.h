// What the window programs of the benchmarks report about themselves, one
// "name value" line each on standard output, so that the game and the bare
// SDL program are measured by the same code: when the first frame was
// presented (CLOCK_MONOTONIC, which the parent shares), and the CPU and wall
// time per frame over the frames after a warm-up.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace tr::bench {

inline std::int64_t monotonicNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t{t.tv_sec} * 1000000000 + t.tv_nsec;
}

// User and system time of every thread of the process: a GL driver that
// renders on worker threads is counted in full.
inline std::int64_t cpuNs() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto ns = [](const timeval& v) {
        return std::int64_t{v.tv_sec} * 1000000000 + std::int64_t{v.tv_usec} * 1000;
    };
    return ns(u.ru_utime) + ns(u.ru_stime);
}

class FrameMeter {
public:
    FrameMeter(long frames, long warmup) : frames_(frames), warmup_(warmup < frames ? warmup : 0) {}

    // Call after each frame shown; false once the last frame has been shown.
    bool frameShown() {
        ++count_;
        const std::int64_t now = monotonicNs();
        if (count_ == 1) std::printf("first_present_ns %lld\n", static_cast<long long>(now));
        if (count_ == warmup_) cpu0_ = cpuNs(), wall0_ = now;
        // A frame shown more than half a step after it was due is late: at 60
        // frames a second the one before it stayed on screen twice.
        if (count_ > warmup_ && last_ > 0) {
            if (now - last_ > worst_) worst_ = now - last_, worstAt_ = count_;
            if (now - last_ > kLateNs) ++late_;
        }
        last_ = now;
        if (count_ < frames_) return true;
        if (warmup_ == 0) cpu0_ = 0, wall0_ = start_;
        const long measured = frames_ - warmup_;
        std::printf("measured_frames %ld\n", measured);
        std::printf("cpu_ns_per_frame %lld\n", static_cast<long long>((cpuNs() - cpu0_) / measured));
        std::printf("wall_ns_per_frame %lld\n", static_cast<long long>((monotonicNs() - wall0_) / measured));
        std::printf("late_frames %ld\n", late_);
        std::printf("worst_interval_ns %lld\n", static_cast<long long>(worst_));
        // Which frame came that late, counted from the first shown: where to look.
        std::printf("worst_interval_frame %ld\n", worstAt_);
        std::fflush(stdout);
        return false;
    }

private:
    long frames_, warmup_;
    static constexpr std::int64_t kLateNs = 25000000;
    long count_ = 0, late_ = 0, worstAt_ = 0;
    std::int64_t start_ = monotonicNs();
    std::int64_t last_ = 0, worst_ = 0;
    std::int64_t cpu0_ = 0, wall0_ = 0;
};

}  // namespace tr::bench
