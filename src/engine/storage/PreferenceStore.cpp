#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cfloat>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/storage/InputFile.h"
#include "engine/time/UtcStamp.h"

namespace engine {

namespace {

// Diagnostics go to the engine log.
void Report(bool error, const std::string& text) {
    if (error)
        Log::Error(text);
    else
        Log::Warning(text);
}

// Floats are written with their shortest round-trip form ("0.5", not "0.5000000000000000").
using Json =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

std::string Errno() {
    return std::strerror(errno);
}

// Writes all of `data`, retrying short writes.
bool WriteAll(int fd, const std::string& data) {
    const char* p = data.data();
    std::size_t left = data.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file, bool lockFolder) : path_(std::move(file)) {
    // Locked out, the store still reads the file so the game plays from the player's progress,
    // but it never writes.
    if (lockFolder) LockFolder();
    Load();
}

PreferenceStore::~PreferenceStore() {
    if (lockFd_ >= 0) ::close(lockFd_);  // closing drops the flock
}

PreferenceStore::PreferenceStore(PreferenceStore&& o) noexcept
    : path_(std::move(o.path_)),
      quarantined_(std::move(o.quarantined_)),
      values_(std::move(o.values_)),
      dirty_(o.dirty_),
      blocked_(o.blocked_),
      blockReported_(o.blockReported_),
      blockedReason_(std::move(o.blockedReason_)),
      keptAside_(std::move(o.keptAside_)),
      lockFd_(o.lockFd_),
      saveCounter_(o.saveCounter_),
      durable_(o.durable_),
      faultHook_(std::move(o.faultHook_)) {
    o.lockFd_ = -1;
}

bool PreferenceStore::LockFolder() {
#ifdef __EMSCRIPTEN__
    return true;  // one tab, one in-memory file system
#else
    const std::filesystem::path dir = path_.has_parent_path() ? path_.parent_path() : ".";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path lock = dir / kLockName;
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        Block("its lock file " + lock.string() + " cannot be opened (" + Errno() + ")");
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        char pid[32] = {};
        const ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
        std::string holder = n > 0 ? std::string(pid, static_cast<std::size_t>(n)) : std::string();
        while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
        ::close(fd);
        heldElsewhere_ = true;
        blocked_ = true;
        blockedReason_ = "the data folder " + dir.string() +
                         " is in use by another running copy of the game" +
                         (holder.empty() ? std::string() : " (pid " + holder + ")");
        // The one line this copy says about it: nothing else of it (log, analytics, attribution)
        // goes into the folder either (engine::LaunchOptions::dataDirHeldElsewhere).
        Report(true, "Preferences: " + blockedReason_ +
                         "; this copy plays without saving and writes nothing there");
        return false;
    }
    // The holder's pid, for the message the next copy prints.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    lockFd_ = fd;
    // Temporary files of saves that were killed half-way: with the folder ours, no other
    // process can be writing one.
    const std::string prefix = path_.filename().string() + ".tmp-";
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) std::filesystem::remove(entry.path(), ec);
    return true;
#endif
}

void PreferenceStore::Block(const std::string& reason) {
    blocked_ = true;
    blockedReason_ = reason;
    Report(true, "Preferences: " + reason + "; playing without saving");
}

namespace {

// A value of the document as the store can hold it, or nothing (the value is then kept aside).
std::optional<PreferenceStore::Value> ToValue(const nlohmann::json& v) {
    if (v.is_number_unsigned()) {
        if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return static_cast<int>(v.get<std::uint64_t>());
    }
    if (v.is_number_integer()) {
        const std::int64_t n = v.get<std::int64_t>();
        if (n < INT_MIN || n > INT_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return std::nullopt;
        return static_cast<float>(d);
    }
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

}  // namespace

bool PreferenceStore::ParseDocument(const std::string& text, std::map<std::string, Value>& out,
                                    std::map<std::string, std::string>& damaged, std::string& reason) {
    // The JSON reader stops at a NUL byte as if the text ended there; a file with one is damaged.
    if (text.find('\0') != std::string::npos) {
        reason = "it holds a NUL byte";
        return false;
    }
    // Parsed in double precision so a float beyond float range is one damaged value, not a
    // document the reader gives up on.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        reason = "it is not valid JSON";
        return false;
    }
    if (!doc.is_object()) {
        reason = "it is not a JSON object";
        return false;
    }
    out.clear();
    damaged.clear();
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (auto v = ToValue(it.value()))
            out.emplace(it.key(), std::move(*v));
        else
            damaged.emplace(it.key(), it.value().dump());
    }
    return true;
}

