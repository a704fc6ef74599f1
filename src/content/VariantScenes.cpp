/*
 * Builds three playable boards as object trees in an engine: pies, tap-to-move stacks and dealt
 * stacks. The three public builders share one path: BuildBoard sets up the host, the templates and
 * the root and hands back the cells in board order, then the builder adjusts the components on
 * those cells, and last come the pieces, copied from templates. A pending board file, when there
 * is one, replaces the built-in start. The order matters, because placing pieces needs both the
 * registered templates and the components added to the cells.
 */
#include "content/VariantScenes.h"

#include <string>
#include <vector>

#include "content/BoardBuilders.h"
#include "content/BoardDump.h"
#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/Palette.h"
#include "content/TemplateSounds.h"
#include "content/VariantTemplates.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiKit.h"
#include "morvane/ActiveStackContainersRespawn.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/CheckNeighboursQueue.h"
#include "morvane/ColorManager.h"
#include "morvane/DealStackButton.h"
#include "morvane/GridChildrenAreSelectable.h"
#include "morvane/Host.h"
#include "morvane/MergeStackButton.h"
#include "morvane/SelectableAfterPlaced.h"
#include "morvane/ShowcaseHost.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SpawnerOfStackContainer.h"
#include "morvane/SphereCaster.h"
#include "morvane/StackContainerRandomSpawn.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPieCells = 19;    // the centre and two rings
constexpr int kSelectCells = 7;  // the centre and one ring
constexpr float kSlotSpacing = 4.2f;

GameObject* Child(engine::Engine& e, const std::string& name, GameObject* parent) {
    return e.CreateGameObject(name, &parent->transform());
}

// The root, its check queue and the board's cells (copies of the showcase cell).
GameObject* BuildBoard(engine::Engine& e, const char* name, int cells, std::vector<GameObject*>& out) {
    // The host is one shared object, so its cleared-piece count is reset here for the new board
    // instead of carrying over from one built earlier.
    Morvane::Host::Install(&Morvane::ShowcaseHost::Shared());
    Morvane::ShowcaseHost::Shared().ResetClearedPieces();
    // Both sets of templates have to be registered before a builder copies pieces, since the
    // builders look them up by name in the engine's library.
    RegisterBoardTemplates(e);
    RegisterVariantTemplates(e);
    RegisterBoardDump();
    GameObject* root = e.CreateGameObject(name);
    root->AddComponent<Morvane::ShowcaseParent>();
    AddTemplateSounds(*root);
    Child(e, "CheckQueue", root)->AddComponent<Morvane::CheckNeighboursQueue>();
    engine::Transform& board = BuildBoardCells(e, *root, cells)->transform();
    // The position in the output list is the cell number used by the start layouts and board
    // files. Entries are appended, so the caller must pass an empty list.
    for (int n = 0; n < board.childCount(); ++n) out.push_back(&board.GetChild(n)->gameObject());
    return root;
}

// The index must be the integer value of a StackColor, because the cast does not check it.
engine::Color ColorOf(int index) {
    return GamePalette()->ColorOf(static_cast<Morvane::StackColors::StackColor>(index));
}

// --- select-and-jump cells ------------------------------------------------------------------

// The refusal clip: a quick shake about the vertical axis.
engine::AnimationClipPtr RefusalClip(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>(name, 0.4f, false);
    // The swing goes 12 degrees one way, 12 the other, then 6 back. The first and last keys are
    // both zero, so the cell does not stay turned after the shake.
    clip->AddTrack(engine::AnimationTrack::Property::LocalEulerAngles)
        .Add(0.0f, Vector3(0, 0, 0))
        .Add(0.1f, Vector3(0, 12, 0))
        .Add(0.2f, Vector3(0, -12, 0))
        .Add(0.3f, Vector3(0, 6, 0))
        .Add(0.4f, Vector3(0, 0, 0));
    return clip;
}

