#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/Commands.h"
#include "app/SimError.h"
#include "app/bot/BotOptions.h"
#include "app/bot/BotPlayer.h"
#include "app/bot/BotReport.h"
#include "content/LevelRecord.h"
#include "engine/log/Printable.h"
#include "engine/storage/InputFile.h"

namespace app {

namespace {

// A merged CSV holds a row (under 100 bytes) per attempt: 10,000 levels at 20 attempts is 20 MB.
constexpr std::size_t kMaxCsvBytes = 256u << 20;

using bot::AttemptResult;

// The handler does nothing but set this flag, as little else is allowed in a signal handler.
// Forked workers inherit the handler and have their own copy of the flag.
volatile std::sig_atomic_t gStop = 0;
void OnInterrupt(int) {
    gStop = 1;
}

// Flattens line breaks so the message stays on one line, and returns `code` so callers can report
// and return in one statement.
int Report(const char* what, int code) {
    std::string line = what;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    std::fprintf(stderr, "hexpile bot: %s\n", line.c_str());
    return code;
}

struct Task {
    int level;
    int attempt;
};

AttemptResult RunTask(const bot::BotOptions& o, const Task& t) {
    bot::AttemptOptions a;
    a.level = t.level;
    a.attempt = t.attempt;
    a.seed = bot::AttemptSeed(o.seed, t.level, t.attempt);
    a.lookahead = o.lookahead;
    a.player = o.player;
    a.coins = o.coins;
    a.stock = o.stock;
    a.levelRecordPath = o.levelRecordPath;
    try {
        return bot::PlayAttempt(a);
    } catch (const std::exception& e) {
        throw std::runtime_error("level " + std::to_string(t.level) + ": " + e.what());
    }
}

std::string FormatDuration(double s) {
    char buf[32];
    // Rounds to the nearest second before choosing the format: 59.6 becomes 60 and prints as
    // 1m00s, while 3725 prints as 1h02m.
    const long t = static_cast<long>(s + 0.5);
    if (t >= 3600)
        std::snprintf(buf, sizeof buf, "%ldh%02ldm", t / 3600, (t / 60) % 60);
    else
        std::snprintf(buf, sizeof buf, "%ldm%02lds", t / 60, t % 60);
    return buf;
}

// A bar on a terminal, a plain line every few seconds otherwise.
class Progress {
  public:
    explicit Progress(size_t total) : total_(total), tty_(isatty(STDERR_FILENO)), start_(Clock::now()) {}
    // Estimates the time left from the average rate since the start: 50 of 200 done in 100 s is
    // 0.5/s, leaving 300 s, shown as 5m00s. A zero rate gives 0 left instead of dividing by it.
    void Update(size_t done) {
        const double el = std::chrono::duration<double>(Clock::now() - start_).count();
        const double rate = el > 0 ? done / el : 0;
        const double left = rate > 0 ? (total_ - done) / rate : 0;
        if (tty_) {
            const int width = 30;
            // Integer division rounds down, so 7 of 20 fills 210 / 20 = 10 of the 30 places and
            // the bar is full only at the end.
            const int fill = total_ ? static_cast<int>(width * done / total_) : width;
            std::fprintf(stderr, "\r[%s%s] %zu/%zu  %.1f/s  %s left ", std::string(fill, '#').c_str(),
                         std::string(width - fill, '.').c_str(), done, total_, rate,
                         FormatDuration(left).c_str());
            if (done == total_) std::fprintf(stderr, "\n");
        } else if (done == total_ || el - lastLine_ >= 10) {
            lastLine_ = el;
            std::fprintf(stderr, "bot: %zu/%zu attempts, %.1f/s, %s left\n", done, total_, rate,
                         FormatDuration(left).c_str());
        }
    }

