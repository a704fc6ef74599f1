/*
 * Keeps a list of the banner views and lets each ask the test network for an ad, with the answer
 * arriving later through the main-thread queue. Loading, showing, hiding and destroying all go
 * through CountVisibility, which turns flag changes into one count per appearance. The list holds
 * weak pointers, so a view lives only as long as someone else owns it.
 */
#include "sdk/ads/BannerView.h"

#include <utility>
#include <vector>

#include "sdk/MainThreadQueue.h"
#include "sdk/ads/MobileAds.h"

namespace sdk::ads {

namespace {

std::vector<std::weak_ptr<BannerView>>& Registry() {
    static std::vector<std::weak_ptr<BannerView>> views;
    return views;
}

}  // namespace

BannerView::BannerView(AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : kind_(kind), unitId_(std::move(unitId)), size_(size), position_(position) {}

std::shared_ptr<BannerView> BannerView::Create(AdKind kind, std::string unitId, AdSize size,
                                               AdPosition position) {
    // Shared ownership is required: LoadAd uses weak_from_this, which is empty for a view built
    // any other way, and its answers would be dropped.
    auto view = std::make_shared<BannerView>(kind, std::move(unitId), size, position);
    Registry().push_back(view);
    MobileAds::EnsureOverlay();
    return view;
}

std::vector<std::shared_ptr<BannerView>> BannerView::Live() {
    std::vector<std::shared_ptr<BannerView>> out;
    auto& views = Registry();
    // Dropped and destroyed views leave the list here, not at the moment they go.
    std::erase_if(views, [](const auto& w) {
        auto b = w.lock();
        return !b || b->destroyed();
    });
    for (auto& w : views)
        if (auto b = w.lock()) out.push_back(std::move(b));
    return out;
}

void BannerView::DestroyAll() {
    auto& views = Registry();
    for (auto& w : views)
        if (auto b = w.lock()) b->Destroy();
    views.clear();
}

void BannerView::LoadAd(const AdRequest& request) {
    if (destroyed_) return;
    ++loadRequests_;
    const MobileAds::LoadPlan plan = MobileAds::PlanLoad(kind_, request);
    // With no answer planned, neither callback runs, though the request has been counted.
    if (!plan.answers) return;
    std::weak_ptr<BannerView> self = weak_from_this();
    MainThreadQueue::Get().Submit(MainThreadQueue::Now() + plan.latency,
                                  [self, fill = plan.fill]() -> MainThreadQueue::Task {
                                      return [self, fill] {
                                          // The view may have gone during the latency; the answer
                                          // is then neither counted nor reported.
                                          auto view = self.lock();
                                          if (!view || view->destroyed_) return;
                                          MobileAds::KindStats& st = MobileAds::stats(view->kind_);
                                          ++(fill ? st.loaded : st.loadFailed);
                                          // A failed reload also clears an earlier ad, so a banner
                                          // on screen disappears.
                                          view->loaded_ = fill;
                                          view->CountVisibility();
                                          if (fill) {
                                              if (view->OnBannerAdLoaded) view->OnBannerAdLoaded();
                                          } else if (view->OnBannerAdLoadFailed) {
                                              view->OnBannerAdLoadFailed(AdError{3, "No fill."});
                                          }
                                      };
                                  });
}

void BannerView::Show() {
    shown_ = true;
    CountVisibility();
}

void BannerView::Hide() {
    shown_ = false;
    CountVisibility();
}

void BannerView::Destroy() {
    destroyed_ = true;
    CountVisibility();
}

void BannerView::CountVisibility() {
    const bool now = visible();
    // Only the step from hidden to visible counts. Show before the ad arrives adds nothing, the
    // fill makes it 1, a second fill leaves it at 1, and Hide then Show makes it 2.
    if (now && !wasVisible_) ++MobileAds::stats(kind_).shown;
    wasVisible_ = now;
}

}  // namespace sdk::ads
