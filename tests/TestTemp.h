#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// A scratch path of this test process: several builds (or checkouts) may run the same test at
// the same moment on one machine, so a fixed name under /tmp would be shared between them.
inline std::filesystem::path TestTempPath(const std::string& name) {
    return std::filesystem::path(::testing::TempDir()) /
           ("hexpile-" + std::to_string(::getpid()) + "-" + name);
}
