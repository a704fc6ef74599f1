/*
 * Registers four gameplay templates under fixed names: three lock icons and a ready-made stack
 * that other code copies by name. The icons are assembled in full at registration, plates, symbols
 * and handlers included. The stack template holds no pieces, just a reference to the "Piece"
 * template, and a copy fills itself from the global random generator when it wakes. Because that
 * generator is shared, the number and order of draws here affect whatever draws from it next.
 */
#include "content/GameTemplates.h"

#include <vector>

#include "content/BoardLayout.h"
#include "content/Palette.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Objects.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/grid_related/StackGridHandler.h"
#include "game/grid_related/locked_grid/LockedGridHandler.h"
#include "game/grid_related/locked_grid/PermanentLockedGridHandler.h"
#include "game/grid_related/locked_grid/RewardedGridHandler.h"
#include "morvane/ColorManager.h"
#include "morvane/StackColors.h"

namespace content {

namespace {

using engine::GameObject;

// The camera looks down at 60 degrees: icons tilted as much face it squarely.
constexpr float kIconTilt = 60.0f;
constexpr float kIconHeight = 0.9f;

// Fills a ready-made stack with pieces when its copy wakes: two to four runs of one colour, three
// to eight pieces in all, bottom first.
class ReadyStackPieces : public engine::ComponentT<ReadyStackPieces> {
  public:
    // The template to copy pieces from, not a piece of this stack. Left unset, the stack stays
    // empty.
    engine::Ref<GameObject> piece;
    void Awake() override {
        const GameObject* tmpl = piece.get();
        // A stack that already has children keeps them, so pieces are not added twice.
        if (!tmpl || transform().childCount() > 0) return;
        const auto palette = GamePalette();
        auto& rng = engine::Random::Global();
        const int colours = static_cast<int>(palette->colors.size());
        // The upper end of Range is left out, so this gives 3 to 8, just as Range(0, colours)
        // below stays a valid palette index.
        const int total = rng.Range(3, 9);
        int made = 0;
        int last = -1;
        // With a total of 7 and run draws of 3, 2 and 3, the last run is cut to 2 so that the
        // stack ends at exactly 7.
        while (made < total) {
            int c = rng.Range(0, colours);
            // A repeat of the previous run's colour moves on to the next palette entry, wrapping
            // at the end: with 6 colours, a second 5 becomes 0. Otherwise two runs would merge
            // into one longer run.
            if (c == last) c = (c + 1) % colours;
            last = c;
            const int run = std::min(rng.Range(1, 4), total - made);
            for (int k = 0; k < run; ++k, ++made) {
                GameObject* p = engine::Instantiate(*tmpl, &transform());
                p->SetLayer(0);
                // The count runs on across runs, so a new colour continues at the height where the
                // last one ended. The first piece sits one spacing above the stack's origin, not
                // on it.
                p->transform().SetLocalPosition({0, kPieceSpacing * static_cast<float>(made + 1), 0});
                if (auto* cm = p->GetComponent<Morvane::ColorManager>())
                    cm->ChangeColor(palette->colors[static_cast<size_t>(c)]);
            }
        }
    }
    ENGINE_FIELDS(piece)
};

// Makes the symbol as a child object, so it can be moved and turned apart from the icon's root,
// which carries the handler. Size is the side of a square; the caller places the returned object.
GameObject* IconSprite(engine::Engine& e, GameObject& parent, const char* icon, engine::Color tint,
                       float size) {
    GameObject* g = e.CreateGameObject("Icon", &parent.transform());
    auto* sprite = g->AddComponent<engine::SpriteRenderer>(engine::IconAtlas::Get().Find(icon));
    sprite->SetSize({size, size});
    sprite->SetColor(tint);
    return g;
}

void Badge(GameObject& icon, engine::Color color) {
    // A round plate behind the symbol, so the icon reads against the board.
    icon.AddComponent<engine::MeshRenderer>(engine::MeshFactory::Quad(1.3f, 1.3f),
                                            engine::Material::Lit("LockBadge", color));
}

}  // namespace

void RegisterGameTemplates(engine::Engine& engine) {
    auto& lib = engine.templates();
    // The templates outlive the level: the next level (from the menu) finds them made.
    if (lib.Has("RewardedSpriteForGrid")) return;
    // BuildGamePlay runs RegisterBoardTemplates before this function; the piece has to be in the
    // library by now, since the stack template below keeps this pointer.
    GameObject* piece = lib.GetMutable("Piece");

    lib.Add("RewardedSpriteForGrid", [&](GameObject& g) {
        g.SetLayer(kLockLayer);
        g.transform().SetLocalPosition({0, kIconHeight, 0});
        // A little wider than the 1.3 plate, so a tap on the plate's very edge still hits.
        g.AddComponent<engine::BoxCollider>()->size = {1.4f, 1.4f, 0.3f};
        Badge(g, {0.98f, 0.78f, 0.25f, 1});
        // The small step along z holds the symbol off the plate, which lies in the root's own
        // plane; at the same depth the two would fight for the same pixels.
        IconSprite(engine, g, "play", {1, 1, 1, 1}, 0.9f)->transform().SetLocalPosition({0, 0, -0.02f});
        g.AddComponent<RewardedGridHandler>()->localXRotation = kIconTilt;
    });
    lib.Add("LockedSpriteForGrid", [&](GameObject& g) {
        g.SetLayer(kLockLayer);
        g.transform().SetLocalPosition({0, kIconHeight, 0});
        g.AddComponent<engine::BoxCollider>()->size = {1.4f, 1.4f, 0.3f};
        Badge(g, {0.36f, 0.42f, 0.58f, 1});
        // The lock is smaller and raised here to leave room for the score below it.
        IconSprite(engine, g, "lock", {1, 1, 1, 1}, 0.7f)->transform().SetLocalPosition({0, 0.15f, -0.02f});
        GameObject* text = engine.CreateGameObject("ScoreNeededToUnlock", &g.transform());
        text->transform().SetLocalPosition({0, -0.38f, -0.03f});
        // The "0" is a placeholder; the handler is given the text's object below to reach it.
        auto* mesh = text->AddComponent<engine::TextMesh>("0");
        mesh->SetCharacterSize(0.38f);
        mesh->SetColor({1, 1, 1, 1});
        auto* handler = g.AddComponent<LockedGridHandler>();
        handler->localXRotation = kIconTilt;
        handler->ScoreNeededToUnlock = text;
    });
    // Unlike the two icons above, this is a solid slab lying on the cell: it gets no tilt and no
    // collider here.
    lib.Add("PermanentLockedSpriteForGrid", [&](GameObject& g) {
        g.SetLayer(kLockLayer);
        g.transform().SetLocalPosition({0, 0.1f, 0});
        g.AddComponent<engine::MeshRenderer>(
            engine::MeshFactory::HexPrism(1.0f, 0.12f),
            engine::Material::Lit("PermanentLock", {0.30f, 0.32f, 0.38f, 1}));
        GameObject* icon = IconSprite(engine, g, "lock", {0.85f, 0.87f, 0.92f, 1}, 0.9f);
        icon->transform().SetLocalPosition({0, 0.13f, 0});
        // A quarter turn about x lays the symbol flat, just above the 0.12 thick slab.
        icon->transform().SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        g.AddComponent<PermanentLockedGridHandler>();
    });
    lib.Add("StackAlreadyInGrid", [&](GameObject& g) {
        g.AddComponent<ReadyStackPieces>()->piece = piece;
        g.AddComponent<StackGridHandler>();
    });
}

}  // namespace content