// Turns a board cell into one whose pieces can be picked by taps. The cell must already carry
// CheckNeighbours, which is used without a test, while a missing SphereCaster is fine. Run this
// before PlacePieces, which places nothing on a cell without GridChildrenAreSelectable.
void MakeSelectCell(GameObject& cell) {
    // Pieces move only by taps here: the cell never looks for neighbours to merge with.
    if (auto* caster = cell.GetComponent<Morvane::SphereCaster>()) engine::DestroyImmediate(caster);
    auto* check = cell.GetComponent<Morvane::CheckNeighbours>();
    // Six is also the number of pieces of one colour in kSelectStart, so that start holds exactly
    // one match per colour.
    check->countOfStacksNeededToMatch = 6;
    check->maxCountOfStackChildren = 10;
    auto* grid = cell.AddComponent<Morvane::GridChildrenAreSelectable>();
    grid->distanceOfStackedObjects = kPieceSpacing;
    auto* anim = cell.AddComponent<engine::Animation>();
    // Without this the refusal shake could play as soon as the scene starts.
    anim->playAutomatically = false;
    // The clip is stored under the name held by the grid component, so a lookup by that field
    // finds it.
    anim->AddClip(RefusalClip(grid->paymentFailedAnimName), grid->paymentFailedAnimName);
}

// Stacks one piece per colour index on the cell, in list order, so the last index ends on top. An
// empty list adds nothing, and an unknown template or an unprepared cell is skipped silently.
void PlacePieces(GameObject& cell, const std::vector<int>& colors, const char* pieceTemplate,
                 bool selectable) {
    const GameObject* tmpl = cell.engine().templates().Get(pieceTemplate);
    auto* grid = cell.GetComponent<Morvane::GridChildrenAreSelectable>();
    if (!tmpl || !grid) return;
    for (int index : colors) {
        GameObject* p = engine::Instantiate(*tmpl, &cell.transform());
        // The new piece is already a child here and is counted too: on a cell with no other
        // children the first piece asks for position 1, the second for position 2.
        p->transform().SetPosition(grid->GetPos(cell.transform().childCount()));
        p->SetLayer(0);
        if (auto* cm = p->GetComponent<Morvane::ColorManager>()) {
            cm->ChangeColor(ColorOf(index));
            cm->SetUpNumberInStackBasedOnColor(ColorOf(index));
        }
        // The test avoids a second copy of the component: SelectPiece brings its own from the
        // template, while DealPiece comes without one and gets it here.
        if (selectable && !p->GetComponent<Morvane::SelectableAfterPlaced>())
            p->AddComponent<Morvane::SelectableAfterPlaced>();
    }
}

using Layout = std::vector<std::vector<int>>;
using C = Morvane::StackColors::StackColor;
// Colours as plain integers, the form in which layouts and ColorOf take them.
constexpr int B = static_cast<int>(C::Blue);
constexpr int R = static_cast<int>(C::Red);
constexpr int G = static_cast<int>(C::Green);
constexpr int Y = static_cast<int>(C::Yellow);

// Six pieces of each of four colours over six cells, the centre free.
const Layout kSelectStart = {{},           {B, R, R, G}, {G, B, B, Y}, {Y, G, R, B},
                             {R, Y, Y, G}, {B, G, R, Y}, {R, B, Y, G}};

// Every colour of the cell lists of a board file, or the built-in start.
Layout CellsFrom(const std::optional<BoardSetup>& setup, const Layout& fallback, int cells) {
    // A board file replaces the start as a whole: a cell it leaves empty stays empty and does not
    // fall back to the built-in pieces.
    if (!setup) return fallback;
    Layout out(static_cast<size_t>(cells));
    // With 7 cells, lists 0 to 6 are copied, and a non-empty list from 7 on is reported and
    // dropped. The cell count must not exceed BoardSetup::kCells.
    for (int n = 0; n < cells; ++n) out[static_cast<size_t>(n)] = setup->cells[static_cast<size_t>(n)];
    for (int n = cells; n < BoardSetup::kCells; ++n)
        if (!setup->cells[static_cast<size_t>(n)].empty())
            engine::Log::Warning("board file: cell " + std::to_string(n) +
                                 " is not on this board (cells 0.." + std::to_string(cells - 1) +
                                 "); its pieces are left out");
    return out;
}

}  // namespace

