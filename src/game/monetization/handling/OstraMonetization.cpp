/*
 * Keeps the two placement ids it is constructed with and, when one is reported loaded, raises the
 * matching readiness flag, which nothing here lowers again.
 */
#include "game/monetization/handling/OstraMonetization.h"

#include <utility>

OstraMonetization::OstraMonetization(const std::string&, std::string IntID, std::string RewID, bool)
    : InterstitialPlacementId(std::move(IntID)), RewardedPlacementId(std::move(RewID)) {}

void OstraMonetization::OnOstraAdsAdLoaded(const std::string& placementId) {
    if (placementId == InterstitialPlacementId)
        isInterstitialReady = true;
    else if (placementId == RewardedPlacementId)
        isRewardedReady = true;
}
