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
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// POSIX leaves the declaration of this variable to the program. It is passed to posix_spawn so
// that the child gets the same environment, DISPLAY included.
extern char** environ;

namespace {

struct ChildRun {
    bool ok = false;
    double firstFrameMs = 0;
    double peakMb = 0;
    double wallMs = 0;
    double menuMusicMs = -1;  // when the menu tune was ready, after the first frame
};

// Runs `argv` with `env` added, stderr to a log; the figures come from its "first frame after
// N ms" line and the kernel's peak resident size for the child.
ChildRun RunChild(std::vector<std::string> args, const std::vector<std::string>& env = {}) {
    ChildRun r;
    std::string log = "/tmp/hexpile-bench-startup-" + std::to_string(::getpid()) + ".log";
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envText(env);
    for (char** e = environ; *e; ++e) envText.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envText) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (rc != 0) return r;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return r;
    r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    std::smatch m;
    std::string s = text.str();
    if (!std::regex_search(s, m, std::regex("first frame after ([0-9.]+) ms"))) return r;
    r.firstFrameMs = std::atof(m[1].str().c_str());
    if (std::regex_search(s, m, std::regex("MainMenuMusic ready ([0-9.]+) ms after the first frame")))
        r.menuMusicMs = std::atof(m[1].str().c_str());
    r.ok = true;
    std::remove(log.c_str());
    return r;
}

// The game binary to run: this build's, or $HEXPILE_BENCH_BINARY (an older build, to compare
// two in one run).
std::string GameBinary() {
    const char* other = std::getenv("HEXPILE_BENCH_BINARY");
    return other && *other ? other : HEXPILE_BINARY;
}

ChildRun RunPlay(int frames) {
    std::string dir = "/tmp/hexpile-bench-startup-" + std::to_string(::getpid());
    return RunChild({GameBinary(), "play", "--frames", std::to_string(frames), "--data-dir", dir});
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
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

// 600 frames (10 s at 60 Hz) from the first scene through the menu: the peak after start-up,
// and whether memory keeps growing.
void BM_PlayPeakMemoryAfter600Frames(benchmark::State& state) {
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        ChildRun r = RunPlay(600);
        if (!r.ok) {
            state.SkipWithError("hexpile play --frames 600 failed");
            return;
        }
        peak = std::max(peak, r.peakMb);
    }
    state.counters["peak_MB"] = peak;
}
BENCHMARK(BM_PlayPeakMemoryAfter600Frames)->Unit(benchmark::kMillisecond)->Iterations(1);

// The menu's first frame against a bare GL window's (bare_gl_window), interleaved in one run so
// the machine's load weighs on both alike. Cold: a new data folder and an empty Mesa shader
// cache (the first start after installing); warm: the same again. Medians of the runs; the
// ratios are the figures to read.
void BM_MenuFirstFrameAgainstBareWindow(benchmark::State& state) {
    const char* x11 = std::getenv("DISPLAY");
    if (!x11 || !*x11) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    std::vector<double> bareCold, bareWarm, cold, warm, music;
    int round = 0;
    for (auto _ : state) {
        const std::string base =
            "/tmp/hexpile-bench-menu-" + std::to_string(::getpid()) + "-" + std::to_string(round++);
        const std::string gameCache = "MESA_SHADER_CACHE_DIR=" + base + "-game-cache";
        const std::string bareCache = "MESA_SHADER_CACHE_DIR=" + base + "-bare-cache";
        const std::vector<std::string> menu = {GameBinary(), "play", "--scene",    "MainMenu",
                                               "--frames",   "60",   "--data-dir", base + "-data"};
        ChildRun b1 = RunChild({HEXPILE_BARE_WINDOW}, {bareCache});
        ChildRun c = RunChild(menu, {gameCache});
        ChildRun w = RunChild(menu, {gameCache});
        ChildRun b2 = RunChild({HEXPILE_BARE_WINDOW}, {bareCache});
        if (!b1.ok || !c.ok || !w.ok || !b2.ok) {
            state.SkipWithError("a child run failed");
            return;
        }
        bareCold.push_back(b1.firstFrameMs);
        bareWarm.push_back(b2.firstFrameMs);
        cold.push_back(c.firstFrameMs);
        warm.push_back(w.firstFrameMs);
        if (w.menuMusicMs >= 0) music.push_back(w.menuMusicMs);
        std::filesystem::remove_all(base + "-data");
        std::filesystem::remove_all(base + "-game-cache");
        std::filesystem::remove_all(base + "-bare-cache");
    }
    state.counters["bare_cold_ms"] = Median(bareCold);
    state.counters["bare_warm_ms"] = Median(bareWarm);
    state.counters["menu_cold_ms"] = Median(cold);
    state.counters["menu_warm_ms"] = Median(warm);
    state.counters["cold_x_bare"] = Median(cold) / std::max(1.0, Median(bareCold));
    state.counters["warm_x_bare"] = Median(warm) / std::max(1.0, Median(bareWarm));
    state.counters["menu_music_after_first_frame_ms"] = Median(music);
}
BENCHMARK(BM_MenuFirstFrameAgainstBareWindow)->Unit(benchmark::kMillisecond)->Iterations(7);

}  // namespace
