#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// A scratch path of this test process: several builds (or checkouts) may run the same test at
// the same moment on one machine, so a fixed name under /tmp would be shared between them.
inline std::filesystem::path TestTempPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           ("hexpile-" + std::to_string(::getpid()) + "-" + name);
}

// Prefix for a child process that opens a GL context (Mesa's llvmpipe runs its own threads).
// LeakSanitizer stops every thread at exit to scan memory, and its tracer can crash while the
// driver's threads wind down on a busy machine, failing a run that did nothing wrong; address
// and undefined-behaviour checks stay on, only the exit-time leak scan is skipped.
inline std::string GpuChildEnv() {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string("env ASAN_OPTIONS='") + (asan ? std::string(asan) + ":" : std::string()) +
           "detect_leaks=0' ";
}