  private:
    using Clock = std::chrono::steady_clock;
    size_t total_;
    bool tty_;
    Clock::time_point start_;
    double lastLine_ = 0;
};

// Workers are processes: the engine and the game keep process-wide singletons. Worker w plays
// tasks w, w + J, ... and writes "index row" lines into its pipe.
// Rows reach the CSV in task order as soon as every earlier task has reported.
std::map<size_t, AttemptResult> RunParallel(const bot::BotOptions& o, const std::vector<Task>& tasks,
                                            int jobs, Progress& progress, std::ofstream& csv) {
    std::map<size_t, AttemptResult> results;
    // Index of the next row the CSV is waiting for; the rows before it have been handed to the
    // file.
    size_t written = 0;
    bool forwarded = false;
    std::vector<pid_t> pids;
    std::vector<int> fds;
    // Empties the stdio buffers before forking, so no worker starts with a copy of pending output.
    std::fflush(nullptr);
    for (int w = 0; w < jobs; ++w) {
        int p[2];
        if (pipe(p) != 0) throw std::runtime_error("cannot create a pipe");
        const pid_t pid = fork();
        if (pid < 0) throw std::runtime_error("cannot start a worker");
        if (pid == 0) {
            close(p[0]);
            // With 8 tasks and 3 jobs, worker 0 plays 0, 3, 6, worker 1 plays 1, 4, 7 and worker 2
            // plays 2, 5.
            for (size_t i = static_cast<size_t>(w); i < tasks.size() && !gStop;
                 i += static_cast<size_t>(jobs)) {
                int code = 0;
                std::string line;
                try {
                    line = std::to_string(i) + " " + bot::CsvRow(RunTask(o, tasks[i])) + "\n";
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "hexpile bot: %s\n", e.what());
                    code = 1;
                }
                // A pipe may take only part of the line at once, so the rest is offered again.
                // After a failed attempt the line is empty and nothing is sent.
                for (size_t off = 0; off < line.size();) {
                    const ssize_t n = write(p[1], line.data() + off, line.size() - off);
                    if (n <= 0) _exit(1);
                    off += static_cast<size_t>(n);
                }
                // One failed attempt ends this worker and drops its remaining tasks; the parent
                // learns of it from the exit status.
                if (code) _exit(code);
            }
            close(p[1]);
            // _exit keeps the child from returning into RunBot's code and from flushing buffers or
            // running exit handlers copied from the parent.
            _exit(0);
        }
        // The parent must drop its write end, or it would never see end of file. Doing so before
        // the next fork also keeps later workers from inheriting it.
        close(p[1]);
        pids.push_back(pid);
        fds.push_back(p[0]);
    }
    std::vector<std::string> partial(fds.size());
    size_t open = fds.size();
    while (open > 0) {
        // Ctrl+C reaches the whole process group; a signal sent to this process alone is passed on.
        if (gStop && !forwarded) {
            forwarded = true;
            // Workers are reaped only after this loop, so even an exited one still owns its pid
            // and the signal cannot hit a stranger.
            for (pid_t pid : pids) kill(pid, SIGINT);
        }
        std::vector<pollfd> pf;
        for (int fd : fds)
            if (fd >= 0) pf.push_back({fd, POLLIN, 0});
        // The 500 ms timeout bounds the wait when a signal lands between the gStop check above and
        // this call.
        if (poll(pf.data(), pf.size(), 500) < 0)
            continue;  // EINTR on Ctrl+C: the workers finish their attempt
        for (size_t k = 0, j = 0; k < fds.size(); ++k) {
            if (fds[k] < 0) continue;
            // `pf` holds only the open pipes, so it has its own index: with fds {5, -1, 7}, k = 2
            // reads pf[1].
            const pollfd& f = pf[j++];
            // POLLHUP counts as readable so that leftover data is drained and the end of file is
            // then seen as a read of 0.
            if (!(f.revents & (POLLIN | POLLHUP))) continue;
            char buf[4096];
            const ssize_t n = read(fds[k], buf, sizeof buf);
            if (n <= 0) {
                close(fds[k]);
                fds[k] = -1;
                --open;
                continue;
            }
            // A read can stop in mid-line; the unfinished tail waits here for the next one.
            partial[k].append(buf, static_cast<size_t>(n));
            for (size_t nl; (nl = partial[k].find('\n')) != std::string::npos;) {
                const std::string line = partial[k].substr(0, nl);
                partial[k].erase(0, nl + 1);
                const size_t sp = line.find(' ');
                AttemptResult r;
                if (sp != std::string::npos && bot::ParseCsvRow(line.substr(sp + 1), r)) {
                    results[std::stoul(line.substr(0, sp))] = r;
                    progress.Update(results.size());
                    // Writes the unbroken run starting at `written`. If rows 0 and 2 have arrived,
                    // 2 is held back; when 1 comes, both go out and `written` becomes 3.
                    for (auto it = results.find(written); it != results.end() && it->first == written;
                         ++it, ++written)
                        if (csv.is_open()) csv << bot::CsvRow(it->second) << "\n" << std::flush;
                }
            }
        }
    }
    bool failed = false;
    for (pid_t pid : pids) {
        int status = 0;
        waitpid(pid, &status, 0);
        // A worker killed by a signal counts as failed, as does one with a nonzero exit code.
        failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    // After Ctrl+C the attempts past a gap are kept too, in task order.
    for (auto it = results.lower_bound(written); it != results.end(); ++it)
        if (csv.is_open()) csv << bot::CsvRow(it->second) << "\n" << std::flush;
    // Thrown only after the received rows are written, so the CSV keeps them. An interrupted run
    // returns its rows instead.
    if (failed && !gStop) throw std::runtime_error("a worker failed (see above)");
    return results;
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::trunc);
    f << text;
    f.close();
    if (!f) throw std::runtime_error("cannot write " + path);
}

// The summary on stdout, then the plot and the per-level table.
void Outputs(const std::vector<AttemptResult>& rows, const bot::RunInfo& info, const std::string& plot,
             const std::string& perLevel) {
    std::fputs(bot::Summary(rows, info).c_str(), stdout);
    if (rows.empty()) return;
    if (!plot.empty()) WriteFile(plot, bot::PlotSvg(rows, info.survivalK));
    if (!perLevel.empty()) WriteFile(perLevel, bot::PerLevelCsv(rows));
}

// Joins the CSV files of a sharded run: each attempt once, rows in level and attempt order,
// which are the rows one run over the whole range writes.
int RunMerge(const Args& args) {
    std::optional<bot::MergeOptions> parsed = bot::ParseMergeArgs(args);
    if (!parsed) return 0;
    const bot::MergeOptions& o = *parsed;
    struct Keyed {
        AttemptResult row;
        size_t file;
    };
    std::map<std::pair<int, int>, Keyed> rows;
    for (size_t f = 0; f < o.inputs.size(); ++f) {
        const std::string& name = o.inputs[f];
        std::string text, why;
        if (engine::InputFile::Read(name, kMaxCsvBytes, text, why) != engine::InputFile::Status::Ok)
            throw SimError("merge: " + engine::Printable(name) + ": " + why);
        std::istringstream in(text);
        std::string line;
        if (!std::getline(in, line) || (line != bot::CsvHeader() && line != bot::CsvHeader() + "\r"))
            throw SimError("merge: " + name + " is not a bot CSV file (its first line is not the header)");
        for (int n = 2; std::getline(in, line); ++n) {
            if (line.empty()) continue;
            AttemptResult r;
            if (!bot::ParseCsvRow(line, r))
                throw SimError("merge: " + name + " line " + std::to_string(n) + " is not a bot CSV row");
            const auto key = std::make_pair(r.level, r.attempt);
            if (auto it = rows.find(key); it != rows.end())
                throw SimError("merge: level " + std::to_string(r.level) + " attempt " +
                               std::to_string(r.attempt) + " is in both " + o.inputs[it->second.file] +
                               " and " + name);
            rows.emplace(key, Keyed{r, f});
        }
    }
    std::vector<AttemptResult> all;
    std::string csv = bot::CsvHeader() + "\n";
    for (const auto& [key, k] : rows) {
        all.push_back(k.row);
        csv += bot::CsvRow(k.row) + "\n";
    }
    WriteFile(o.out, csv);
    bot::RunInfo info;
    info.survivalK = o.survivalK;
    Outputs(all, info, o.plot, o.perLevel);
    return 0;
}

}  // namespace

