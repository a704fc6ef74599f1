#include "game/PersistentDataManager.h"

#include <chrono>
#include <ctime>
#include <sstream>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/time/UtcStamp.h"
#include "game/GA.h"
#include "game/GameData.h"

engine::Ref<PersistentDataManager> PersistentDataManager::instance;

PersistentDataManager::PersistentDataManager() : GData(&GameData::Shared()), GAData(&GA::Shared()) {}

void PersistentDataManager::Awake() {
    if (instance && instance.get() != this) {
        engine::Engine::Current().Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::Engine::Current().DontDestroyOnLoad(&gameObject());
}

void PersistentDataManager::Start() {
    if (instance.get() != this) return;
    LoadGameData();
    LoadGameAnalyticsData();
}

void PersistentDataManager::OnDestroy() {
    if (instance.get() != this) return;
    // The live instance goes only when the game ends: make sure the records are kept.
    if (loaded_ && !quitSaved_) OnApplicationQuit();
    instance = nullptr;
}

void PersistentDataManager::OnApplicationQuit() {
    // Quitting before Start (a window closed during start-up) must not write the first-run
    // values held in memory over the player's stored progress.
    if (!loaded_ || !loadedGA_) {
        engine::Log::Warning(
            "Quit before the saved records were loaded; leaving the stored records as they are");
        return;
    }
    SaveGameData();
    SaveGameAnalyticsData();
    quitSaved_ = true;
}

std::string PersistentDataManager::StoredText(const char* key) {
    if (!engine::PlayerPrefs::HasKey(key)) return "";
    // A number under the record's key is as damaged as broken JSON, and must not read as absent.
    const std::string text = engine::PlayerPrefs::GetString(key, "\x01");
    if (text != "\x01") return text;
    std::ostringstream number;
    number << engine::PlayerPrefs::GetFloat(key, static_cast<float>(engine::PlayerPrefs::GetInt(key)));
    return number.str();
}

std::string PersistentDataManager::KeepText(const char* key, const std::string& text) {
    const std::string stamp = engine::UtcStamp();
    std::string backup = std::string(key) + ".corrupt-" + stamp;
    for (int n = 2; engine::PlayerPrefs::HasKey(backup); ++n)
        backup = std::string(key) + ".corrupt-" + stamp + "-" + std::to_string(n);
    engine::PlayerPrefs::SetString(backup, text);
    return backup;
}

std::string PersistentDataManager::KeepUnreadable(const char* key, const std::string& text) {
    const std::string backup = KeepText(key, text);
    engine::Log::Error(std::string("Stored ") + key + " could not be read; kept it under \"" + backup +
                       "\" and started from first-run values: " + text);
    return backup;
}

void PersistentDataManager::WriteGameData(bool log) {
    // A record that was never loaded holds first-run values, not the player's progress.
    if (!loaded_) return;
    gameDataString = GData->ToJson();
    seenGameData_ = gameDataString;
    seenGameDataBits_ = GData->TakeSnapshot();
    engine::PlayerPrefs::SetString(GameDataKey, gameDataString);
    if (log)
        engine::Log::Info("GameData Saved In PlayerPrefs: " + engine::PlayerPrefs::GetString(GameDataKey));
}

void PersistentDataManager::WriteGameAnalyticsData(bool log) {
    if (!loadedGA_) return;
    GAString = GAData->ToJson();
    seenGA_ = GAString;
    seenGAFlags_ = *GAData;
    engine::PlayerPrefs::SetString(GameAnalyticsKey, GAString);
    if (log)
        engine::Log::Info("GameAnalyticsData Saved In PlayerPrefs: " +
                          engine::PlayerPrefs::GetString(GameAnalyticsKey));
}

void PersistentDataManager::FlushStore() {
    engine::PlayerPrefs::Save();
    flushPending_ = false;
}

void PersistentDataManager::SaveGameData() {
    if (!loaded_) {
        engine::Log::Warning("GameData not saved: the stored record has not been loaded yet");
        return;
    }
    WriteGameData(true);
    FlushStore();
}

void PersistentDataManager::SaveGameAnalyticsData() {
    if (!loadedGA_) {
        engine::Log::Warning("GameAnalyticsData not saved: the stored record has not been loaded yet");
        return;
    }
    WriteGameAnalyticsData(true);
    FlushStore();
}

void PersistentDataManager::LoadGameData() {
    const std::string text = StoredText(GameDataKey);
    GameData read;
    std::string damaged;
    const bool ok = !text.empty() && GameData::FromJson(text, read, &damaged);
    std::string backup;
    if (!ok) {
        if (!text.empty()) backup = KeepUnreadable(GameDataKey, text);
        if (onFirstRun)
            onFirstRun();
        else
            GData->ApplyFirstRunValues();
    } else {
        engine::Log::Info("GameData Loaded From PlayerPrefs");
        if (!damaged.empty()) {
            // The next save would drop those values for good: keep the text as it was.
            backup = KeepText(GameDataKey, text);
            engine::Log::Warning("GameData: every other member loaded; " + damaged +
                                 " did not fit (first-run value) or was out of range (brought into range); "
                                 "kept the stored text under \"" +
                                 backup + "\"");
        }
        GData->CopyDataFrom(read);
    }
    loaded_ = true;
    if (!backup.empty()) {
        // The kept text and the repaired record reach the disk together, so a run killed after
        // this keeps the text once instead of keeping it again on every start.
        WriteGameData(false);
        FlushStore();
    }
    // What is in memory now counts as unchanged: a first start writes nothing until something
    // changes or the game quits.
    seenGameData_ = GData->ToJson();
    seenGameDataBits_ = GData->TakeSnapshot();
}

void PersistentDataManager::LoadGameAnalyticsData() {
    const std::string text = StoredText(GameAnalyticsKey);
    GA read;
    std::string wrongTypes;
    std::string backup;
    if (text.empty() || !GA::FromJson(text, read, &wrongTypes)) {
        if (!text.empty()) backup = KeepUnreadable(GameAnalyticsKey, text);
        engine::Log::Info("No GameAnalyticsData Found");
    } else {
        engine::Log::Info("GameAnalyticsData Loaded From PlayerPrefs");
        if (!wrongTypes.empty()) {
            backup = KeepText(GameAnalyticsKey, text);
            engine::Log::Warning("GameAnalytics: members of the wrong type were read as false (" +
                                 wrongTypes + "); kept the stored text under \"" + backup + "\"");
        }
        *GAData = read;
    }
    loadedGA_ = true;
    if (!backup.empty()) {
        WriteGameAnalyticsData(false);
        FlushStore();
    }
    seenGA_ = GAData->ToJson();
    seenGAFlags_ = *GAData;
}

void PersistentDataManager::LateUpdate() {
    if (!loaded_ || !loadedGA_ || instance.get() != this) return;
    const double now = engine::Time::unscaledTime();
    // Changes made anywhere (grants, settings, the level counter) are noticed here, without every
    // caller saving. Fields as last seen mean the same text, so only a frame in which some field
    // changed serialises its record; the text decides whether that is a change to save.
    const GameData::Snapshot bits = GData->TakeSnapshot();
    if (bits != seenGameDataBits_) {
        seenGameDataBits_ = bits;
        if (GData->ToJson() != seenGameData_) {
            WriteGameData(true);
            if (!flushPending_) changeTime_ = now;
            flushPending_ = true;
        }
    }
    if (!(*GAData == seenGAFlags_)) {
        seenGAFlags_ = *GAData;
        if (GAData->ToJson() != seenGA_) {
            WriteGameAnalyticsData(true);
            if (!flushPending_) changeTime_ = now;
            flushPending_ = true;
        }
    }
    if (flushPending_ && now - changeTime_ >= kFlushDelay) FlushStore();
}

ENGINE_FIELD_CODE(PersistentDataManager);
