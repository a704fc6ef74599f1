#pragma once

namespace DravellMonetization {

// The typed placement configuration: which network type serves each priority slot of each
// format (1 is the ad network of this game), and which moments and screens show an interstitial,
// a banner or a big banner. Built from the remote document (ServerIntegrationManager); the game's
// own flow runs on fixed priorities and switches.
struct MonetizationData {
    bool isTesting = false;
    int PI1 = 0, PI2 = 0, PI3 = 0, PI4 = 0, PI5 = 0, PI6 = 0, PI7 = 0;
    int PB1 = 0, PB2 = 0, PB3 = 0, PB4 = 0, PB5 = 0, PB6 = 0;
    int PR1 = 0, PR2 = 0, PR3 = 0, PR4 = 0, PR5 = 0, PR6 = 0, PR7 = 0;
    int PBB1 = 0, PBB2 = 0, PBB3 = 0, PBB4 = 0, PBB5 = 0, PBB6 = 0;
    bool PlayBtnInt = false, LevelBtnInt = false, CompleteInt = false, FailInt = false, PauseBtnInt = false,
         HomeBtnInt = false, ExitBtnInt = false;
    bool FirstSceneB = false, MainMenuB = false, SettingB = false, InfoB = false, ExitB = false,
         StoreB = false, LoadingB = false, LevelSelectionB = false, ModeSelectionB = false,
         CharacterSelectionB = false, GarageSelectionB = false, GamePlayB = false, PauseB = false,
         CompleteB = false, FailB = false, WatchVideoB = false, OtherSceneB = false;
    bool RewardedVideo = false, AppOpen = false;
    // No big-banner switch for the main menu or the gameplay screen.
    bool FirstSceneBB = false, SettingBB = false, InfoBB = false, ExitBB = false, StoreBB = false,
         LoadingBB = false, LevelSelectionBB = false, ModeSelectionBB = false, CharacterSelectionBB = false,
         GarageSelectionBB = false, PauseBB = false, CompleteBB = false, FailBB = false, WatchVideoBB = false,
         OtherSceneBB = false;
};

}  // namespace DravellMonetization