int RunBot(const Args& args) {
    try {
        if (!args.empty() && args.front() == "merge") return RunMerge(Args(args.begin() + 1, args.end()));
        std::optional<bot::BotOptions> parsed = bot::ParseBotArgs(args);
        if (!parsed) return 0;
        const bot::BotOptions& o = *parsed;
        // Bad input is refused before any level is played (exit 2), not found by every attempt.
        if (!o.levelRecordPath.empty()) {
            try {
                (void)content::LoadLevelRecord(o.levelRecordPath);
            } catch (const content::LevelRecordError& e) {
                throw SimError(std::string("--level-record: ") + e.what());
            }
        }
        std::vector<Task> tasks;
        for (int l = o.first + o.shardIndex; l <= o.last; l += o.shardCount)
            for (int a = 0; a < o.attempts; ++a) tasks.push_back({l, a});
        if (tasks.empty())
            throw SimError("--shard: shard " + std::to_string(o.shardIndex) + "/" +
                           std::to_string(o.shardCount) + " holds no level of the range");
        int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        jobs = std::min<int>(jobs, static_cast<int>(tasks.size()));

        gStop = 0;
        struct sigaction sa {};
        sa.sa_handler = OnInterrupt;
        sigemptyset(&sa.sa_mask);
        struct sigaction old {};
        sigaction(SIGINT, &sa, &old);

        std::ofstream csv;
        if (!o.out.empty()) {
            csv.open(o.out, std::ios::trunc);
            if (!csv) throw std::runtime_error("cannot write " + o.out);
            csv << bot::CsvHeader() << "\n" << std::flush;
        }
        Progress progress(tasks.size());
        std::vector<AttemptResult> rows;
        if (jobs <= 1) {
            for (size_t i = 0; i < tasks.size() && !gStop; ++i) {
                rows.push_back(RunTask(o, tasks[i]));
                if (csv.is_open()) csv << bot::CsvRow(rows.back()) << "\n" << std::flush;
                progress.Update(rows.size());
            }
        } else {
            for (auto& [i, r] : RunParallel(o, tasks, jobs, progress, csv)) rows.push_back(r);
        }
        sigaction(SIGINT, &old, nullptr);
        if (gStop)
            std::fprintf(stderr, "hexpile bot: interrupted; %zu of %zu attempts kept\n", rows.size(),
                         tasks.size());
        bot::RunInfo info;
        info.jobs = jobs;
        info.survivalK = o.survivalK;
        Outputs(rows, info, o.plot, o.perLevel);
        return gStop ? 130 : 0;
    } catch (const SimError& e) {
        return Report(e.what(), 2);
    } catch (const std::exception& e) {
        return Report(e.what(), 1);
    }
}

}  // namespace app
