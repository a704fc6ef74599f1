/*
 * Builds a stack of random height and colours it in runs. Setting spawn makes the next Update
 * rebuild everything: prefabs, removal, pieces, animation, colours. Count and colour can be
 * overridden for a short time, after which scheduled methods restore the defaults. A container can
 * also hand its pieces to a grid cell and destroy itself. SpawnExactly bypasses the flag and the
 * random draws and builds a given list of colours directly.
 */
#include "morvane/StackContainerRandomSpawn.h"

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Objects.h"
#include "engine/log/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ColorManager.h"
#include "morvane/FollowObject.h"
#include "morvane/OfferSlot.h"
#include "morvane/ParabolicJump.h"
#include "morvane/PositionAnimation.h"
#include "morvane/RotationAnimation.h"
#include "morvane/UnlockedColors.h"

namespace Morvane {

namespace {

// A palette whose entries are all alike would make "draw until different" spin for ever.
constexpr int kMaxRedraws = 1000;

}  // namespace

StackContainerRandomSpawn::StackContainerRandomSpawn() {
    RegisterMethods();
}

// These strings are the names passed to Invoke below; a spelling that differs would leave an
// override without its scheduled reset.
void StackContainerRandomSpawn::RegisterMethods() {
    RegisterMethod("SetBackSpawnCountToDefault", [this] { SetBackSpawnCountToDefault(); });
    RegisterMethod("SetBackSpawnColorToDefault", [this] { SetBackSpawnColorToDefault(); });
}

// Optional path that acts on enabling without the short wait used by the start routine. If both
// paths set the flag before the next Update, they cause one rebuild.
void StackContainerRandomSpawn::OnEnable() {
    if (!doesHaveOnEnableMethod) return;
    TryToAssignSpawnablePrefabs();
    if (spawnAtStart) spawn = true;
    TryToAddChildrenToGrid();
}

void StackContainerRandomSpawn::Start() {
    StartRoutine(StartRoutineBody());
}

engine::Routine StackContainerRandomSpawn::StartRoutineBody() {
    TryToAssignSpawnablePrefabs();
    co_await engine::WaitForSeconds{0.1f};
    if (spawnAtStart) spawn = true;
    TryToAddChildrenToGrid();
}

// The order matters: old pieces go first because placement counts children, and animation and
// colouring come after spawning because both walk the new pieces.
void StackContainerRandomSpawn::Update() {
    if (!spawn) return;
    spawn = false;
    TryToAssignSpawnablePrefabs();
    DestroyAllChildren();
    SpawnChildren();
    TryToAddAnimation();
    ColorizeStack();
}

void StackContainerRandomSpawn::TryToAssignSpawnablePrefabs() {
    if (gridTypesScriptableObject) {
        const GridTypes& t = *gridTypesScriptableObject;
        // Prefabs already assigned win over the shared asset; only empty fields are filled, so
        // repeated calls are harmless.
        if (!gridPrefabSquare) gridPrefabSquare = t.gridPrefabSquare;
        if (!gridPrefabHexagon) gridPrefabHexagon = t.gridPrefabHexagon;
        if (!gridPrefabRectangle) gridPrefabRectangle = t.gridPrefabRectangle;
        if (!gridPrefabCoin) gridPrefabCoin = t.gridPrefabCoin;
    }
    // The specific prefab replaces all four fields, so the grid type no longer affects which piece
    // is made. The fields keep it even if the switch is turned off later.
    if (isSpawningSpecificPrefab && specificPrefab) {
        gridPrefabSquare = specificPrefab;
        gridPrefabHexagon = specificPrefab;
        gridPrefabRectangle = specificPrefab;
        gridPrefabCoin = specificPrefab;
    }
}

void StackContainerRandomSpawn::DestroyAllChildren() {
    auto& t = transform();
    for (int i = t.childCount() - 1; i >= 0; --i) engine::DestroyImmediate(&t.GetChild(i)->gameObject());
}

// Types without a case of their own fall back to the square prefab. The result is null when the
// field is empty, and both callers check for that.
engine::GameObject* StackContainerRandomSpawn::PrefabForType() const {
    switch (gridType) {
        case GridTypes::GridType::Coin:
            return gridPrefabCoin.get();
        case GridTypes::GridType::Rectangle:
            return gridPrefabRectangle.get();
        case GridTypes::GridType::Hexagon:
            return gridPrefabHexagon.get();
        default:
            return gridPrefabSquare.get();
    }
}

engine::GameObject* StackContainerRandomSpawn::CreatePiece(engine::GameObject& prefab) {
    engine::GameObject* piece = engine::Instantiate(prefab, &transform(), false);
    // k counts the new piece too: the first piece stands one spacing above the origin.
    const float k = static_cast<float>(transform().childCount());
    // This is a world-space offset that does not turn with the container, and the direction's
    // length counts: (0, 2, 0) with a spacing of 0.1 puts the third piece 0.6 up.
    piece->transform().SetPosition(transform().position() + spawnDirection * distanceOfStackedObjects * k);
    if (auto* jump = piece->GetComponent<ParabolicJump>()) {
        // The piece takes the resting rotation its jump component prescribes, in place of the
        // prefab's own.
        const engine::Vector3& e = jump->localRotationForced;
        piece->transform().SetLocalRotation(engine::Quaternion::Euler(e.x, e.y, e.z));
    }
    if (setStackToDefaultLayer) piece->SetLayer(0);
    return piece;
}

void StackContainerRandomSpawn::SpawnChildren() {
    // The upper end is exclusive, hence the + 1: a range of 3 to 5 draws from Range(3, 6) and
    // gives 3, 4 or 5. With both bounds fixed at 4 the result is 4.
    const int n = engine::Random::Global().Range(countOfStackToSpawnMin, countOfStackToSpawnMax + 1);
    countOfStackToSpawn = n;
    engine::GameObject* prefab = PrefabForType();
    if (prefab)
        for (int i = 0; i < n; ++i) CreatePiece(*prefab);
    if (auto* anim = gameObject().GetComponent<engine::Animation>()) anim->Play();
}

bool StackContainerRandomSpawn::DrawFromUnlocked() const {
    return gameObject().GetComponentInParent<UnlockedColors>() != nullptr;
}

// Unlocked colours on the object or an ancestor take precedence over the palette; white is the
// fallback when neither exists.
engine::Color StackContainerRandomSpawn::DrawColor() {
    if (auto* unlocked = gameObject().GetComponentInParent<UnlockedColors>())
        return unlocked->GetRandomColor();
    if (stackColorsScriptableObject) return stackColorsScriptableObject->GetRandomColor();
    return engine::Color::white;
}

// Walks the pieces with a current colour c, the length of its run and the piece index j. A fixed
// colour paints the whole stack; otherwise a piece may switch c before it is painted.
void StackContainerRandomSpawn::ColorizeStack() {
    engine::Color c = DrawColor();
    // White stands for "no fixed colour", so asking for white gives a random stack.
    const bool fixed = !(fixColor == engine::Color::white);
    if (fixed) c = fixColor;

    const int childCount = transform().childCount();
    int run = 0;
    int j = 0;
    for (auto* piece : gameObject().GetComponentsInChildren<ColorManager>(false)) {
        if (!fixed) {
            // A piece that meets the other two conditions changes colour with a chance of one in
            // three.
            const int r = engine::Random::Global().Range(0, 3);
            // The run must be long enough and enough pieces must remain for a new one. With a
            // minimum of 2 and 5 pieces, a change can come at j = 2 or 3; at j = 4 the test 4 + 2
            // <= 5 fails. The stack is therefore split 2 + 3 or 3 + 2, or stays whole.
            if (r == 0 && run >= minConsequentColorsAboveEachOther &&
                j + minConsequentColorsAboveEachOther <= childCount) {
                engine::Log::Info("Changing color to selected random color: " + c.ToString());
                if (auto* unlocked = gameObject().GetComponentInParent<UnlockedColors>()) {
                    engine::Color next = unlocked->GetRandomColor();
                    // With a single unlocked colour no redraw could differ, so the loop is
                    // skipped.
                    if (unlocked->unlockedColors.size() > 1)
                        for (int k = 0; k < kMaxRedraws && next == c; ++k) next = unlocked->GetRandomColor();
                    c = next;
                } else if (stackColorsScriptableObject && stackColorsScriptableObject->colors.size() >= 2) {
                    engine::Color next = stackColorsScriptableObject->GetRandomColor();
                    // The cap ends the search on a palette of equal colours; the last draw is then
                    // accepted although it matches.
                    for (int k = 0; k < kMaxRedraws && next == c; ++k)
                        next = stackColorsScriptableObject->GetRandomColor();
                    c = next;
                }
                // The increment below then counts this piece as the first of the new run.
                run = 0;
            }
        }
        piece->ChangeColor(c);
        piece->SetUpNumberInStackBasedOnColor(c);
        ++run;
        ++j;
    }
}

// Inside an offer slot, the slot animates its first child, which is the container; the pieces then
// play their own animations as well.
void StackContainerRandomSpawn::TryToAddAnimation() {
    if (auto* slot = gameObject().GetComponentInParent<OfferSlot>()) {
        if (slot->transform().childCount() > 0)
            slot->AddSpawnAnim(&slot->transform().GetChild(0)->gameObject());
    }
    auto& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::GameObject& piece = t.GetChild(i)->gameObject();
        if (auto* shake = piece.GetComponent<RotationAnimation>()) shake->PlaySelectedAnimation();
        if (auto* move = piece.GetComponent<PositionAnimation>()) move->PlaySelectedAnimation();
    }
}

