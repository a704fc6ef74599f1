/*
 * Draws test ads with the engine's own UI and runs the life of a full-screen card. ShowCard stores
 * the ad and builds its card, Update counts down in unscaled time and fires onCountdownEnded once,
 * and CloseCard takes the card down and then fires onClosed. Banners need no calls from their
 * views: each Update compares the live BannerViews with the strips on screen and removes or builds
 * strips to match. Focus and pause events are turned into an AppState and handed to onAppState.
 */
#include "sdk/ads/TestAdOverlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "sdk/ads/BannerView.h"

namespace sdk::ads {

namespace ui = engine::ui;

using engine::Color;
using engine::Vector2;

namespace {

engine::Ref<TestAdOverlay> gOverlay;

// A phone is about 360 density-independent pixels wide: three reference units each.
constexpr float kUnitsPerDp = 3.0f;

// Gives the point in screen fractions, with y = 1 at the top edge. SyncBanners uses it as both
// anchor and pivot. A value that matches no case lands at the bottom centre.
Vector2 AnchorOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top:
            return {0.5f, 1};
        case AdPosition::Bottom:
            return {0.5f, 0};
        case AdPosition::TopLeft:
            return {0, 1};
        case AdPosition::TopRight:
            return {1, 1};
        case AdPosition::BottomLeft:
            return {0, 0};
        case AdPosition::BottomRight:
            return {1, 0};
        case AdPosition::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0};
}

const char* CardTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Rewarded:
            return "Rewarded video";
        case AdKind::AppOpen:
            return "App open ad";
        default:
            return "Interstitial";
    }
}

}  // namespace

TestAdOverlay& TestAdOverlay::Ensure(engine::Engine& e) {
    // An overlay that belongs to another engine is not reused; a new one is built and takes its
    // place in gOverlay.
    if (gOverlay && &gOverlay->gameObject().engine() == &e) return *gOverlay;
    engine::GameObject* root = ui::OverlayCanvas(e, "Test Ads", kSortingOrder);
    gOverlay = root->AddComponent<TestAdOverlay>();
    return *gOverlay;
}

// Only looks the overlay up and does not create one, so the result can be null before Ensure has
// run.
TestAdOverlay* TestAdOverlay::Current() {
    return gOverlay.get();
}

// Goes by the stored ad, which CloseCard clears before onClosed runs; a handler called from there
// already sees false.
bool TestAdOverlay::CardShowing() {
    return gOverlay && gOverlay->ad_.has_value();
}

void TestAdOverlay::ShowCard(AdCard ad) {
    // Stored first, because the labels below and RefreshCountdown read the ad from ad_.
    ad_ = std::move(ad);
    remaining_ = ad_->seconds;
    ended_ = false;
    const bool rewarded = ad_->kind == AdKind::Rewarded;

    engine::GameObject* card = ui::Backdrop(transform(), "Test Ad", Color(0.10f, 0.11f, 0.16f, 0.97f));
    card_ = card;
    engine::Transform& t = card->transform();
    const Color white(1, 1, 1, 1), dim(0.75f, 0.78f, 0.88f, 1);
    ui::Panel(t, "Frame", {0.5f, 0.5f}, {0, 60}, {900, 1100}, Color(0.18f, 0.20f, 0.29f, 1), 40);
    ui::Label(t, "Title", "TEST AD", {0.5f, 0.5f}, {0, 460}, {860, 140}, 120, Color(1.0f, 0.82f, 0.25f, 1));
    ui::Label(t, "Kind", CardTitle(ad_->kind), {0.5f, 0.5f}, {0, 320}, {860, 90}, 70, white);
    ui::Label(t, "Unit", "unit " + ad_->unitId, {0.5f, 0.5f}, {0, 220}, {860, 60}, 34, dim);
    ui::Label(t, "Personalisation", ad_->nonPersonalized ? "non-personalised" : "personalised", {0.5f, 0.5f},
              {0, 160}, {860, 60}, 34, dim);
    ui::Label(t, "Network", "Hexpile local test network - no real ad is shown", {0.5f, 0.5f}, {0, -40},
              {860, 60}, 34, dim);
    countdown_ = ui::Label(t, "Countdown", "", {0.5f, 0.5f}, {0, -180}, {860, 100}, 64, white);
    // Stays null for the other kinds, and RefreshCountdown checks for that before hiding it.
    hint_ = nullptr;
    if (rewarded)
        hint_ = ui::Label(t, "Hint", "Closing before the end earns no reward", {0.5f, 0.5f}, {0, -270},
                          {860, 60}, 34, dim);
    // Capturing this is enough: the card hangs under the overlay's own transform.
    ui::TextButton(t, "Close", "Close", {0.5f, 0.5f}, {0, -390}, {420, 140}, Color(0.85f, 0.30f, 0.30f, 1),
                   [this] { CloseCard(); });
    // Fills the empty countdown label now, so the card does not wait for the next Update to show
    // its time.
    RefreshCountdown();
}