void PreferenceStore::Load() {
    std::string text, why;
    switch (InputFile::Read(path_, kMaxFileBytes, text, why)) {
        case InputFile::Status::Ok:
            break;
        case InputFile::Status::Missing:
            return;  // first run: an empty store
        case InputFile::Status::TooLarge:
            if (blocked_) return;
            Quarantine("it " + why);
            return;
        default:
            // Unreadable (permissions), a folder or a device: nothing to move aside and nothing
            // we may write over; the player's file stays exactly as it is.
            if (!blocked_) Block(path_.string() + " " + why);
            return;
    }

    std::map<std::string, Value> loaded;
    std::map<std::string, std::string> damaged;
    std::string reason;
    if (!ParseDocument(text, loaded, damaged, reason)) {
        // A store locked out by another game leaves the file to its owner.
        if (!blocked_) Quarantine(reason);
        return;
    }
    const std::string stamp = UtcStamp();
    for (const auto& [key, json] : damaged) {
        std::string aside = key + ".corrupt-" + stamp;
        for (int n = 2; loaded.count(aside) != 0; ++n)
            aside = key + ".corrupt-" + stamp + "-" + std::to_string(n);
        loaded.emplace(aside, json);
        keptAside_.push_back(aside);
        Report(false, "Preferences: the value of '" + key + "' in " + path_.string() +
                          " is not an int, float or string; kept it as text under '" + aside + "': " + json);
    }
    // The kept-aside text reaches the disk with the next save; until then the file still has it.
    values_ = std::move(loaded);
    Log::Info("Preferences: read " + std::to_string(values_.size()) + " values from " + path_.string());
}

namespace {
std::atomic<std::uint64_t> gFilesChanged{0};
}  // namespace

std::uint64_t PreferenceStore::filesChanged() {
    return gFilesChanged.load(std::memory_order_relaxed);
}

void PreferenceStore::Quarantine(const std::string& reason) {
    const std::string stamp = UtcStamp();
    std::filesystem::path target = path_.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 2; std::filesystem::exists(target, ec); ++n)
        target = path_.string() + ".corrupt-" + stamp + "-" + std::to_string(n);

    std::filesystem::rename(path_, target, ec);
    if (ec) {
        // The damaged file stays where it is; Save() refuses to write over it.
        quarantined_.clear();
        Block(path_.string() + " is unreadable (" + reason + ") and could not be moved aside (" +
              ec.message() + ")");
        return;
    }
    quarantined_ = target;
    gFilesChanged.fetch_add(1, std::memory_order_relaxed);
    Report(false, "Preferences: " + path_.string() + " is unreadable (" + reason + "); kept it as " +
                      target.string() + " and started from an empty store");
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float PreferenceStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

void PreferenceStore::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; storing one would make the whole file unreadable next run.
    if (!std::isfinite(value)) {
        Report(false, "Preferences: ignored a non-finite float for '" + key + "'");
        return;
    }
    Set(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    return values_.count(key) != 0;
}

void PreferenceStore::DeleteKey(const std::string& key) {
    if (values_.erase(key) != 0) dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

std::string PreferenceStore::ToJson() const {
    Json doc = Json::object();
    // No structured binding here: the browser build's clang cannot capture one in a lambda.
    for (const auto& entry : values_) {
        const std::string& key = entry.first;
        std::visit([&](const auto& v) { doc[key] = v; }, entry.second);
    }
    return doc.dump(2) + "\n";
}

bool PreferenceStore::Save() {
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    if (blocked_) {
        // A folder another copy holds was announced once at load, saving included.
        if (!blockReported_ && !heldElsewhere_)
            Report(true, "Preferences: not saving " + path_.string() + ": " + blockedReason_);
        blockReported_ = true;
        return false;
    }
    const std::string text = ToJson();
    const std::filesystem::path dir = path_.has_parent_path() ? path_.parent_path() : ".";
    // A name of this process and this save: two processes (or two saves) never share a
    // temporary file, so one can never rename the other's half-written bytes into place.
    const std::filesystem::path temp =
        path_.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++saveCounter_);

    std::error_code ec;
    std::filesystem::create_directories(dir, ec);

    auto fail = [&](const char* what, bool removeTemp) {
        std::string why = Errno();
        if (removeTemp) ::unlink(temp.c_str());
        Report(true, "Preferences: saving " + path_.string() + " failed at " + what + " (" + why +
                         "); the previous file is unchanged");
        return false;
    };

    int fd = Fails(SaveStep::OpenTemp) ? (errno = EACCES, -1)
                                       : ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("open", false);
    if (Fails(SaveStep::Write) ? (errno = ENOSPC, true) : !WriteAll(fd, text)) {
        ::close(fd);
        return fail("write", true);
    }
    if (durable_ && (Fails(SaveStep::SyncFile) ? (errno = EIO, true) : ::fsync(fd) != 0)) {
        ::close(fd);
        return fail("fsync", true);
    }
    if (::close(fd) != 0) return fail("close", true);
    if (Fails(SaveStep::Rename) ? (errno = EXDEV, true) : ::rename(temp.c_str(), path_.c_str()) != 0)
        return fail("rename", true);
    gFilesChanged.fetch_add(1, std::memory_order_relaxed);

    // The rename is only durable once the folder entry itself has reached the disk.
    if (durable_) {
        int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        bool synced = dfd >= 0 && !Fails(SaveStep::SyncDir) && ::fsync(dfd) == 0;
        if (dfd >= 0) ::close(dfd);
        if (!synced) {
            // The new file is in place; only its survival of a power cut is uncertain.
            Report(false, "Preferences: could not fsync the folder " + dir.string());
        }
    }
    dirty_ = false;
    return true;
}

}  // namespace engine
