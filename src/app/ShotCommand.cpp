#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/RunSetup.h"
#include "app/ShotOptions.h"
#include "app/SimError.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderDevice.h"
#include "engine/ui/Button.h"
#include "platform/OffscreenContext.h"

namespace app {

// Renders real frames of a scene offscreen (EGL surfaceless, or a hidden window under Xvfb) and
// writes the last one as a PNG. Game time advances 1/60 s per frame whatever the real time.
namespace {
// Walks the path one part at a time from the roots down. It does not go back: for "A/B" it looks
// for B only under the A it settled on, and a part without a match gives null.
engine::Button* FindButton(engine::Engine& e, const std::string& path) {
    std::vector<engine::GameObject*> level(e.roots().begin(), e.roots().end());
    size_t start = 0;
    engine::GameObject* found = nullptr;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        found = nullptr;
        // There is no break, so among siblings of the same name the last one wins. Templates are
        // passed over at every level.
        for (engine::GameObject* o : level)
            if (!o->isTemplate() && o->name() == part) found = o;
        if (!found) return nullptr;
        level.clear();
        for (engine::Transform* t : found->transform().children()) level.push_back(&t->gameObject());
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return found ? found->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

int RunShot(const Args& args) {
    ShotOptions opt;
    std::string error;
    if (!ShotOptions::Parse(args, opt, error)) {
        std::fprintf(stderr, "hexpile shot: %s\n", error.c_str());
        return 2;
    }
    if (opt.help) return 0;
    // A fresh temporary data folder, and seed 0 unless --seed: the same picture every time.
    RunKind kind;
    kind.temporaryDataDir = true;
    kind.defaultSeed = 0;
    kind.screenWidth = opt.width;
    kind.screenHeight = opt.height;
    std::unique_ptr<RunSetup> setup;
    try {
        setup = std::make_unique<RunSetup>(opt, kind);
        setup->Start();
    } catch (const SimError& e) {
        std::fprintf(stderr, "hexpile shot: %s\n", e.what());
        return 2;
    }
    engine::Engine& engine = setup->engine();
    if (!setup->HasScene(opt.scene)) {
        std::fprintf(stderr, "hexpile shot: unknown scene '%s'\n", opt.scene.c_str());
        return 2;
    }
    const int samples = opt.samples < 0   ? engine::OffscreenContext::kAutoSamples
                        : opt.samples > 1 ? opt.samples
                                          : 0;
    auto context = engine::OffscreenContext::Create(opt.width, opt.height, &error, samples);
    if (!context) {
        std::fprintf(stderr, "hexpile shot: no GL ES 3 context: %s\n", error.c_str());
        return 1;
    }
    engine::Camera::SetScreenSize(opt.width, opt.height);
    auto device = std::make_unique<engine::gl::GlRenderDevice>(context->framebuffer());
    engine::gl::GlRenderDevice* gl = device.get();
    auto& renderer = engine.AddSubsystem<engine::RenderSystem>(engine, std::move(device));
    renderer.SetTargetSize(opt.width, opt.height);
    // The GL device must go while its context is still alive (the engine outlives the context).
    struct DropDevice {
        engine::RenderSystem& rs;
        ~DropDevice() { rs.SetDevice(nullptr); }
    } dropDevice{renderer};
    setup->LoadScene(opt.scene);
    // Panels opened for the picture: each button pressed a few frames after the last.
    for (const std::string& path : opt.presses) {
        for (int i = 0; i < 3; ++i) {
            engine.Step(1.0f / 60.0f);
            gl->Finish();
        }
        engine::Button* button = FindButton(engine, path);
        if (!button) {
            std::fprintf(stderr, "hexpile shot: no button '%s'\n", path.c_str());
            return 2;
        }
        button->Press();
    }
    // Without a window there is no buffer swap to end a frame: finish each one, or the GL queues
    // every frame's work and memory grows with the frame count.
    for (int i = 0; i < opt.frames; ++i) {
        engine.Step(1.0f / 60.0f);
        gl->Finish();
    }
    if (!gl->error().empty()) {
        std::fprintf(stderr, "hexpile shot: %s\n", gl->error().c_str());
        return 1;
    }

    std::vector<std::uint8_t> rgba;
    if (!context->ReadPixels(rgba, &error)) {
        std::fprintf(stderr, "hexpile shot: reading the picture failed: %s\n", error.c_str());
        return 1;
    }
    if (!engine::WritePng(opt.out, context->width(), context->height(), rgba)) {
        std::fprintf(stderr, "hexpile shot: cannot write '%s'\n", opt.out.c_str());
        return 1;
    }
    const engine::RenderStats& s = renderer.lastStats();
    std::printf("shot: %s %dx%d, %d frames, %d draw calls, %d instances, %d renderers, %s (%s), msaa %d\n",
                opt.out.c_str(), opt.width, opt.height, opt.frames, s.drawCalls, s.instances,
                renderer.lastRendererCount(), context->renderer().c_str(), context->backend(),
                context->samples());

    if (opt.benchFrames > 0) {
        // Whole frames (collect, batch, draw, wait for the GPU), scene logic excluded.
        using clock = std::chrono::steady_clock;
        double total = 0, best = 1e9;
        for (int i = 0; i < opt.benchFrames; ++i) {
            const auto t0 = clock::now();
            renderer.RenderFrame();
            gl->Finish();
            const double ms = std::chrono::duration<double, std::milli>(clock::now() - t0).count();
            total += ms;
            best = ms < best ? ms : best;
        }
        std::printf("bench: %d frames, mean %.2f ms, best %.2f ms per frame, %d draw calls, %d instances\n",
                    opt.benchFrames, total / opt.benchFrames, best, renderer.lastStats().drawCalls,
                    renderer.lastStats().instances);
    }
    return 0;
}

}  // namespace app
