#include "engine/storage/PreferenceStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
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

PreferenceStore::PreferenceStore(std::filesystem::path file) : path_(std::move(file)) {
    Load();
}

void PreferenceStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(path_, ec)) return;  // first run: an empty store

    std::ifstream in(path_, std::ios::binary);
    if (!in) {
        Quarantine("it cannot be opened");
        return;
    }
    std::stringstream buf;
    buf << in.rdbuf();
    in.close();

    Json doc = Json::parse(buf.str(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        Quarantine("it is not valid JSON");
        return;
    }
    if (!doc.is_object()) {
        Quarantine("it is not a JSON object");
        return;
    }
    std::map<std::string, Value> loaded;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const Json& v = it.value();
        if (v.is_number_unsigned()) {
            if (v.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) {
                Quarantine("the value of '" + it.key() + "' does not fit an int");
                return;
            }
            loaded.emplace(it.key(), static_cast<int>(v.get<std::uint64_t>()));
        } else if (v.is_number_integer()) {
            std::int64_t n = v.get<std::int64_t>();
            if (n < INT_MIN || n > INT_MAX) {
                Quarantine("the value of '" + it.key() + "' does not fit an int");
                return;
            }
            loaded.emplace(it.key(), static_cast<int>(n));
        } else if (v.is_number_float()) {
            float f = v.get<float>();
            if (!std::isfinite(f)) {
                Quarantine("the value of '" + it.key() + "' is not a finite float");
                return;
            }
            loaded.emplace(it.key(), f);
        } else if (v.is_string()) {
            loaded.emplace(it.key(), v.get<std::string>());
        } else {
            // Keeping the file whole beats dropping one member we do not understand.
            Quarantine("the value of '" + it.key() + "' is not an int, float or string");
            return;
        }
    }
    values_ = std::move(loaded);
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
        blocked_ = true;
        Report(true, "Preferences: " + path_.string() + " is unreadable (" + reason +
                         ") and could not be moved aside (" + ec.message() +
                         "); starting empty and not saving over it");
        return;
    }
    quarantined_ = target;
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
        Report(true, "Preferences: not saving over the unreadable " + path_.string());
        return false;
    }
    const std::string text = ToJson();
    const std::filesystem::path dir = path_.has_parent_path() ? path_.parent_path() : ".";
    const std::filesystem::path temp = path_.string() + ".tmp";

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
