/*
 * Formats the system clock in whole seconds, so calls within one second return equal text and
 * callers must resolve clashes.
 */
#include "engine/time/UtcStamp.h"

#include <chrono>
#include <ctime>

namespace engine {

std::string UtcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace engine