// Rounds up, so a card with 4.2 seconds left reads 5 and one with 0.3 left still reads 1. The
// running text gives way to the closing text once Update sets ended_.
void TestAdOverlay::RefreshCountdown() {
    if (!countdown_) return;
    const bool rewarded = ad_ && ad_->kind == AdKind::Rewarded;
    if (!ended_) {
        const int s = static_cast<int>(std::ceil(remaining_));
        countdown_->text = (rewarded ? "Reward in " : "Ad ends in ") + std::to_string(s);
    } else {
        countdown_->text = rewarded ? "Reward earned - close the ad" : "You can close the ad";
        // Closing now loses nothing: the warning would only alarm.
        if (engine::Text* hint = hint_.get()) hint->gameObject().SetActive(false);
    }
}

// Closing before the countdown ends skips onCountdownEnded, which only Update calls; that is how
// an early close earns nothing. A second call finds no ad and does nothing.
void TestAdOverlay::CloseCard() {
    if (!ad_) return;
    // The ad moves to a local and the members are cleared before onClosed runs, so the handler may
    // show another card without having it wiped here.
    AdCard ad = std::move(*ad_);
    ad_.reset();
    if (card_) gameObject().engine().Destroy(card_.get());
    card_ = nullptr;
    countdown_ = nullptr;
    hint_ = nullptr;
    if (ad.onClosed) ad.onClosed();
}

void TestAdOverlay::Update() {
    if (ad_ && !ended_) {
        // Real time: the level-end panels slow game time almost to a stop, an ad must not.
        remaining_ -= engine::Time::unscaledDeltaTime();
        if (remaining_ <= 0) {
            // Clamped so that cardRemaining() does not go negative after a long frame: 0.1 left
            // minus a 0.5 step would give -0.4.
            remaining_ = 0;
            // Set before the callback, and the test at the top then keeps the countdown from
            // ending twice.
            ended_ = true;
            if (ad_->onCountdownEnded) ad_->onCountdownEnded();
        }
        RefreshCountdown();
    }
    // Runs with or without a card, so banner strips follow their views at all times.
    SyncBanners();
}

// First drops strips whose view is hidden or gone, then builds the missing ones. A strip keeps the
// anchor, size and text read when it was built until its view is hidden or gone.
void TestAdOverlay::SyncBanners() {
    auto banners = BannerView::Live();
    for (auto it = strips_.begin(); it != strips_.end();) {
        bool keep = false;
        // The map key is only compared with live views and not dereferenced, because its view may
        // already have been destroyed.
        for (auto& b : banners)
            if (b.get() == it->first && b->visible()) keep = true;
        if (!keep) {
            if (it->second) gameObject().engine().Destroy(it->second.get());
            it = strips_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& b : banners) {
        if (!b->visible() || strips_.count(b.get())) continue;
        const Vector2 anchor = AnchorOf(b->position());
        // A 320x50 view becomes 960x150 units, which gives the caption a box 67.5 high and a text
        // size of 48.
        const Vector2 size(b->size().width * kUnitsPerDp, b->size().height * kUnitsPerDp);
        const std::string name = b->kind() == AdKind::BigBanner ? "Big Banner" : "Banner";
        engine::GameObject* strip =
            ui::Panel(transform(), name, anchor, {0, 0}, size, Color(0.98f, 0.86f, 0.35f, 1));
        // With the pivot on the anchor and no offset, the strip lies against its edge from the
        // inside; a centred pivot would push half of it off screen.
        strip->GetComponent<engine::RectTransform>()->pivot = anchor;
        const std::string caption =
            "Test banner " + std::to_string(b->size().width) + "x" + std::to_string(b->size().height);
        ui::Label(strip->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 20}, {size.x, size.y * 0.45f},
                  size.y * 0.32f, Color(0.15f, 0.15f, 0.2f, 1));
        ui::Label(strip->transform(), "Unit", b->unitId(), {0.5f, 0.5f}, {0, -size.y * 0.28f},
                  {size.x, size.y * 0.3f}, size.y * 0.18f, Color(0.3f, 0.3f, 0.35f, 1));
        strips_[b.get()] = strip;
        if (card_) card_->transform().SetAsLastSibling();  // a full-screen ad stays on top
    }
}

// True means foreground here, while true means background in OnApplicationPause. Repeats are not
// filtered, so a handler may hear the same state twice.
void TestAdOverlay::OnApplicationFocus(bool hasFocus) {
    if (onAppState) onAppState(hasFocus ? AppState::Foreground : AppState::Background);
}

void TestAdOverlay::OnApplicationPause(bool paused) {
    if (onAppState) onAppState(paused ? AppState::Background : AppState::Foreground);
}

}  // namespace sdk::ads

ENGINE_FIELD_CODE(sdk::ads::TestAdOverlay);
