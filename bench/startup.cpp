// Whole-process figures of `hexpile play`: time from process start to the first presented
// frame (the game reports it) and peak resident memory (from the kernel, for the child).
// Needs a display; run it as `xvfb-run -a build/bench/bench_startup` where there is none.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

// POSIX leaves the declaration of this variable to the program. It is passed to posix_spawn so
// that the child gets the same environment, DISPLAY included.
extern char** environ;

namespace {

// Result of one child run. The ok flag is set last, once the log line has been found, so on an
// early return the figures may be zero or only partly filled.
struct ChildRun {
    bool ok = false;
    double firstFrameMs = 0;
    double peakMb = 0;
    double wallMs = 0;
};

ChildRun RunPlay(int frames) {
    ChildRun r;
    // The pid is the benchmark's own, so each call within one process uses the same data directory
    // and the same log path.
    std::string dir = "/tmp/hexpile-bench-startup-" + std::to_string(::getpid());
    std::string log = dir + ".log";
    std::string framesArg = std::to_string(frames);
    const char* argv[] = {HEXPILE_BINARY, "play",      "--frames", framesArg.c_str(),
                          "--data-dir",   dir.c_str(), nullptr};
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // These actions take effect in the child: stderr goes to the log that is searched below.
    // O_TRUNC matters because the path repeats between runs, and an old line must not be matched
    // again.
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, HEXPILE_BINARY, &fa, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, whereas RUSAGE_CHILDREN would give the largest of
    // all children so far. A child killed by a signal counts as failed, like a non-zero exit.
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Linux reports ru_maxrss in kilobytes, so 204800 becomes 200 MB.
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string s = text.str();
    // The log is read only after the child has exited, so the text is complete. A line "first
    // frame after 412.5 ms" puts 412.5 in m[1].
    if (!std::regex_search(s, m, std::regex("first frame after ([0-9.]+) ms"))) return r;
    r.firstFrameMs = std::atof(m[1].str().c_str());
    r.ok = true;
    std::remove(log.c_str());
    return r;
}

void BM_PlayStartToFirstFrame(benchmark::State& state) {
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    double first = 0, peak = 0;
    int runs = 0;
    for (auto _ : state) {
        ChildRun r = RunPlay(1);
        if (!r.ok) {
            state.SkipWithError("hexpile play --frames 1 failed");
            return;
        }
        first += r.firstFrameMs;
        peak = std::max(peak, r.peakMb);
        ++runs;
    }
    // The first-frame time is the mean over the runs, while the peak is the largest single run.
    state.counters["first_frame_ms"] = first / runs;
    state.counters["peak_MB"] = peak;
}
// The count is fixed because an iteration is a whole process start; otherwise the library would
// pick the number itself.
BENCHMARK(BM_PlayStartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

// A minute of frames would be slow to bench; 300 frames (5 s at 60 Hz) shows whether memory
// keeps growing after start-up.
void BM_PlayPeakMemoryAfter300Frames(benchmark::State& state) {
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        ChildRun r = RunPlay(300);
        if (!r.ok) {
            state.SkipWithError("hexpile play --frames 300 failed");
            return;
        }
        peak = std::max(peak, r.peakMb);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PlayPeakMemoryAfter300Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
