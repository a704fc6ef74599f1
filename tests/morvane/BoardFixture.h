#pragma once

// A small board for the template's tests: a showcase root with its check queue, cells on layer 1
// with a sphere query that reaches exactly the cells next to them, and pieces whose colour lives
// in their renderer. Cells stand 1 unit apart; pieces are spaced 0.104 like the cells expect.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ColorManager.h"
#include "morvane/Host.h"
#include "morvane/ParabolicJump.h"
#include "morvane/RenderAccess.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SphereCaster.h"

namespace morvane_test {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

inline const Color kRed{0.9f, 0.1f, 0.1f, 1};
inline const Color kBlue{0.1f, 0.2f, 0.9f, 1};
inline const Color kGreen{0.1f, 0.8f, 0.2f, 1};
inline const Color kYellow{0.95f, 0.85f, 0.1f, 1};

// Records what the template tells the game.
struct RecordingHost : Morvane::Host {
    int level = 3;
    bool powerUp = false;
    int vibrations = 0;
    int checkpoints = 0;
    int failChecks = 0;
    int clearingPasses = 0;
    // The order of the quiet-board calls ("clear", "fail").
    std::vector<std::string> calls;
    // Runs the clearing test on every cell when the board is quiet, as the game does.
    bool clearOnQuiet = false;

    int PlayerLevel() const override { return level; }
    void Vibrate() override { ++vibrations; }
    bool StackHammerPowerUp() const override { return powerUp; }
    void CheckPointUpdated() override { ++checkpoints; }
    void StartFindingSameStackAndDeletionProcess() override {
        ++clearingPasses;
        calls.push_back("clear");
        if (clearOnQuiet)
            for (auto* c : engine::FindObjectsOfType<Morvane::CheckNeighbours>())
                c->StartCheckMatchingColorsInStack(false);
    }
    void StartCheckForFail() override {
        ++failChecks;
        calls.push_back("fail");
    }
};

class Board {
  public:
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kSpacing = 0.104f;

    engine::Engine engine;
    RecordingHost host;
    Morvane::Host::Scope hostScope{host};
    GameObject* root = nullptr;
    GameObject* cells = nullptr;
    Morvane::CheckNeighboursQueue* queue = nullptr;

    Board() {
        engine::Log::ClearLines();
        root = engine.CreateGameObject("Board");
        root->AddComponent<Morvane::ShowcaseParent>();
        queue = engine.CreateGameObject("Queue", &root->transform())
                    ->AddComponent<Morvane::CheckNeighboursQueue>();
        cells = engine.CreateGameObject("Cells", &root->transform());
    }

    GameObject* Cell(Vector3 pos, const std::string& name = "Cell") {
        GameObject* c = engine.CreateGameObject(name, &cells->transform());
        c->transform().SetPosition(pos);
        c->SetLayer(1);
        c->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        c->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Lit("Cell", Color(0.5f, 0.5f, 0.5f, 1)));
        c->AddComponent<Morvane::ColorManager>();
        c->AddComponent<Morvane::SphereCaster>();
        c->AddComponent<Morvane::CheckNeighbours>();
        return c;
    }

    // A piece on top of the holder's stack, at the slot of its index.
    GameObject* Piece(GameObject* holder, Color color) {
        engine::Transform& h = holder->transform();
        GameObject* p = engine.CreateGameObject("Piece", &h);
        p->transform().SetPosition(h.position() +
                                   Vector3::up * kSpacing * static_cast<float>(h.childCount()));
        p->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Lit("Piece", color));
        p->AddComponent<Morvane::ColorManager>()->isStack = true;
        p->AddComponent<Morvane::ParabolicJump>();
        return p;
    }

    void Stack(GameObject* holder, std::initializer_list<Color> colors) {
        for (const Color& c : colors) Piece(holder, c);
    }
    void Stack(GameObject* holder, const std::vector<Color>& colors) {
        for (const Color& c : colors) Piece(holder, c);
    }
    void Stack(GameObject* holder, int n, Color c) {
        for (int i = 0; i < n; ++i) Piece(holder, c);
    }

    static std::vector<Color> Colors(const GameObject* holder) {
        std::vector<Color> out;
        const engine::Transform& t = holder->transform();
        for (int i = 0; i < t.childCount(); ++i)
            out.push_back(
                Morvane::MaterialColor(t.GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>()));
        return out;
    }
    static int Count(const GameObject* holder) { return holder->transform().childCount(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    // Steps until the game clock has advanced by `seconds`.
    void RunFor(float seconds) {
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-4f) engine.Step(kDt);
    }
    // Steps until the board is quiet: nothing queued, served, flying or being removed.
    bool Settle(float maxSeconds = 30.0f) {
        auto* sp = root->GetComponent<Morvane::ShowcaseParent>();
        const float end = engine::Time::time() + maxSeconds;
        int quietFrames = 0;
        while (engine::Time::time() < end) {
            engine.Step(kDt);
            const bool quiet = queue->IsIdle() && !sp->IsAnyStackJumping() && !sp->IsAnyStackDestroying();
            quietFrames = quiet ? quietFrames + 1 : 0;
            // A landing asks for checks a frame later, a clear 0.05 s after its last piece.
            if (quietFrames > 6) return true;
        }
        return false;
    }

    static int CountLog(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
};

}  // namespace morvane_test
