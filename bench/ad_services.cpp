// The advertising services' share of a frame with every ad kind loaded, the banner on screen and
// its 20 s routine running, and the remote ad document parsed and checked.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "content/MonetizationSetup.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "game/monetization/ServerIntegrationManager.h"
#include "game/monetization/handling/AdmobMonetization.h"
#include "game/monetization/handling/MonetizationManager.h"
#include "sdk/MainThreadQueue.h"
#include "sdk/ServiceRun.h"
#include "sdk/ServiceSettings.h"
#include "sdk/ads/TestAdOverlay.h"

namespace {

using MonetizationDravell::MonetizationManager;

// A run whose services have come to rest: network ready, everything preloaded, banner shown.
struct ReadyRun {
    engine::PreferenceStore store;
    std::unique_ptr<engine::Engine> e;
    explicit ReadyRun(bool withServices) {
        engine::Log::SetTerminal(false);
        engine::PlayerPrefs::Use(&store);
        sdk::ServiceSettings::Current() = sdk::ServiceSettings{};
        sdk::BeginServicesRun();
        e = std::make_unique<engine::Engine>();
        sdk::MainThreadQueue::Install(*e);
        if (!withServices) return;
        content::EnsureMonetizationServices(*e);
        for (int i = 0; i < 60; ++i) e->Step(0.1f);
        MonetizationManager* m = MonetizationManager::instance.get();
        m->ShowBanner(true);
        if (!m->Admob->IsInterstitialLoaded() || !m->Admob->IsRewardedLoaded() ||
            !m->AppOpen->IsAppOpenLoaded() || !m->Admob->BannerLoaded)
            std::abort();
    }
    ~ReadyRun() {
        e.reset();
        engine::PlayerPrefs::Use(nullptr);
    }
};

void BM_EmptyEngineFrame(benchmark::State& state) {
    ReadyRun run(false);
    for (auto _ : state) run.e->Step(1.0f / 60);
}
BENCHMARK(BM_EmptyEngineFrame);

// The same frame with the services: the difference to BM_EmptyEngineFrame is their cost.
void BM_AdServicesFrame(benchmark::State& state) {
    ReadyRun run(true);
    for (auto _ : state) run.e->Step(1.0f / 60);
}
BENCHMARK(BM_AdServicesFrame);

// Only the services' own per-frame work: the queue drain, the manager's and the overlay's update.
void BM_AdServicesWork(benchmark::State& state) {
    ReadyRun run(true);
    MonetizationManager* m = MonetizationManager::instance.get();
    sdk::ads::TestAdOverlay* overlay = sdk::ads::TestAdOverlay::Current();
    double now = run.e->clock().unscaledTime();
    for (auto _ : state) {
        now += 1.0 / 60;
        sdk::MainThreadQueue::Get().Drain(now);
        m->Update();
        overlay->Update();
    }
}
BENCHMARK(BM_AdServicesWork);

std::string FullDocument() {
    nlohmann::json d = nlohmann::json::object();
    using S = ServerIntegrationManager::ServerDataAds;
    for (const S::Member& m : S::Members()) d[m.name] = m.kind == S::Kind::Priority ? "1" : "True";
    return d.dump();
}

void BM_AdDocumentParseAndCheck(benchmark::State& state) {
    const std::string text = FullDocument();
    ServerIntegrationManager manager;
    for (auto _ : state) {
        ServerIntegrationManager::ServerDataAds record;
        std::string error;
        if (ServerIntegrationManager::ParseServerDataAds(text, record, error) !=
            ServerIntegrationManager::Status::Ok)
            std::abort();
        benchmark::DoNotOptimize(manager.ToMonetizationData(record));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_AdDocumentParseAndCheck);

}  // namespace
