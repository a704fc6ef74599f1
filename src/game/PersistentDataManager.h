#pragma once

#include <functional>
#include <string>

#include "engine/core/ComponentT.h"
#include "engine/core/Ref.h"
#include "game/GA.h"
#include "game/GameData.h"

// Keeps the player record (GameData) and the analytics record (GA) in the preference store as
// JSON text, under "GameData" and "GameAnalytics". One per process: the first one created stays
// across scene loads; later copies destroy themselves.
//
// When saves happen:
// - SaveGameData() (every coin change, ad removal) and quit write the record and flush the
//   store to disk at once.
// - Any other change to either record (power-ups granted or used, settings, level, keys) is
//   noticed at the end of the frame it happened in and written into the store at once; the store
//   reaches the disk within a second, and in any case when the window loses focus or the game
//   quits (the platform flushes the store then). A player who closes or leaves the game keeps
//   what they were given.
class PersistentDataManager : public engine::ComponentT<PersistentDataManager> {
  public:
    static engine::Ref<PersistentDataManager> instance;
    static constexpr const char* GameDataKey = "GameData";
    static constexpr const char* GameAnalyticsKey = "GameAnalytics";
    // Unsaved changes reach the disk at most this long after they were noticed (unscaled time).
    static constexpr double kFlushDelay = 1.0;

    GameData* GData;  // the run's record unless a test or scene sets another
    GA* GAData;       // the `_GA` record (a leading underscore before a capital is reserved in C++)
    std::string gameDataString;  // the last text written for each record, for inspection
    std::string GAString;
    // Runs on a first start (no stored record): the game manager's UserComingFirstTime().
    // Without one, the first-run values are written into GData directly.
    std::function<void()> onFirstRun;

    PersistentDataManager();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Saves both records and flushes; the engine's quit path and OnDestroy of the live instance.
    // Before the records were loaded it saves nothing: memory holds first-run values then.
    void OnApplicationQuit() override;

    void SaveGameData();
    void LoadGameData();
    void SaveGameAnalyticsData();
    void LoadGameAnalyticsData();

  private:
    // Keeps text that could not be read under "<key>.corrupt-<UTC time>", so the first-run
    // values that follow never wipe it out.
    static std::string KeepUnreadable(const char* key, const std::string& text);
    // Stores `text` under a fresh "<key>.corrupt-<UTC time>" key and returns the key; the load
    // flushes it together with the repaired record.
    static std::string KeepText(const char* key, const std::string& text);
    // The text under a record's key; a value that is not text comes back printed, as damage.
    static std::string StoredText(const char* key);
    void WriteGameData(bool log);
    void WriteGameAnalyticsData(bool log);
    void FlushStore();

    std::string seenGameData_;  // the record as last loaded or written, to notice changes
    std::string seenGA_;
    // The fields behind seenGameData_ / seenGA_ (or seen since with the same text): while they
    // are unchanged the text is too, so a frame with no change serialises nothing.
    GameData::Snapshot seenGameDataBits_{};
    GA seenGAFlags_;
    bool loaded_ = false;    // GameData read from the store: only then is it ever written back
    bool loadedGA_ = false;  // the same for GA
    bool quitSaved_ = false;
    bool flushPending_ = false;
    double changeTime_ = 0;

    ENGINE_FIELDS(GData, GAData, gameDataString, GAString, onFirstRun, seenGameData_, seenGA_,
                  seenGameDataBits_, seenGAFlags_, loaded_, loadedGA_, quitSaved_, flushPending_, changeTime_)
};
