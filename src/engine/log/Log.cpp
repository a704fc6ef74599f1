/*
 * Sends each message to memory, the terminal and an open file, in that order, under a single lock.
 * The sinks, their limits and the running byte count live in one shared state object, which every
 * public method except LevelName locks before use. Private helpers take no lock themselves,
 * because the mutex is not recursive and a second lock on the same thread would hang. Readers get
 * copies, so their results stay valid while other threads keep logging.
 */
#include "engine/log/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {

namespace {

// SDK callbacks may log from worker threads before their work is queued to the main thread,
// so every sink sits behind one lock.
struct LogState {
    std::mutex mutex;
    std::deque<LogEntry> memory;
    std::size_t capacity = 200000;
    std::size_t byteCapacity = 4u << 20;
    std::size_t bytes = 0;  // text bytes held in `memory`
    bool terminal = true;
    LogLevel terminalMinimum = LogLevel::Warning;
    std::FILE* file = nullptr;
};

// Built on first use, so a message logged during another file's static initialisation still finds
// a ready state.
LogState& State() {
    static LogState state;
    return state;
}

// Drops the oldest lines until both caps hold; the newest line always stays.
void Trim(LogState& s) {
    // With a byte cap of 10 and texts of 6 and 5 bytes, the total of 11 drops the first and leaves
    // 5. The size check keeps one line even if it alone exceeds the cap.
    while (s.memory.size() > 1 && (s.memory.size() > s.capacity || s.bytes > s.byteCapacity)) {
        s.bytes -= s.memory.front().text.size();
        s.memory.pop_front();
    }
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached just for a value cast from outside the enumerators.
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.memory.push_back({level, text});
    s.bytes += text.size();
    Trim(s);
    // The minimum level filters the terminal alone; memory and file receive every level.
    if (s.terminal && level >= s.terminalMinimum)
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    if (s.file) {
        std::fprintf(s.file, "[%s] %s\n", LevelName(level), text.c_str());
        // Flushed per line so that text does not sit in the stdio buffer if the process dies.
        std::fflush(s.file);
    }
}

std::vector<std::string> Log::Lines() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::vector<std::string> out;
    out.reserve(s.memory.size());
    for (const auto& e : s.memory) out.push_back(e.text);
    return out;
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return {s.memory.begin(), s.memory.end()};
}

void Log::ClearLines() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.memory.clear();
    // Must be reset with the deque, or Trim would count text that is gone.
    s.bytes = 0;
}

void Log::SetMemoryCapacity(std::size_t lines) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Zero becomes 1, matching Trim, which never drops the last line.
    s.capacity = lines == 0 ? 1 : lines;
    Trim(s);
}

void Log::SetMemoryByteCapacity(std::size_t bytes) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.byteCapacity = bytes;
    Trim(s);
}

std::size_t Log::MemoryBytes() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.bytes;
}

void Log::SetTerminal(bool enabled, LogLevel minimum) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.terminal = enabled;
    s.terminalMinimum = minimum;
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The previous file is closed first, so a failed open leaves no file sink at all.
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

void Log::CloseFile() {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Null tells Write to skip the file and makes a second close harmless.
    s.file = nullptr;
}

}  // namespace engine
