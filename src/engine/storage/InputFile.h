#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole input file (a board, a script, a catalogue, the preferences) for a loader that
// must refuse bad input at once: a directory, a FIFO or a device is refused before it is opened
// for reading (a FIFO would block, /dev/zero never ends), and nothing past `maxBytes` is read.
struct InputFile {
    enum class Status { Ok, Missing, Directory, NotRegular, TooLarge, Unreadable };

    // On failure `error` is a short reason without the path ("is a directory", "is not a
    // regular file", "is larger than 1048576 bytes", "cannot be read: Permission denied").
    static Status Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                       std::string& error);
};

}  // namespace engine