void BuildPies(engine::Engine& e) {
    std::vector<GameObject*> cells;
    GameObject* root = BuildBoard(e, kPiesScene, kPieCells, cells);
    for (GameObject* cell : cells) {
        auto* check = cell->GetComponent<Morvane::CheckNeighbours>();
        // Switches the neighbour check from stacked pieces to the slices of a pie.
        check->isCheckingForSlices = true;
        // A pie holds six slices at most, and only a full one clears.
        check->countOfStacksNeededToMatch = kPieSlots;
        check->maxCountOfStackChildren = kPieSlots;
    }
    BuildBoardGround(e, *root);
    GameObject* offers = BuildOfferSlots(e, *root, "PieOffer", -7.6f, kSlotSpacing);
    BuildBoardCamera(e, *root, {0, 0, -1.6f}, 24.0f);

    // One list per cell, 19 in all. Seven cells start with a pie of two to five slices, so no pie
    // is full at the start.
    const Layout start = {{}, {B, B, R}, {},     {R, R, G, B}, {}, {G, G, B}, {}, {}, {Y, Y, B, B, R},
                          {}, {},        {G, R}, {},           {}, {B, Y, Y}, {}, {}, {R, R},
                          {}};
    const Layout pies = CellsFrom(PendingBoard(), start, kPieCells);
    // A cell with no colours gets no pie object at all; placing an empty list would leave a pie
    // there with its slots switched off.
    for (int n = 0; n < kPieCells; ++n)
        if (!pies[static_cast<size_t>(n)].empty())
            PlacePieOnCell(*cells[static_cast<size_t>(n)], pies[static_cast<size_t>(n)]);

    const auto& setup = PendingBoard();
    if (!setup || !setup->offers) return;
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k) {
        const auto& stack = (*setup->offers)[static_cast<size_t>(k)];
        // A slot without an entry in the file is left as BuildOfferSlots made it.
        if (!stack) continue;
        GameObject* slot = &offers->transform().GetChild(k)->gameObject();
        GameObject* offer = engine::Instantiate(*e.templates().Get("PieOffer"), &slot->transform());
        // The holder is found by the child name that the PieOffer template gives it, so the two
        // names must change together.
        if (engine::Transform* holder = offer->transform().Find("Pie"))
            PlacePie(holder->gameObject(), *stack);
    }
}

// The cells are prepared before the pieces are placed, because PlacePieces needs the grid
// component. It passes false since SelectPiece is selectable from its template.
void BuildSelectJump(engine::Engine& e) {
    std::vector<GameObject*> cells;
    GameObject* root = BuildBoard(e, kSelectJumpScene, kSelectCells, cells);
    for (GameObject* cell : cells) MakeSelectCell(*cell);
    BuildBoardCamera(e, *root, {0, 0.4f, 0}, 15.0f);
    const Layout start = CellsFrom(PendingBoard(), kSelectStart, kSelectCells);
    for (int n = 0; n < kSelectCells; ++n)
        PlacePieces(*cells[static_cast<size_t>(n)], start[static_cast<size_t>(n)], "SelectPiece", false);
}

