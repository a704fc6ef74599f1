/*
 * Sets up everything a test needs to spawn random stacks and read them back as palette indexes.
 * Constructing Offers registers the templates; a test then calls Row for slots or Container for a
 * single stack, steps the engine and inspects the result with Indexes, OfferSize or CountLog. The
 * same palette object colours the pieces and decodes them again, which is why colours can be
 * compared exactly.
 */
#pragma once

// Offer-side fixture: a nine-colour palette, a hexagon piece template whose colour lives in its
// renderer, a random container template (stack component, drag component, sphere query, box
// collider) and, on request, a row of offer slots under a refill controller.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/ColorManager.h"
#include "morvane/Draggable.h"
#include "morvane/Host.h"
#include "morvane/ParabolicJump.h"
#include "morvane/RenderAccess.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/SphereCaster.h"
#include "morvane/StackColors.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace offer_test {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

struct LevelHost : Morvane::Host {
    int level = 5;  // past the seven-colour levels unless a test says otherwise
    // Reads the field on each call, so a test may change the level at any time.
    int PlayerLevel() const override { return level; }
};

inline std::shared_ptr<Morvane::StackColors> NinePalette() {
    auto p = std::make_shared<Morvane::StackColors>();
    // Entry 0 is (0, 0.2, 1) and entry 8 is about (0.8, 0.6, 0.2). Red rises at each step, so no
    // two entries are equal and a colour leads back to one index.
    for (int i = 0; i < 9; ++i) p->colors.push_back({0.1f * i, 0.05f * i + 0.2f, 1.f - 0.1f * i, 1.f});
    return p;
}

class Offers {
  public:
    static constexpr float kDt = 1.0f / 60.0f;

    engine::Engine engine;
    LevelHost host;
    // Refers to host, so it is declared after it and destroyed before it.
    Morvane::Host::Scope hostScope{host};
    std::shared_ptr<Morvane::StackColors> palette = NinePalette();
    GameObject* pieceTemplate = nullptr;
    GameObject* containerTemplate = nullptr;
    Morvane::StackContainerRandomSpawn* containerSettings = nullptr;

    explicit Offers(int minPieces = 2, int maxPieces = 5) {
        // The log lines are shared by the whole process; clearing them keeps an earlier test's
        // messages out of CountLog.
        engine::Log::ClearLines();
        engine::Random::InitState(99);
        pieceTemplate = &engine.templates().Add("Piece", [&](GameObject& p) {
            p.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
                engine::Material::Lit("Piece", Color::white));
            auto* cm = p.AddComponent<Morvane::ColorManager>();
            cm->isStack = true;
            cm->stackColors = palette;
            p.AddComponent<Morvane::ParabolicJump>();
        });
        // Registered after the piece template because its builder stores pieceTemplate, which
        // would otherwise still be null. The builder also records the component it configured in
        // containerSettings, so a test can reach those settings.
        containerTemplate = &engine.templates().Add("Container", [&](GameObject& c) {
            auto* s = c.AddComponent<Morvane::StackContainerRandomSpawn>();
            s->gridType = Morvane::GridTypes::GridType::Hexagon;
            s->gridPrefabHexagon = pieceTemplate;
            s->countOfStackToSpawnMin = minPieces;
            s->countOfStackToSpawnMax = maxPieces;
            s->distanceOfStackedObjects = 0.104f;
            s->stackColorsScriptableObject = palette;
            c.AddComponent<Morvane::Draggable>();
            c.AddComponent<Morvane::SphereCaster>();
            c.AddComponent<engine::BoxCollider>();
            containerSettings = s;
        });
    }

    // A refill controller with `count` slots under it (not started yet: Start runs next step).
    GameObject* Row(int count, std::vector<Morvane::SpawnerOfStackContainer*>* slots = nullptr) {
        GameObject* row = engine.CreateGameObject("Offers");
        row->AddComponent<Morvane::ActiveStackContainersRespawn>();
        for (int i = 0; i < count; ++i) {
            GameObject* s = engine.CreateGameObject("Slot " + std::to_string(i), &row->transform());
            // Slots stand 2 units apart along x; slot 2 is at (4, 0, -5).
            s->transform().SetPosition({2.f * i, 0, -5});
            auto* slot = s->AddComponent<Morvane::SpawnerOfStackContainer>();
            slot->stackContainerRandom = containerTemplate;
            // Appends without clearing, in the order of the row.
            if (slots) slots->push_back(slot);
        }
        return row;
    }

    // A bare random container in the scene, built from the template.
    Morvane::StackContainerRandomSpawn* Container(Vector3 at = {0, 0, 0}) {
        GameObject* c = engine::Instantiate(*containerTemplate, at, engine::Quaternion::identity);
        return c->GetComponent<Morvane::StackContainerRandomSpawn>();
    }

    // Palette indexes of a holder's pieces, bottom first (-1 outside the palette).
    std::vector<int> Indexes(const GameObject& holder) const {
        std::vector<int> out;
        const auto& t = holder.transform();
        for (int i = 0; i < t.childCount(); ++i) {
            // The colour is taken from the renderer, so the test sees what is displayed and not
            // what some component has recorded.
            const Color c =
                Morvane::MaterialColor(t.GetChild(i)->gameObject().GetComponent<engine::MeshRenderer>());
            int idx = -1;
            // Stops at the first exact match, because idx is then no longer negative.
            for (size_t k = 0; k < palette->colors.size() && idx < 0; ++k)
                if (palette->colors[k] == c) idx = static_cast<int>(k);
            out.push_back(idx);
        }
        return out;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kDt);
    }
    void RunFor(float seconds) {
        // The small margin in the loop below absorbs rounding in the summed frame times, which
        // could otherwise cost an extra frame: 0.5 s is meant to take 30 steps.
        const float end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-4f) engine.Step(kDt);
    }

    // Counts matching lines, so a line that contains the text twice adds one.
    static int CountLog(const std::string& text) {
        int n = 0;
        for (const auto& l : engine::Log::Lines())
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }
};

// Number of pieces in the slot's container; -1 when the slot holds none.
inline int OfferSize(const Morvane::SpawnerOfStackContainer& slot) {
    const auto& t = slot.transform();
    // The slot's first child is taken as the container and that child's children as the pieces, so
    // 0 means an empty container and -1 no container.
    if (t.childCount() == 0) return -1;
    return t.GetChild(0)->childCount();
}

}  // namespace offer_test
