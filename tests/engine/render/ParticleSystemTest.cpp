#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// An effect template as content builds it: inactive prototype, copied where a match happens.
GameObject* MakeEffect(Engine& e) {
    GameObject* fx = e.CreateGameObject("MatchParticle");
    fx->SetActive(false);
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 12;
    ps->startLifetime = 0.5f;
    fx->AddComponent<ParticleSystemRenderer>();
    return fx;
}

}  // namespace

TEST(ParticleSystem, BurstsOnCreationAndLivesOnGameTime) {
    Engine e;
    GameObject* tmpl = MakeEffect(e);
    EXPECT_FALSE(tmpl->GetComponent<ParticleSystem>()->isAlive());
    GameObject* fx = e.Instantiate(*tmpl, Vector3{1, 2, 3}, Quaternion::identity);
    fx->SetActive(true);
    auto* ps = fx->GetComponent<ParticleSystem>();
    ASSERT_EQ(ps->particles().size(), 12u);

    Time::SetTimeScale(0);  // paused game: the burst holds still
    for (int i = 0; i < 5; ++i) e.Step(0.05f);
    EXPECT_EQ(ps->particles().size(), 12u);
    EXPECT_EQ(ps->particles()[0].age, 0.0f);

    Time::SetTimeScale(1);
    e.Step(0.05f);
    EXPECT_GT(ps->particles()[0].offset.Magnitude(), 0.0f);
    for (int i = 0; i < 20; ++i) e.Step(0.05f);  // 1 s: past every lifetime (<= 0.65 s)
    EXPECT_FALSE(ps->isAlive());
}

// The effect's colour is set on its renderer's material (the match colour) and reaches every
// particle; effects never draw from the game's random generator.
TEST(ParticleSystem, ColourComesFromTheRendererAndRandomStaysUntouched) {
    Engine e;
    auto& rs = e.AddSubsystem<RenderSystem>(e);
    e.CreateGameObject("Cam")->transform().SetPosition({0, 0, -10});
    e.roots().back()->AddComponent<Camera>();
    GameObject* tmpl = MakeEffect(e);

    Random::InitState(42);
    const int expected = Random(42).Range(0, 1000000);
    GameObject* fx = e.Instantiate(*tmpl);
    fx->SetActive(true);
    fx->GetComponentInChildren<ParticleSystemRenderer>()->material()->SetColor({1, 0.5f, 0, 1});
    EXPECT_EQ(Random::Global().Range(0, 1000000), expected);

    rs.RenderFrame();
    const auto& pass = static_cast<const NullRenderDevice&>(rs.device()).lastPasses().at(0);
    ASSERT_EQ(pass.instances.size(), 12u);
    for (const InstanceData& d : pass.instances) {
        EXPECT_FLOAT_EQ(d.color[0], 1.0f);
        EXPECT_FLOAT_EQ(d.color[1], 0.5f);
        EXPECT_FLOAT_EQ(d.color[2], 0.0f);
    }
    EXPECT_EQ(pass.batches.size(), 1u);
    EXPECT_EQ(pass.batches[0].shader, ShaderKind::Particle);
}
