#pragma once

// The 37-cell board of the puzzle benchmarks, built in code: a centre cell and three rings one unit
// apart (pointy-top rows), each cell with its collider on layer 1, a sphere query reaching the six
// cells next to it, a colour and a neighbour checker; pieces spaced 0.104 with colliders, so the
// jump-end markers' triggers are exercised as in a scene.

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/math/Color.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ColorManager.h"
#include "morvane/Draggable.h"
#include "morvane/ParabolicJump.h"
#include "morvane/ParabolicJumpEnd.h"
#include "morvane/RenderAccess.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SphereCaster.h"

namespace puzzle_bench {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

inline const Color kPalette[] = {{0.1f, 0.2f, 0.9f, 1}, {0.9f, 0.1f, 0.1f, 1},  {0.95f, 0.85f, 0.1f, 1},
                                 {0.1f, 0.8f, 0.2f, 1}, {1.0f, 0.55f, 0.0f, 1}, {0.6f, 0.2f, 0.8f, 1}};

struct PuzzleBoard {
    static constexpr float kDt = 1.0f / 60.0f;
    static constexpr float kSpacing = 0.104f;

    engine::Engine engine;
    GameObject* root = nullptr;
    GameObject* grid = nullptr;
    Morvane::CheckNeighboursQueue* queue = nullptr;
    std::vector<GameObject*> cells;
    std::vector<GameObject*> slots;

    // pieceColliders: every piece carries a small collider, so a jump-end marker can be touched
    // (the trigger pass then tests every marker against every piece); without them flights end by
    // their arrival test and time alone.
    bool pieceColliders = true;

    explicit PuzzleBoard(bool withPieceColliders = true) : pieceColliders(withPieceColliders) {
        engine::PhysicsSystem::Install(engine);
        engine.templates().Add("ParabolicJumpEnd", [](GameObject& m) {
            auto* trigger = m.AddComponent<engine::SphereCollider>();
            trigger->radius = 0.05f;
            trigger->isTrigger = true;
            m.AddComponent<engine::MeshRenderer>();
            m.AddComponent<Morvane::ParabolicJumpEnd>();
        });
        root = engine.CreateGameObject("Board");
        root->AddComponent<Morvane::ShowcaseParent>();
        queue = engine.CreateGameObject("Queue", &root->transform())
                    ->AddComponent<Morvane::CheckNeighboursQueue>();
        grid = engine.CreateGameObject("Grid", &root->transform());
        for (int r = -3; r <= 3; ++r)
            for (int q = -3; q <= 3; ++q) {
                if (std::abs(q) > 3 || std::abs(r) > 3 || std::abs(q + r) > 3) continue;
                AddCell(Vector3(static_cast<float>(q) + 0.5f * static_cast<float>(r), 0,
                                -0.8660254f * static_cast<float>(r)));
            }
        for (int i = 0; i < 3; ++i) {
            GameObject* s = engine.CreateGameObject("Slot", &root->transform());
            s->transform().SetPosition(Vector3(-1.5f + 1.5f * static_cast<float>(i), 0, -5));
            slots.push_back(s);
        }
    }

    GameObject* AddCell(Vector3 pos) {
        GameObject* c = engine.CreateGameObject("Cell", &grid->transform());
        c->transform().SetPosition(pos);
        c->SetLayer(1);
        c->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        c->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
            engine::Material::Lit("Cell", Color(0.5f, 0.5f, 0.5f, 1)));
        c->AddComponent<Morvane::ColorManager>();
        c->AddComponent<Morvane::SphereCaster>();
        c->AddComponent<Morvane::CheckNeighbours>();
        cells.push_back(c);
        return c;
    }

    GameObject* Piece(GameObject* holder, Color color) {
        engine::Transform& h = holder->transform();
        GameObject* p = engine.CreateGameObject("Piece", &h);
        p->transform().SetPosition(h.position() +
                                   Vector3::up * kSpacing * static_cast<float>(h.childCount()));
        if (pieceColliders) p->AddComponent<engine::SphereCollider>()->radius = 0.05f;
        p->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Lit("Piece", color));
        p->AddComponent<Morvane::ColorManager>()->isStack = true;
        p->AddComponent<Morvane::ParabolicJump>();
        return p;
    }

    Morvane::Draggable* Offer(int slot, int pieces, Color c) {
        GameObject* container =
            engine.CreateGameObject("Container", &slots[static_cast<size_t>(slot)]->transform());
        container->transform().SetLocalPosition(Vector3::zero);
        container->AddComponent<Morvane::SphereCaster>()->sphereRadius = 0.4f;
        auto* d = container->AddComponent<Morvane::Draggable>();
        for (int i = 0; i < pieces; ++i) {
            GameObject* p = Piece(container, c);
            p->transform().SetPosition(container->transform().position() +
                                       Vector3::up * kSpacing * static_cast<float>(i + 1));
        }
        return d;
    }

    bool Quiet() {
        auto* sp = root->GetComponent<Morvane::ShowcaseParent>();
        return queue->IsIdle() && !sp->IsAnyStackJumping() && !sp->IsAnyStackDestroying();
    }
};

}  // namespace puzzle_bench
