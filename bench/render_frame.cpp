// Render cost of a full board: 37 cells carrying 400 pieces (10 or 11 per cell, mixed colours),
// a world label and the screen bar, at 720 x 1280. GL frames run on whatever context the machine
// offers (llvmpipe here); the null-device figure is the CPU side alone (walk, batch, sort).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/RenderTestScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "platform/OffscreenContext.h"

using namespace engine;

namespace {

constexpr int kWidth = 720, kHeight = 1280, kPieces = 400;

void BuildScene(Engine& e) {
    content::BuildRenderTestScene(e);
    content::FillRenderTestBoard(e, kPieces);
}

void BM_FullBoardFrameGl(benchmark::State& state) {
    std::string error;
    auto ctx = OffscreenContext::Create(kWidth, kHeight, &error, static_cast<int>(state.range(0)));
    if (!ctx) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    Engine e;
    Camera::SetScreenSize(kWidth, kHeight);
    auto dev = std::make_unique<gl::GlRenderDevice>(ctx->framebuffer());
    gl::GlRenderDevice* gl = dev.get();
    auto& rs = e.AddSubsystem<RenderSystem>(e, std::move(dev));
    rs.SetTargetSize(kWidth, kHeight);
    e.scenes().RegisterScene("Bench", BuildScene);
    e.scenes().LoadSceneNow("Bench");
    for (int i = 0; i < 3; ++i) e.Step(1.0f / 60.0f);  // warm up: shaders, buffers, atlases
    for (auto _ : state) {
        e.Step(1.0f / 60.0f);
        gl->Finish();
    }
    state.counters["draw_calls"] = rs.lastStats().drawCalls;
    state.counters["instances"] = rs.lastStats().instances;
    state.SetLabel(ctx->renderer() + (state.range(0) < 0 ? ", auto" : "") + ", msaa " +
                   std::to_string(ctx->samples()));
}
// Process CPU time counts the rasteriser threads too: on a busy machine it is the steadier figure.
// -1 is the automatic choice `hexpile shot` makes (no multisampling on a software rasteriser).
BENCHMARK(BM_FullBoardFrameGl)
    ->Arg(-1)
    ->Arg(0)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->MeasureProcessCPUTime();

void BM_FullBoardFrameNull(benchmark::State& state) {
    Engine e;
    Camera::SetScreenSize(kWidth, kHeight);
    auto& rs = e.AddSubsystem<RenderSystem>(e);
    e.scenes().RegisterScene("Bench", BuildScene);
    e.scenes().LoadSceneNow("Bench");
    e.Step(1.0f / 60.0f);
    for (auto _ : state) rs.RenderFrame();
    state.counters["draw_calls"] = rs.lastStats().drawCalls;
    state.counters["instances"] = rs.lastStats().instances;
}
BENCHMARK(BM_FullBoardFrameNull)->Unit(benchmark::kMillisecond);

}  // namespace
