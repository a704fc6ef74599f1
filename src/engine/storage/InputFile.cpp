/*
 * Loads a file in two checks around one open. The path is examined with stat, opened, then
 * examined again through the descriptor, and both results go through the same classification. The
 * size from the second check sets the first buffer, and the read loop then runs to end of file,
 * growing the buffer if more bytes arrive. The caller's output is assigned only on success.
 */
#include "engine/storage/InputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Type is tested before size, so a directory is reported as one whatever its st_size. A file of
// exactly maxBytes passes.
InputFile::Status Classify(const struct stat& st, std::size_t maxBytes, std::string& error) {
    if (S_ISDIR(st.st_mode)) {
        error = "is a directory";
        return InputFile::Status::Directory;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "is not a regular file";
        return InputFile::Status::NotRegular;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "is larger than " + std::to_string(maxBytes) + " bytes";
        return InputFile::Status::TooLarge;
    }
    return InputFile::Status::Ok;
}

}  // namespace

InputFile::Status InputFile::Read(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                                  std::string& error) {
    struct stat st {};
    // Only this call can yield Missing; a file deleted before the open below comes back as
    // Unreadable.
    if (::stat(path.c_str(), &st) != 0) {
        const int e = errno;
        error = e == ENOENT ? "does not exist" : std::string("cannot be read: ") + std::strerror(e);
        return e == ENOENT ? Status::Missing : Status::Unreadable;
    }
    if (Status s = Classify(st, maxBytes, error); s != Status::Ok) return s;

    // O_NONBLOCK: should the path turn into a FIFO between stat and open, open must not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return Status::Unreadable;
    }
    if (::fstat(fd, &st) != 0) {
        error = std::string("cannot be read: ") + std::strerror(errno);
        ::close(fd);
        return Status::Unreadable;
    }
    // The path may name something else since the first check, so the opened descriptor decides,
    // and its st_size sizes the buffer.
    if (Status s = Classify(st, maxBytes, error); s != Status::Ok) {
        ::close(fd);
        return s;
    }
    std::string text;
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    // One byte more than allowed tells a file that grew since fstat from one that did not.
    char extra = 0;
    for (;;) {
        char* dst = got < text.size() ? text.data() + got : &extra;
        const std::size_t want = got < text.size() ? text.size() - got : 1;
        const ssize_t n = ::read(fd, dst, want);
        if (n < 0) {
            if (errno == EINTR) continue;
            error = std::string("cannot be read: ") + std::strerror(errno);
            ::close(fd);
            return Status::Unreadable;
        }
        if (n == 0) break;
        if (dst == &extra) {
            if (text.size() >= maxBytes) {
                ::close(fd);
                error = "is larger than " + std::to_string(maxBytes) + " bytes";
                return Status::TooLarge;
            }
            text.push_back(extra);
            ++got;
            // Growth is capped at maxBytes. A file reported as 0 bytes gets its first byte through
            // extra, then a buffer of 1 * 2 + 64 = 66.
            text.resize(std::min(maxBytes, text.size() * 2 + 64));
            continue;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Drops the unused tail left by growth or by a file that shrank.
    text.resize(got);
    out = std::move(text);
    return Status::Ok;
}

}  // namespace engine