// Sets both bounds to the same number so the draw has one outcome. The old bounds are saved first,
// and the spawn must happen before the scheduled restore.
void StackContainerRandomSpawn::SetFixedSpawnCountOnce(int spawnCount) {
    minSpawnAtStart = countOfStackToSpawnMin;
    maxSpawnAtStart = countOfStackToSpawnMax;
    Invoke("SetBackSpawnCountToDefault", 2.f);
    countOfStackToSpawnMin = spawnCount;
    countOfStackToSpawnMax = spawnCount;
}

void StackContainerRandomSpawn::SetBackSpawnCountToDefault() {
    countOfStackToSpawnMin = minSpawnAtStart;
    countOfStackToSpawnMax = maxSpawnAtStart;
}

void StackContainerRandomSpawn::SetFixedSpawnColorOnce(const engine::Color& spawnColor) {
    // Schedules the end of the override; until then every recolouring uses this one colour.
    Invoke("SetBackSpawnColorToDefault", 2.f);
    fixColor = spawnColor;
}

void StackContainerRandomSpawn::TryToAddChildrenToGrid() {
    if (getGridParentFromFollowerScript) {
        // A followed object, when there is one, replaces the cell assigned in
        // gridAsParentOfChildren.
        if (auto* follower = gameObject().GetComponentInParent<FollowObject>();
            follower && follower->objectToFollow)
            gridAsParentOfChildren = follower->objectToFollow;
    }
    if (!addChildrenToGridAtStart) return;
    engine::GameObject* cell = gridAsParentOfChildren.get();
    if (!cell) return;

    auto& t = transform();
    std::vector<engine::Transform*> children;
    // The children are collected first because SetParent takes them out of this transform, which
    // would shift the indices during the loop.
    for (int i = 0; i < t.childCount(); ++i) children.push_back(t.GetChild(i));
    // Children A, B, C are handed over as C, B, A by default, and as A, B, C when isOrderReversed
    // is set.
    if (isOrderReversed) {
        for (auto* c : children) c->SetParent(&cell->transform(), true);
    } else {
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            (*it)->SetParent(&cell->transform(), true);
    }
    // Started after the move, so the check finds the pieces already in the cell.
    if (auto* check = cell->GetComponent<CheckNeighbours>())
        check->StartCheckNeighbourColorsCoroutine(1.f, false);
    // The pieces outlive the container because they now belong to the cell.
    engine::Destroy(&gameObject());
}

