#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Process-wide log with three sinks: the terminal (stderr, from a minimum level), an optional
// file, and an in-memory buffer that headless runs dump in order. Texts are stored exactly as
// given; the level is kept beside them so the buffer stays a list of the literal messages.
class Log {
  public:
    static void Info(const std::string& text) { Write(LogLevel::Info, text); }
    static void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    static void Error(const std::string& text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, const std::string& text);

    // In-memory sink: the message texts in the order they were written.
    static std::vector<std::string> Lines();
    static std::vector<LogEntry> Entries();
    static void ClearLines();
    // Oldest lines are dropped beyond this many so a long session cannot grow without bound.
    static void SetMemoryCapacity(std::size_t lines);
    // The same by the bytes of text held (4 MiB by default): a few long lines must not grow it
    // without bound either. The newest line is always kept.
    static void SetMemoryByteCapacity(std::size_t bytes);
    static std::size_t MemoryBytes();

    // Terminal sink: messages at or above `minimum` go to stderr; `enabled=false` silences it.
    static void SetTerminal(bool enabled, LogLevel minimum = LogLevel::Warning);

    // File sink: appends "[level] text" lines; returns false (and keeps logging elsewhere) when
    // the file cannot be opened.
    static bool OpenFile(const std::string& path);
    static void CloseFile();

    static const char* LevelName(LogLevel level);
};

}  // namespace engine
