#include "game/PersistentDataManager.h"

#include <chrono>
#include <ctime>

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
    SaveGameData();
    SaveGameAnalyticsData();
    quitSaved_ = true;
}

std::string PersistentDataManager::KeepText(const char* key, const std::string& text) {
    const std::string stamp = engine::UtcStamp();
    std::string backup = std::string(key) + ".corrupt-" + stamp;
    for (int n = 2; engine::PlayerPrefs::HasKey(backup); ++n)
        backup = std::string(key) + ".corrupt-" + stamp + "-" + std::to_string(n);
    engine::PlayerPrefs::SetString(backup, text);
    engine::PlayerPrefs::Save();
    return backup;
}

std::string PersistentDataManager::KeepUnreadable(const char* key, const std::string& text) {
    const std::string backup = KeepText(key, text);
    engine::Log::Error(std::string("Stored ") + key + " could not be read; kept it under \"" + backup +
                       "\" and started from first-run values: " + text);
    return backup;
}

void PersistentDataManager::WriteGameData(bool log) {
    gameDataString = GData->ToJson();
    seenGameData_ = gameDataString;
    engine::PlayerPrefs::SetString(GameDataKey, gameDataString);
    if (log)
        engine::Log::Info("GameData Saved In PlayerPrefs: " + engine::PlayerPrefs::GetString(GameDataKey));
}

void PersistentDataManager::WriteGameAnalyticsData(bool log) {
    GAString = GAData->ToJson();
    seenGA_ = GAString;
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
    WriteGameData(true);
    FlushStore();
}

void PersistentDataManager::SaveGameAnalyticsData() {
    WriteGameAnalyticsData(true);
    FlushStore();
}

void PersistentDataManager::LoadGameData() {
    const std::string text = engine::PlayerPrefs::GetString(GameDataKey, "");
    GameData read;
    std::string wrongTypes;
    const bool ok = !text.empty() && GameData::FromJson(text, read, &wrongTypes);
    if (!ok) {
        if (!text.empty()) KeepUnreadable(GameDataKey, text);
        if (onFirstRun)
            onFirstRun();
        else
            GData->ApplyFirstRunValues();
    } else {
        engine::Log::Info("GameData Loaded From PlayerPrefs");
        if (!wrongTypes.empty()) {
            // The next save would drop those values for good: keep the text as it was.
            const std::string backup = KeepText(GameDataKey, text);
            engine::Log::Warning("GameData: members of the wrong type were read as 0 (" + wrongTypes +
                                 "); kept the stored text under \"" + backup + "\"");
        }
        GData->CopyDataFrom(read);
        if (GData->PlayerLevel < 0) {
            engine::Log::Warning("GameData: stored PlayerLevel " + std::to_string(GData->PlayerLevel) +
                                 " is negative; playing level 1");
            GData->PlayerLevel = 0;
        }
    }
    // What is in memory now counts as unchanged: a first start writes nothing until something
    // changes or the game quits.
    seenGameData_ = GData->ToJson();
    loaded_ = true;
}

void PersistentDataManager::LoadGameAnalyticsData() {
    const std::string text = engine::PlayerPrefs::GetString(GameAnalyticsKey, "");
    GA read;
    std::string wrongTypes;
    if (text.empty() || !GA::FromJson(text, read, &wrongTypes)) {
        if (!text.empty()) KeepUnreadable(GameAnalyticsKey, text);
        engine::Log::Info("No GameAnalyticsData Found");
    } else {
        engine::Log::Info("GameAnalyticsData Loaded From PlayerPrefs");
        if (!wrongTypes.empty()) {
            const std::string backup = KeepText(GameAnalyticsKey, text);
            engine::Log::Warning("GameAnalytics: members of the wrong type were read as false (" +
                                 wrongTypes + "); kept the stored text under \"" + backup + "\"");
        }
        *GAData = read;
    }
    seenGA_ = GAData->ToJson();
}

void PersistentDataManager::LateUpdate() {
    if (!loaded_ || instance.get() != this) return;
    const double now = engine::Time::unscaledTime();
    // Serialising the records costs a few microseconds a frame; it is the simplest way to notice
    // changes made anywhere (grants, settings, the level counter) without every caller saving.
    if (GData->ToJson() != seenGameData_) {
        WriteGameData(true);
        if (!flushPending_) changeTime_ = now;
        flushPending_ = true;
    }
    if (GAData->ToJson() != seenGA_) {
        WriteGameAnalyticsData(true);
        if (!flushPending_) changeTime_ = now;
        flushPending_ = true;
    }
    if (flushPending_ && now - changeTime_ >= kFlushDelay) FlushStore();
}
