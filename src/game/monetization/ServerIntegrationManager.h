#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "game/monetization_data/MonetizationData.h"
#include "sdk/WebClient.h"

// The remote form of the ad placement configuration and the download that turns such a document
// into a record. The game starts nothing here (its start-up step and the step that would set the
// game data from the server are empty); the path is ready for a server of the game's operator.
//
// A download never holds up a frame: it runs on a thread of its own with a time-out and a size
// cap, and its result comes back on the main thread as an explicit status. Every member is checked
// (text, known range) before anything is used; a bad document changes nothing and the last good
// record is kept.
class ServerIntegrationManager : public engine::ComponentT<ServerIntegrationManager> {
  public:
    // The document: a JSON object whose members are all text ("1", "true"), read into properties of
    // the same names. A fresh record has every property empty.
    struct ServerDataAds {
        std::string isTesting;
        std::string PI1, PI2, PI3, PI4, PI5, PI6, PI7;
        std::string PB1, PB2, PB3, PB4, PB5, PB6;
        std::string PR1, PR2, PR3, PR4, PR5, PR6, PR7;
        std::string PBB1, PBB2, PBB3, PBB4, PBB5, PBB6;
        std::string PlayBtnInt, LevelBtnInt, CompleteInt, FailInt, PauseBtnInt, HomeBtnInt, ExitBtnInt;
        std::string RewardedVideo, AppOpen;
        std::string FirstSceneB, MainMenuB, SettingB, InfoB, ExitB, StoreB, LoadingB, LevelSelectionB,
            ModeSelectionB, CharacterSelectionB, GarageSelectionB, GamePlayB, PauseB, CompleteB, FailB,
            WatchVideoB, OtherSceneB;
        std::string FirstSceneBB, SettingBB, InfoBB, ExitBB, StoreBB, LoadingBB, LevelSelectionBB,
            ModeSelectionBB, CharacterSelectionBB, GarageSelectionBB, PauseBB, CompleteBB, FailBB,
            WatchVideoBB, OtherSceneBB;

        enum class Kind { Switch, Priority };
        struct Member {
            const char* name;
            std::string ServerDataAds::*text;
            Kind kind;
        };
        // The properties in declaration order (68: the 26 priority slots and 42 switches).
        static const std::vector<Member>& Members();
    };

    enum class Status {
        Ok,
        DownloadFailed,  // see `download` for the transport's own status
        NotJson,         // the text does not parse
        Invalid          // parses, but a member is of the wrong type or out of range
    };

    template <class T>
    struct DownloadResult {
        Status status = Status::DownloadFailed;
        sdk::WebClient::Status download = sdk::WebClient::Status::Ok;
        std::string error;  // one line naming what was wrong; empty on success
        T record{};         // a fresh record unless status is Ok
    };

    // Largest document accepted and longest text of one member.
    static constexpr std::size_t kMaxDocumentBytes = 16 * 1024;
    static constexpr std::size_t kMaxValueLength = 16;
    // Network types a priority slot may name: 0 none, 1 this game's network, 2 the second one.
    static constexpr int kMaxNetworkType = 2;

    // The record of the last document that passed every check (none before the first).
    std::optional<ServerDataAds> lastGood;
    std::optional<DravellMonetization::MonetizationData> lastGoodData;
    Status lastStatus = Status::DownloadFailed;
    std::string lastError;

    void Start() override {}
    void GdataInitializationFromServer() {}
    int PrioritySetFromServer(int value) const { return value; }
    bool IsTestingCheckSetFromServer(bool status) const { return status; }
    bool ChecksSetFromServer(bool status) const { return status; }

    // Downloads and checks a document of type T (here ServerDataAds); `done` runs on the main
    // thread. Returns at once.
    template <class T>
    static void _download_serialized_json_data(const std::string& url,
                                               std::function<void(DownloadResult<T>)> done,
                                               sdk::WebClient::Limits limits = DefaultLimits());
    static sdk::WebClient::Limits DefaultLimits();

    // Downloads the ad document and, when it is good, keeps it as lastGood / lastGoodData.
    // `done` (optional) sees the result after the fields are updated.
    void LoadAdConfig(const std::string& url,
                      std::function<void(const DownloadResult<ServerDataAds>&)> done = {},
                      sdk::WebClient::Limits limits = DefaultLimits());

    // The checks on their own (also what the download runs): parse the text, check every member.
    static Status ParseServerDataAds(std::string_view text, ServerDataAds& out, std::string& error);
    // Text values to the typed record through the three conversion steps; the record must have
    // passed ParseServerDataAds (empty members give false / 0).
    DravellMonetization::MonetizationData ToMonetizationData(const ServerDataAds& record) const;

    static const char* Name(Status s);  // "ok", "downloadFailed", "notJson", "invalid"

    ENGINE_FIELDS()
    ENGINE_RUNTIME(lastGood, lastGoodData, lastStatus, lastError)
};

// The one document type: defined in ServerIntegrationManager.cpp.
template <>
void ServerIntegrationManager::_download_serialized_json_data<ServerIntegrationManager::ServerDataAds>(
    const std::string& url, std::function<void(DownloadResult<ServerDataAds>)> done,
    sdk::WebClient::Limits limits);
