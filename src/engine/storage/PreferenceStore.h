#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// Key-value store for player preferences: ints, floats and strings by key, kept as one JSON
// object in a file (prefs.json in the data directory).
//
// Durability rules: Save() writes a temporary file beside the real one, fsyncs it, renames it
// over the old file and fsyncs the folder, so a crash or a failing disk at any moment leaves
// either the old or the new document whole. A file that cannot be read back as such a document
// is never overwritten: it is renamed to prefs.json.corrupt-<UTC time> and the store starts
// empty, with a log line saying where the old bytes went. One value the store cannot hold (a
// bool, a null, an int beyond 32 bits) costs only that value: it is kept aside as text under
// "<key>.corrupt-<UTC time>" and every other key loads. A file that exists but cannot be read
// (permissions) stays where it is and is never saved over.
//
// Only one running game writes a data folder: a store opened with `lockFolder` holds a lock
// on the folder (hexpile.lock) for its lifetime; when another process holds it, this store
// reads the file but never writes it (readOnly()).
class PreferenceStore {
  public:
    using Value = std::variant<int, float, std::string>;

    // The steps of Save(), named so tests can make one of them fail.
    enum class SaveStep { OpenTemp, Write, SyncFile, Rename, SyncDir };
    // Returns true to make the given step fail as if the system call had failed.
    using FaultHook = std::function<bool(SaveStep)>;

    // A store with no file behind it: Save() keeps the values in memory and succeeds.
    PreferenceStore() = default;
    // Opens the store kept in `file`, reading it at once (a missing file is an empty store).
    explicit PreferenceStore(std::filesystem::path file, bool lockFolder = false);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&& other) noexcept;
    PreferenceStore& operator=(PreferenceStore&&) = delete;

    // Larger files are refused as damaged rather than read into memory.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;
    static constexpr const char* kLockName = "hexpile.lock";

    // Typed reads return `fallback` when the key is absent or holds another type.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the document durably. Returns false (with a log line) when any step fails; the
    // file on disk is then exactly what it was before and the values stay in memory, unsaved.
    bool Save();

    // Changes made since the last successful Save().
    bool dirty() const { return dirty_; }
    // How many times any store in this process has put a file in place (a save, or an unreadable
    // file moved aside): a mirror of the folder copies only after this moved.
    static std::uint64_t filesChanged();
    const std::filesystem::path& path() const { return path_; }
    // Where an unreadable file was moved at load; empty when the load found nothing wrong.
    const std::filesystem::path& quarantinedPath() const { return quarantined_; }
    std::size_t size() const { return values_.size(); }
    // Another running game holds the folder, or the file could not be read: Save() writes
    // nothing and returns false. The reason is in readOnlyReason().
    bool readOnly() const { return blocked_; }
    // Read-only because another running game holds the folder's lock (not for a damaged file).
    bool folderHeldElsewhere() const { return heldElsewhere_; }
    const std::string& readOnlyReason() const { return blockedReason_; }
    // Keys whose values were kept aside at load ("<key>.corrupt-<UTC time>"), in key order.
    const std::vector<std::string>& keptAside() const { return keptAside_; }

    // Parses a document into `out`: the keys it can hold, and the damaged values' text under
    // `damaged` (key -> JSON text). False with `reason` when the document as a whole is not a
    // JSON object (nothing is loaded then). Shared with the fuzz target.
    static bool ParseDocument(const std::string& text, std::map<std::string, Value>& out,
                              std::map<std::string, std::string>& damaged, std::string& reason);

    // The document as Save() writes it.
    std::string ToJson() const;

    // fsync costs milliseconds; benchmarks switch it off to measure the rest of a save.
    void SetDurable(bool durable) { durable_ = durable; }
    void SetFaultHookForTesting(FaultHook hook) { faultHook_ = std::move(hook); }

  private:
    void Load();
    void Quarantine(const std::string& reason);
    void Block(const std::string& reason);
    bool LockFolder();
    bool Fails(SaveStep step) const { return faultHook_ && faultHook_(step); }
    void Set(const std::string& key, Value value);

    std::filesystem::path path_;
    std::filesystem::path quarantined_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
    bool blocked_ = false;  // unreadable file left in place, or the folder is another game's
    bool heldElsewhere_ = false;
    bool blockReported_ = false;
    std::string blockedReason_;
    std::vector<std::string> keptAside_;
    int lockFd_ = -1;
    unsigned saveCounter_ = 0;
    bool durable_ = true;
    FaultHook faultHook_;
};

}  // namespace engine