// Joins the tap cells with offer slots, a dealing pad in the scene and a merge button on a canvas.
// Cells start empty unless a board file fills them.
void BuildDeal(engine::Engine& e) {
    std::vector<GameObject*> cells;
    GameObject* root = BuildBoard(e, kDealScene, kSelectCells, cells);
    for (GameObject* cell : cells) {
        MakeSelectCell(*cell);
        // Complete runs stay until the merge button clears them.
        cell->GetComponent<Morvane::CheckNeighbours>()->canMatchStackOnThisGrid = false;
    }
    GameObject* offers = BuildOfferSlots(e, *root, "DealContainer", -4.6f, 2.6f);
    BuildBoardCamera(e, *root, {0, 0.4f, -2.4f}, 19.0f);

    // The dealing button: a round pad beside the offers.
    GameObject* deal = Child(e, "DealButton", root);
    deal->transform().SetPosition({0, 0.1f, -7.0f});
    deal->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Cylinder(0.9f, 0.3f, 32),
                                             engine::Material::Lit("DealButton", {0.33f, 0.55f, 0.95f, 1}));
    // The box is as wide as the pad, twice the radius of 0.9, and slightly taller than its height
    // of 0.3.
    deal->AddComponent<engine::BoxCollider>()->size = {1.8f, 0.4f, 1.8f};
    GameObject* label = Child(e, "Label", deal);
    // The label is a child of the pad, so it is squashed along with it by the press clip.
    label->transform().SetLocalPosition({0, 0.62f, 0});
    label->transform().SetRotation(engine::Quaternion::Euler(60, 0, 0));
    auto* caption = label->AddComponent<engine::TextMesh>("Deal");
    caption->SetCharacterSize(0.5f);
    caption->SetColor(engine::Color::white);
    caption->SetAnchor(engine::TextAnchor::MiddleCenter);
    auto* press = deal->AddComponent<engine::Animation>();
    press->playAutomatically = false;
    auto clip = std::make_shared<engine::AnimationClip>("DealPress", 0.2f, false);
    // The pad flattens to 0.6 of its height and widens a little, then returns to full scale, so
    // repeated presses do not change its size.
    clip->AddTrack(engine::AnimationTrack::Property::LocalScale)
        .Add(0.0f, Vector3(1, 1, 1))
        .Add(0.1f, Vector3(1.1f, 0.6f, 1.1f))
        .Add(0.2f, Vector3(1, 1, 1));
    press->AddClip(clip, "DealPress");
    press->clip = "DealPress";
    deal->AddComponent<Morvane::DealStackButton>();

    // The merge button: a UI button wired to MergeStack.
    auto* merge = root->AddComponent<Morvane::MergeStackButton>();
    GameObject* canvas = ui::CanvasRoot(e, "DealUI");
    // The offsets point inwards from the anchored corner: with a diameter of 180, the button's
    // edge is 80 units from the side (170 - 90) and 110 from the bottom (200 - 90).
    engine::Button* button =
        ui::IconButton(canvas->transform(), "MergeButton", "star", {1.0f, 0.0f}, {-170, 200}, 180, "Merge");
    // The listener keeps a Ref and tests it on each click, so a click after the component is gone
    // does nothing.
    engine::Ref<Morvane::MergeStackButton> target(merge);
    button->onClick.AddListener([target] {
        if (Morvane::MergeStackButton* m = target.get()) m->MergeStack();
    });

    const auto& setup = PendingBoard();
    // The fallback is seven empty lists, so without a board file there is nothing to place.
    const Layout start = CellsFrom(setup, Layout(kSelectCells), kSelectCells);
    for (int n = 0; n < kSelectCells; ++n)
        PlacePieces(*cells[static_cast<size_t>(n)], start[static_cast<size_t>(n)], "DealPiece", true);

    // The offer stacks stay in their slots for good (the button refills them in place): the
    // refill controller, which counts only dragged offers as filled slots, must not run.
    offers->GetComponent<Morvane::ActiveStackContainersRespawn>()->SetEnabled(false);
    for (int k = 0; k < BoardSetup::kOfferSlots; ++k) {
        auto* slot =
            offers->transform().GetChild(k)->gameObject().GetComponent<Morvane::SpawnerOfStackContainer>();
        // Null means that no offers were given at all, while an empty optional means that this one
        // slot was not given. Both cases let the slot's spawner make the stack.
        const std::optional<PieceColors>* stack =
            setup && setup->offers ? &(*setup->offers)[static_cast<size_t>(k)] : nullptr;
        if (!stack || !*stack) {
            slot->SpawnContainer(0);
            continue;
        }
        GameObject* c = engine::Instantiate(*e.templates().Get("DealContainer"), &slot->transform());
        std::vector<engine::Color> colors;
        // The file holds colour indices but SpawnExactly takes colours, so they are converted in
        // the same order.
        for (int index : **stack) colors.push_back(ColorOf(index));
        if (auto* s = c->GetComponent<Morvane::StackContainerRandomSpawn>()) s->SpawnExactly(colors);
    }
}

}  // namespace content
