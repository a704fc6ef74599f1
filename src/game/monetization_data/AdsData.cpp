/*
 * Keeps, for banners and big banners separately, the list of networks with a loaded ad and the
 * smallest index among them; both formats share the same two helpers.
 */
#include "game/monetization_data/AdsData.h"

#include <algorithm>

namespace DravellMonetization {

namespace {

// With {2, 0} and an incoming 2, the list becomes {2, 0, 2}, is reduced to {2, 0}, and the minimum
// is 0.
void LoadSuccess(std::vector<int>& list, int& minimum, int comingIndex) {
    list.push_back(comingIndex);
    std::vector<int> unique;
    unique.reserve(list.size());
    for (int v : list)
        if (std::find(unique.begin(), unique.end(), v) == unique.end()) unique.push_back(v);
    list = std::move(unique);
    // The list holds at least the index just added, so min_element has something to point to.
    minimum = *std::min_element(list.begin(), list.end());
}

void LoadFail(std::vector<int>& list, int comingIndex) {
    auto it = std::find(list.begin(), list.end(), comingIndex);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void AdsData::OnBannerLoadSuccess(int comingIndex) {
    LoadSuccess(CurrentBannerPriorities, MinNumberBannerList, comingIndex);
}
void AdsData::OnBannerLoadFail(int comingIndex) {
    LoadFail(CurrentBannerPriorities, comingIndex);
}
void AdsData::OnBigBannerLoadSuccess(int comingIndex) {
    LoadSuccess(CurrentBigBannerPriorities, MinNumberBigBannerList, comingIndex);
}
void AdsData::OnBigBannerLoadFail(int comingIndex) {
    LoadFail(CurrentBigBannerPriorities, comingIndex);
}

}  // namespace DravellMonetization