// Keeps one entry per piece: three entries for five pieces gain two Blues, while seven entries
// lose their last two.
void StackContainerRandomSpawn::UpdateStackCoolorsListCount() {
    const size_t n = static_cast<size_t>(transform().childCount());
    while (stackColorsList.size() < n) stackColorsList.push_back(StackColors::StackColor::Blue);
    stackColorsList.resize(n);
}

// Paints from stackColorsList without random draws. The list is fitted first, even when a missing
// palette then ends the call.
void StackContainerRandomSpawn::ColorizeStackManually() {
    UpdateStackCoolorsListCount();
    if (!stackColorsScriptableObject) return;
    auto pieces = gameObject().GetComponentsInChildren<ColorManager>(false);
    for (size_t i = 0; i < pieces.size() && i < stackColorsList.size(); ++i)
        pieces[i]->ChangeColor(stackColorsScriptableObject->ColorOf(stackColorsList[i]));
}

// Pieces exist and are coloured when this returns, with no wait for Update and no spawn animation.
// An empty list leaves an empty container.
void StackContainerRandomSpawn::SpawnExactly(const std::vector<engine::Color>& colorsBottomFirst) {
    TryToAssignSpawnablePrefabs();
    DestroyAllChildren();
    countOfStackToSpawn = static_cast<int>(colorsBottomFirst.size());
    engine::GameObject* prefab = PrefabForType();
    if (!prefab) return;
    for (const auto& c : colorsBottomFirst) {
        engine::GameObject* piece = CreatePiece(*prefab);
        // A piece without a ColorManager still takes its place in the stack but keeps its prefab
        // look.
        if (auto* cm = piece->GetComponent<ColorManager>()) {
            cm->ChangeColor(c);
            cm->SetUpNumberInStackBasedOnColor(c);
        }
    }
}

}  // namespace Morvane

ENGINE_FIELD_CODE(Morvane::StackContainerRandomSpawn);
