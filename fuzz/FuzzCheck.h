#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

// An oracle failure: print what broke and abort, so libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(cond, what)                                                                 \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "oracle failed: %s (%s:%d): %s\n", #cond, __FILE__, __LINE__, \
                         std::string(what).c_str());                                           \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)

// A refusal is one line that says something.
inline bool OneLine(const std::string& message) {
    return !message.empty() && message.find('\n') == std::string::npos;
}
