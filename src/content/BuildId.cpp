/*
 * Returns the HEXPILE_BUILD_ID macro as a string built on first call.
 */
#include <string>

#include "content/Replay.h"
#include "hexpile_build_id.h"

namespace content {

const std::string& BuildId() {
    static const std::string id = HEXPILE_BUILD_ID;
    return id;
}

}  // namespace content
