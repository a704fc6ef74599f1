/*
 * Builds a gallery of playable set-ups in one scene, with one camera that travels between stops.
 * The classic board is built first, then each variant builder runs, its new root objects are
 * gathered under one set-up, its camera is reduced to a pose, and the set-up is moved to its own
 * place along X. A stop is a FocusableObject with a CamHolder child, and the camera's place in the
 * hierarchy says which stop is current. GalleryHuds, the arrow buttons and the "camera" dump
 * section all read that. Hints must be added before GalleryHuds collects the canvases, and holders
 * must exist before MakeFocusable looks for them.
 */
#include "content/ShowcaseGallery.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/BoardFile.h"
#include "content/BoardLayout.h"
#include "content/ShowcaseScene.h"
#include "content/TemplateVariantScenes.h"
#include "content/VariantScenes.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sim/SimRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "morvane/ColorManager.h"
#include "morvane/FocusableObject.h"
#include "morvane/FollowObject.h"
#include "morvane/LookAtObject.h"
#include "morvane/MainCameraController.h"
#include "morvane/PagesSystem.h"
#include "morvane/PhysicalButton.h"
#include "morvane/ProgressBar.h"
#include "morvane/RandomizeChildrenPosition.h"
#include "morvane/RandomizeChildrenRotation.h"
#include "morvane/RotateAndMoveAround.h"
#include "morvane/RotateConstantly.h"
#include "morvane/ScaleAnimation.h"
#include "morvane/ShowcaseParent.h"
#include "morvane/SpaceChildrenEvenly.h"
#include "morvane/TutorialMovement.h"
#include "morvane/TutorialUI.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Far enough apart that the focused set-up's view holds no other one.
constexpr float kSetupSpacing = 70.0f;

// A named group of scene builders. The name becomes the group object's name, and the place in the
// list, counted from 1, becomes the set-ups' category index; 0 is the classic board.
struct Category {
    const char* name;
    std::vector<std::function<void(engine::Engine&)>> builders;
};

// Shows the screen UI of the focused stop only: every set-up (and the keyboard tour) brings its
// own canvases, which would otherwise all draw over the one in view.
class GalleryHuds : public engine::ComponentT<GalleryHuds> {
  public:
    // A stop and the canvases that belong to it. Refs are used because a set-up may destroy a
    // canvas of its own while the gallery is running.
    struct Stop {
        engine::Ref<Morvane::FocusableObject> focus;
        std::vector<engine::Ref<GameObject>> canvases;
        ENGINE_FIELDS(focus, canvases)
    };
    std::vector<Stop> stops;

    // The stop's canvases are those beneath `owner` (the stop itself unless given).
    void Add(Morvane::FocusableObject* focus, GameObject* owner = nullptr) {
        Stop stop;
        stop.focus = focus;
        const GameObject& under = owner ? *owner : focus->gameObject();
        // Canvases on inactive objects are wanted too: a hint's canvas sits under a holder that
        // AddHint has switched off.
        for (engine::Canvas* c : under.GetComponentsInChildren<engine::Canvas>(true))
            stop.canvases.emplace_back(&c->gameObject());
        // With a separate owner the stop's own canvases are needed as well. For the classic board
        // the game's canvases are under the board's root and the hint's is under the stop.
        if (owner)
            for (engine::Canvas* c : focus->GetComponentsInChildren<engine::Canvas>(true))
                stop.canvases.emplace_back(&c->gameObject());
        // The canvases are collected once, so one created under the stop later isn't switched by
        // this component.
        stops.push_back(std::move(stop));
    }

    // Finds the current stop by walking up from the camera, so the canvases change over when the
    // camera gets a new parent and no event is needed. Without a controller there is no current
    // stop and the canvases of existing stops are hidden.
    void LateUpdate() override {
        const auto* camera = Morvane::MainCameraController::Instance();
        const auto* current = camera ? camera->GetComponentInParent<Morvane::FocusableObject>() : nullptr;
        for (Stop& stop : stops) {
            // The state is compared first, so SetActive is called on a change and not in each
            // frame.
            const bool show = stop.focus.get() == current;
            for (auto& c : stop.canvases)
                if (GameObject* canvas = c.get(); canvas && canvas->activeSelf() != show)
                    canvas->SetActive(show);
        }
    }

    ENGINE_FIELDS(stops)
};

// The parent must not be null; it is dereferenced to reach its transform.
GameObject* Child(engine::Engine& e, const std::string& name, GameObject* parent) {
    return e.CreateGameObject(name, &parent->transform());
}

// A set-up's own camera becomes its cam holder's pose; the gallery has one camera.
void TakeOverCamera(GameObject* root, bool keep) {
    engine::Transform* holder = root->transform().Find("CamHolder");
    engine::Transform* cam = holder ? holder->Find("Main Camera") : nullptr;
    if (!cam) return;
    // Position and rotation are read before the holder moves: the camera is its child and would be
    // carried along, giving a wrong pose. With a holder at the origin and a camera at (0, 20,
    // -12), the holder ends at (0, 20, -12).
    const Vector3 p = cam->position();
    const engine::Quaternion q = cam->rotation();
    holder->SetPosition(p);
    holder->SetRotation(q);
    if (keep) {
        // The holder now has the camera's pose, so a zero local offset leaves a kept camera where
        // it was in the world.
        cam->SetLocalPosition(Vector3::zero);
        cam->SetLocalRotation(engine::Quaternion::identity);
    } else {
        // Removed at once and not at the end of the frame, so the set-up's camera is gone before
        // the building goes on.
        engine::DestroyImmediate(&cam->gameObject());
    }
}

// Makes `owner` a stop of the gallery. The CamHolder child is looked up here, so it must already
// exist; without one the field stays unset. The gallery object is given as the common parent under
// which the other stops are found.
Morvane::FocusableObject* MakeFocusable(GameObject* owner, GameObject* gallery, int category) {
    auto* f = owner->AddComponent<Morvane::FocusableObject>();
    f->parentOfHolderOfOtherFocusableObjects = gallery;
    f->categoryIndex = category;
    if (engine::Transform* holder = owner->transform().Find("CamHolder"))
        f->currentCamHolder = &holder->gameObject();
    return f;
}

// A short hint that shows for a few seconds the first time its set-up is focused.
void AddHint(engine::Engine& e, GameObject* root, const std::string& text) {
    // The component sits on the holder and the panel it shows is deeper down, so switching on the
    // holder starts the hint as a whole.
    GameObject* holder = Child(e, "Hint", root);
    GameObject* canvas = Child(e, "HintCanvas", holder);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 2;
    canvas->AddComponent<engine::RectTransform>();
    GameObject* panel = ui::Panel(canvas->transform(), "Panel", {0.5f, 1.0f}, {0, -370}, {940, 100},
                                  {0.12f, 0.14f, 0.22f, 0.82f}, 40);
    ui::Label(panel->transform(), "Text", text, {0.5f, 0.5f}, {0, 0}, {900, 90}, 40, {1, 1, 1, 1});
    // TutorialUI gets the panel to show and the time in seconds to show it.
    auto* hint = holder->AddComponent<Morvane::TutorialUI>();
    hint->panel = panel;
    hint->tutorialDuration = 3.5f;
    holder->SetActive(false);  // the camera switches it on once it has arrived
}

// Picks the hint by the name of the set-up's root object, so renaming a root loses its text. An
// unknown name is returned as it is: the stage called "Components" gets the hint "Components".
std::string HintFor(const std::string& setup) {
    if (setup == "MoneyCounter") return "Clear runs: the counter collects the pieces";
    if (setup == "BoughtCells") return "Buy grey cells with collected pieces";
    if (setup == "TemplateLevels") return "Clear the goal's stacks to reach the next level";
    if (setup == "LockingPieces") return "Ringed pieces lock in and stay";
    if (setup == "Pies") return "Slices of one colour fill a pie";
    if (setup == "SelectJump") return "Tap a cell, then tap where its top goes";
    if (setup == "Deal") return "Deal the stacks, then merge";
    return setup;
}

// A 0.3 second clip that grows an object to 1.3 times its size at 0.12 seconds and brings it back.
// It starts and ends at a scale of one, so it suits objects whose normal scale is one. Each call
// makes a new clip.
engine::AnimationClipPtr Pulse(const std::string& name) {
    auto clip = std::make_shared<engine::AnimationClip>(name, 0.3f);
    auto& scale = clip->AddTrack(engine::AnimationTrack::Property::LocalScale);
    scale.Add(0, Vector3::one).Add(0.12f, Vector3(1.3f, 1.3f, 1.3f)).Add(0.3f, Vector3::one);
    return clip;
}

// Makes a flat hexagon at a position local to `parent`. The name is used for the object and for
// its material.
GameObject* Piece(engine::Engine& e, GameObject* parent, const std::string& name, Vector3 at, Color c) {
    GameObject* p = Child(e, name, parent);
    p->transform().SetLocalPosition(at);
    p->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(0.9f, 0.25f),
                                          engine::Material::Lit(name, c));
    return p;
}

// The presentation components at work on a small stage: a row kept evenly spaced, a stack that
// spins, a piece that wanders and a marker that follows it, an arrow that looks at it, a physical
// button that scatters the row, a progress bar that fills with each press, and pages of notes.
GameObject* BuildComponentsStage(engine::Engine& e, GameObject* parent) {
    GameObject* root = Child(e, "Components", parent);
    root->AddComponent<Morvane::ShowcaseParent>();
    // A bare pose without a camera; the shared camera is brought here. From a height of 19 at z =
    // -17, a pitch of 50 degrees meets the floor near z = -1, between the row at z = 2 and the
    // button at z = -6.
    GameObject* holder = Child(e, "CamHolder", root);
    holder->transform().SetLocalPosition({0, 19, -17});
    holder->transform().SetLocalRotation(engine::Quaternion::Euler(50, 0, 0));

    const Color kTeal{0.2f, 0.7f, 0.75f, 1}, kCoral{0.95f, 0.45f, 0.4f, 1}, kGold{0.95f, 0.78f, 0.25f, 1};
    GameObject* row = Child(e, "Row", root);
    row->transform().SetLocalPosition({0, 0, 2});
    // All five are made at the row's origin; OrderChildren below spreads them, so it has to come
    // after this loop.
    for (int i = 0; i < 5; ++i) Piece(e, row, "Row piece " + std::to_string(i), Vector3::zero, kTeal);
    auto* spacing = row->AddComponent<Morvane::SpaceChildrenEvenly>();
    spacing->isCentered = true;
    spacing->distance = {2.2f, 0, 0};
    spacing->OrderChildren();
    // Scatter and turn are added now and used on a press. The height offsets are zero, so
    // scattered pieces stay on the floor.
    auto* scatter = row->AddComponent<Morvane::RandomizeChildrenPosition>();
    scatter->minPositionOffset = {-0.4f, 0, -0.8f};
    scatter->maxPositionOffset = {0.4f, 0, 0.8f};
    auto* turn = row->AddComponent<Morvane::RandomizeChildrenRotation>();
    turn->maxRotationOffset = {0, 60, 0};

    GameObject* spinner = Child(e, "Spinning stack", root);
    spinner->transform().SetLocalPosition({-4.5f, 0, -2.5f});
    // Pieces sit 0.3 apart with a thickness of 0.25, so a thin gap shows between them. Colours
    // alternate, with gold at the bottom.
    for (int i = 0; i < 4; ++i)
        Piece(e, spinner, "Piece " + std::to_string(i), {0, 0.3f * static_cast<float>(i), 0},
              i % 2 ? kCoral : kGold);
    auto* spin = spinner->AddComponent<Morvane::RotateConstantly>();
    spin->rotateAmount = {0, 90, 0};
    // The rotation is started by hand, after its speed has been set.
    spin->StartToRotate();

    // Made before the follower and the looker, since both are given this object as their target.
    GameObject* wanderer = Piece(e, root, "Wanderer", {3.5f, 0.4f, -2.5f}, kCoral);
    auto* wander = wanderer->AddComponent<Morvane::RotateAndMoveAround>();
    wander->minPos = {-1.5f, 0, -1.2f};
    wander->maxPos = {1.5f, 0.8f, 1.2f};
    wander->minRot = {-15, -90, -15};
    wander->maxRot = {15, 90, 15};
    wander->movementSpeed = 1.5f;
    GameObject* marker = Child(e, "Follower", root);
    marker->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexOutline(0.8f, 0.12f, 0.04f),
                                               engine::Material::Lit("Follower", kGold));
    auto* follow = marker->AddComponent<Morvane::FollowObject>();
    follow->objectToFollow = wanderer;
    follow->followOffset = {0, 1.2f, 0};
    GameObject* arrow = Child(e, "Looker", root);
    arrow->transform().SetLocalPosition({0, 0.6f, -3.5f});
    arrow->AddComponent<engine::MeshRenderer>(engine::MeshFactory::Box(0.35f, 0.35f, 1.8f),
                                              engine::Material::Lit("Looker", kTeal));
    auto* look = arrow->AddComponent<Morvane::LookAtObject>();
    look->objectToLookAt = wanderer;
    look->fixRotationOnX = true;  // turns about Y only: the arrow follows across the floor
    look->fixRotationOnZ = true;

    // The button: a raised hexagon; a press scatters and turns the row and fills the bar.
    GameObject* button = Child(e, "Scatter button", root);
    button->transform().SetLocalPosition({0, 0.2f, -6.0f});
    button->AddComponent<engine::MeshRenderer>(engine::MeshFactory::HexPrism(0.8f, 0.4f),
                                               engine::Material::Lit("Button", kGold));
    // The collider is what a press on the 3D button hits; at 0.5 it is a little higher than the
    // 0.4 prism.
    button->AddComponent<engine::BoxCollider>()->size = {1.6f, 0.5f, 1.6f};
    // The default colour equals the material's gold, so going back from the highlight restores the
    // look the button started with.
    auto* buttonColour = button->AddComponent<Morvane::ColorManager>();
    buttonColour->defaultColor = kGold;
    auto* press = button->AddComponent<Morvane::PhysicalButton>();
    press->highlightColor = {1.0f, 0.92f, 0.55f, 1};
    auto* pressAnim = button->AddComponent<engine::Animation>();
    // The pulse belongs to a press, so it must not play by itself at the start.
    pressAnim->playAutomatically = false;
    pressAnim->AddClip(Pulse("Press"), "Press");
    pressAnim->clip = "Press";

    GameObject* canvas = Child(e, "HUD", root);
    // Under the hint canvas at 2 and the gallery bar at 5.
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    canvas->AddComponent<engine::RectTransform>();
    ui::Label(canvas->transform(), "Title", "Presentation components", {0.5f, 1.0f}, {0, -260}, {900, 70}, 46,
              ui::DefaultStyle().text);
    GameObject* track = ui::Panel(canvas->transform(), "Progress", {0.5f, 0.0f}, {0, 300}, {700, 44},
                                  ui::DefaultStyle().track, 22);
    GameObject* fill =
        ui::Panel(track->transform(), "Fill", {0.5f, 0.5f}, {0, 0}, {700, 44}, ui::DefaultStyle().accent, 22);
    // The fill is as large as its track and is cut by fillAmount, so 0 shows an empty bar and 1 a
    // full one.
    auto* fillImage = fill->GetComponent<engine::Image>();
    fillImage->filled = true;
    fillImage->fillAmount = 0;
    auto* bar = track->AddComponent<Morvane::ProgressBar>();
    bar->progressBar = fillImage;
    bar->updateSpeed = 6;
    // The colour runs from coral at 0 to green at 1; the second list keeps the bar opaque at both
    // ends.
    bar->dynamicColorIndicator.SetKeys({{{0.95f, 0.45f, 0.4f, 1}, 0}, {{0.3f, 0.8f, 0.45f, 1}, 1}},
                                       {{1, 0}, {1, 1}});
    // One press sets the two flags that the row's components react to and moves the bar by a
    // quarter. Four presses go 0.25, 0.5, 0.75, 1; the fifth finds the bar full and takes off 1,
    // so it starts again from empty. The captured pointers belong to the same stage as the button.
    press->OnButtonPressed.AddListener([scatter, turn, bar] {
        scatter->randomizePosition = true;
        turn->randomizeRotation = true;
        bar->IncreaseProgressBar(bar->currentProgress >= 1 ? -1.0f : 0.25f);
    });
    ui::Label(canvas->transform(), "Press", "Tap the gold button", {0.5f, 0.0f}, {0, 400}, {700, 60}, 38,
              ui::DefaultStyle().text);

    // Notes in pages, turned with two small buttons.
    GameObject* pagesBox = ui::Panel(canvas->transform(), "Notes", {0.5f, 0.0f}, {0, 170}, {760, 90},
                                     ui::DefaultStyle().panel, 30);
    // The pages get a parent of their own, apart from the arrow buttons, so the object that
    // PagesSystem sits on has the three notes as its only children.
    GameObject* pagesRoot = Child(e, "Pages", pagesBox);
    pagesRoot->AddComponent<engine::RectTransform>()->Stretch();
    const char* notes[] = {"The row keeps even spacing", "The arrow looks at the wanderer",
                           "The ring follows the wanderer"};
    for (int i = 0; i < 3; ++i) {
        engine::Text* t = ui::Label(pagesRoot->transform(), "Page " + std::to_string(i), notes[i],
                                    {0.5f, 0.5f}, {0, 0}, {560, 80}, 34, ui::DefaultStyle().text);
        // Starts on the first note with the other two hidden.
        t->gameObject().SetActive(i == 0);
    }
    auto* pages = pagesRoot->AddComponent<Morvane::PagesSystem>();
    engine::Button* prev =
        ui::IconButton(pagesBox->transform(), "Previous page", "triangle", {0, 0.5f}, {45, 0}, 80);
    engine::Button* next =
        ui::IconButton(pagesBox->transform(), "Next page", "triangle", {1, 0.5f}, {-45, 0}, 80);
    // Both arrows use the same triangle icon, turned a quarter in opposite directions to point
    // outwards.
    prev->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
    next->transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, -90));
    pages->previousArrowButton = &prev->gameObject();
    pages->nextArrowButton = &next->gameObject();
    prev->onClick.AddListener([pages] { pages->PreviousPage(); });
    next->onClick.AddListener([pages] { pages->NextPage(); });
    return root;
}

// The keyboard tour: key caps that pulse once each is pressed (remembered once done).
GameObject* BuildTutorialStop(engine::Engine& e, GameObject* gallery) {
    GameObject* stop = Child(e, "Tutorial", gallery);
    // One spacing to the left of the classic board at the origin; the other set-ups go to the
    // right, so this place is free.
    stop->transform().SetPosition({-kSetupSpacing, 0, 0});
    GameObject* holder = Child(e, "CamHolder", stop);
    // From a height of 20 at z = -12, a pitch of 60 degrees meets the floor near z = -0.5, close
    // to the line of pieces at z = 0.
    holder->transform().SetLocalPosition({0, 20, -12});
    holder->transform().SetLocalRotation(engine::Quaternion::Euler(60, 0, 0));
    // Seven pieces from x = -6 to 6 in steps of 2, with red rising from 0.3 to 0.9 along the line.
    for (int i = 0; i < 7; ++i)
        Piece(e, stop, "Piece " + std::to_string(i), {-6.0f + 2.0f * static_cast<float>(i), 0, 0},
              {0.3f + 0.1f * static_cast<float>(i), 0.55f, 0.9f, 1});

    GameObject* canvas = Child(e, "Keys", stop);
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 1;
    canvas->AddComponent<engine::RectTransform>();
    ui::Label(canvas->transform(), "Title", "Keyboard: arrows step, W A S D move, E Q zoom", {0.5f, 1.0f},
              {0, -260}, {1000, 70}, 40, ui::DefaultStyle().text);
    auto* mover = canvas->AddComponent<Morvane::TutorialMovement>();
    // The label is what the cap shows and the key is the code the tour waits for. They differ for
    // the arrows: "^", "<", "v" and ">" have the codes U, L, B and R.
    struct Cap {
        const char* label;
        char key;
        Vector2 at;
    };
    const Cap caps[] = {{"W", 'W', {-330, 200}}, {"A", 'A', {-450, 80}}, {"S", 'S', {-330, 80}},
                        {"D", 'D', {-210, 80}},  {"^", 'U', {330, 200}}, {"<", 'L', {210, 80}},
                        {"v", 'B', {330, 80}},   {">", 'R', {450, 80}}};
    for (const Cap& c : caps) {
        // The layout's own heights are raised by 1150: W goes from 200 to 1350 above the bottom
        // edge. Caps are 104 wide and 120 apart, which leaves 16 between neighbours.
        GameObject* cap = ui::Panel(canvas->transform(), std::string("Key ") + c.key, {0.5f, 0.0f},
                                    {c.at.x, c.at.y + 1150}, {104, 104}, ui::DefaultStyle().panel, 22);
        ui::Label(cap->transform(), "Label", c.label, {0.5f, 0.5f}, {0, 0}, {100, 90}, 52,
                  ui::DefaultStyle().text);
        auto* anim = cap->AddComponent<engine::Animation>();
        anim->playAutomatically = false;
        anim->AddClip(Pulse("Pressed"), "Pressed");
        anim->clip = "Pressed";
        // Animation and key are added together, because the two lists are matched by index: entry
        // i of one belongs to entry i of the other.
        mover->keyAnims.push_back(anim);
        mover->keysNeedToBePressed.push_back(c.key);
    }
    return stop;
}

// A pill-shaped button anchored to the top centre: the corner radius is half the height, 48 for a
// height of 96.
engine::Button* TextButton(engine::Transform& parent, const std::string& name, const std::string& text,
                           Vector2 at, Vector2 size) {
    const auto& st = ui::DefaultStyle();
    GameObject* g = ui::Panel(parent, name, {0.5f, 1.0f}, at, size, st.accent, size.y / 2);
    auto* b = g->AddComponent<engine::Button>();
    b->targetGraphic = g->GetComponent<engine::Image>();
    engine::Text* label =
        ui::Label(g->transform(), "Label", text, {0.5f, 0.5f}, {0, 0}, size, 36, st.onAccent);
    // The label covers the whole button, so it must let touches through to the image behind it,
    // which is the button's target.
    label->raycastTarget = false;
    return b;
}

}  // namespace

// Order matters throughout: the classic board comes first, then the variants and the extra stops,
// then the hints, and the camera and the canvas lists last, because those read what the earlier
// steps made.
void BuildShowcaseGallery(engine::Engine& e) {
    // The sim dump's `camera` section: which stop the showcase camera is on and whether it glides.
    engine::RegisterDumpSection("camera", [](engine::Engine&) -> nlohmann::json {
        const auto* camera = Morvane::MainCameraController::Instance();
        // The section is null while there is no controller. It is read at the time of the dump, so
        // registering it before the scene is built does no harm.
        if (!camera) return nullptr;
        const auto* stop = camera->GetComponentInParent<Morvane::FocusableObject>();
        const auto* setup = camera->FocusedTemplate();
        return {{"focused", stop ? nlohmann::json(stop->gameObject().name()) : nlohmann::json(nullptr)},
                {"template", setup ? nlohmann::json(setup->gameObject().name()) : nlohmann::json(nullptr)},
                {"transition", camera->isFocusingOnObject},
                {"caption", camera->templateNameText ? camera->templateNameText->text : std::string()},
                {"count", camera->templateCountText ? camera->templateCountText->text : std::string()}};
    });
    BuildShowcase(e);
    GameObject* classic = nullptr;
    // The classic board is found by its root's name; if the scene isn't there, the function ends
    // without a gallery.
    for (GameObject* r : e.roots())
        if (r->name() == kShowcaseScene) classic = r;
    if (!classic) return;

    // The classic board takes the --board set-up; the variants build their own.
    const auto pending = PendingBoard();
    // Cleared so that no variant builder finds a pending board and takes it as its own. The value
    // is put back once the stops are built.
    SetPendingBoard(std::nullopt);

    GameObject* gallery = e.CreateGameObject("Gallery");
    // The classic board's stop comes first in the gallery's list, so the arrows step to it and
    // back like to any other. The board itself keeps its own root (its object names are a
    // stable interface); the stop stands on it: a showcase root of the same name (the same
    // template, so the board takes moves while the camera is in the stop) with the board's
    // camera holder.
    GameObject* classicStop = Child(e, kShowcaseScene, Child(e, "Classic", gallery));
    classicStop->AddComponent<Morvane::ShowcaseParent>();
    const std::vector<Category> categories = {
        {"Currency", {BuildMoneyCounter, BuildBoughtCells, BuildTemplateLevels}},
        {"Mechanics", {BuildLockingPieces, BuildPies, BuildSelectJump, BuildDeal}},
    };
    std::vector<Morvane::FocusableObject*> firstOfCategory;
    std::vector<Morvane::FocusableObject*> setups;
    // Slot 0 is the classic board's place. The seven variants take slots 1 to 7, at x = 70 to 490,
    // and the components stage takes slot 8 at 560.
    int slot = 1;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        GameObject* group = Child(e, categories[c].name, gallery);
        for (const auto& build : categories[c].builders) {
            // A builder returns nothing, so its work is recognised by the root list: whatever
            // stands after the old end is new. This relies on new roots being appended.
            const std::size_t before = e.roots().size();
            build(e);
            // A copy of the pointers, since moving objects under a parent below changes the root
            // list while it would be in use.
            std::vector<GameObject*> added(e.roots().begin() + static_cast<std::ptrdiff_t>(before),
                                           e.roots().end());
            // The set-up is the new root that carries a ShowcaseParent; it is found first, so that
            // the loop after it has something to attach the other roots to.
            GameObject* setupRoot = nullptr;
            for (GameObject* root : added)
                if (root->GetComponent<Morvane::ShowcaseParent>()) setupRoot = root;
            // Whatever else the builder made at the top (a screen canvas) belongs to its set-up.
            for (GameObject* root : added)
                if (setupRoot && root != setupRoot)
                    root->transform().SetParent(&setupRoot->transform(), true);
            for (GameObject* root : added) {
                auto* setup = root->GetComponent<Morvane::ShowcaseParent>();
                // Roots without the component were attached to the set-up above and move along
                // with it.
                if (!setup) continue;
                // Before the move: the holder takes the camera's pose while the set-up is still
                // where it was built, and then travels with the root, keeping the same view of it.
                TakeOverCamera(root, false);
                root->transform().SetPosition({kSetupSpacing * static_cast<float>(slot++), 0, 0});
                root->transform().SetParent(&group->transform(), true);
                auto* f = MakeFocusable(root, gallery, static_cast<int>(c) + 1);
                // The set-up was attached just above, so a child count of 1 means it is the
                // group's first. The category buttons lead to these.
                if (group->transform().childCount() == 1) firstOfCategory.push_back(f);
                setups.push_back(f);
            }
        }
    }
    {
        GameObject* group = Child(e, "Components", gallery);
        GameObject* stage = BuildComponentsStage(e, group);
        stage->transform().SetPosition({kSetupSpacing * static_cast<float>(slot++), 0, 0});
        // Category 3 follows Currency at 1 and Mechanics at 2. Adding it to the list here makes it
        // the third entry, which the "Parts" button uses.
        firstOfCategory.push_back(MakeFocusable(stage, gallery, 3));
        setups.push_back(firstOfCategory.back());
    }
    GameObject* tutorial = BuildTutorialStop(e, gallery);
    // Kept out of `setups`, so it gets no hint; its canvas is registered by itself below.
    auto* tutorialFocus = MakeFocusable(tutorial, gallery, 4);
    // Puts back the value read before the variants were built, so later readers find it unchanged.
    SetPendingBoard(pending);

    // Hints shown on arrival.
    AddHint(e, classicStop, "Drag a stack from the bottom onto the board");
    // Must run before the canvases are collected: GalleryHuds looks once, and a hint added
    // afterwards would stay visible at other stops.
    for (Morvane::FocusableObject* f : setups) AddHint(e, &f->gameObject(), HintFor(f->gameObject().name()));

    // The one camera: on the classic board from the first frame, so its first drop is served.
    TakeOverCamera(classic, true);
    // Both lookups are used without a test, so the classic board must have a CamHolder with a Main
    // Camera in it.
    engine::Transform* classicHolder = classic->transform().Find("CamHolder");
    GameObject* cam = &classicHolder->Find("Main Camera")->gameObject();
    // The stop is moved first and its holder placed after it in world coordinates; the other way
    // round, moving the stop would carry the holder off the board's view.
    classicStop->transform().SetPosition(classic->transform().position());
    GameObject* stopHolder = Child(e, "CamHolder", classicStop);
    stopHolder->transform().SetPosition(classicHolder->position());
    stopHolder->transform().SetRotation(classicHolder->rotation());
    // Made after the stop's CamHolder, which MakeFocusable looks up by name.
    auto* classicFocus = MakeFocusable(classicStop, gallery, 0);
    // Sits on the board's root and not on a canvas, so the canvases it switches off can't take it
    // with them.
    auto* huds = classic->AddComponent<GalleryHuds>();
    huds->Add(classicFocus, classic);
    for (Morvane::FocusableObject* f : setups) huds->Add(f);
    huds->Add(tutorialFocus);
    auto* controller = cam->AddComponent<Morvane::MainCameraController>();
    controller->isView2D = false;
    controller->TheGameBoard = classic;
    // The list must have an entry at the board's sibling index. With an index of 2 it gets three
    // entries: 0 and 1 stay empty and the last one is the stop's holder, set below.
    controller->gamesCamHolders.assign(static_cast<std::size_t>(classic->transform().GetSiblingIndex()) + 1,
                                       {});
    controller->gamesCamHolders.back() = stopHolder;

    // The bar on top: previous / next, one button per category, and the captions.
    GameObject* bar = ui::CanvasRoot(e, "GalleryBar", 5);
    // The size tests keep a missing category from being read out of range; its button is still
    // made, but has no target.
    const std::vector<std::pair<const char*, Morvane::FocusableObject*>> buttons = {
        {"Classic", classicFocus},
        {"Currency", firstOfCategory.size() > 0 ? firstOfCategory[0] : nullptr},
        {"Mechanics", firstOfCategory.size() > 1 ? firstOfCategory[1] : nullptr},
        {"Parts", firstOfCategory.size() > 2 ? firstOfCategory[2] : nullptr},
        {"Keys", tutorialFocus},
    };
    const float width = 170, gap = 12;
    // Centres the row: five buttons with a step of 170 + 12 = 182 start at -4 * 182 / 2 = -364 and
    // end at 364.
    const float left = -(static_cast<float>(buttons.size()) - 1) * (width + gap) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* b = TextButton(bar->transform(), buttons[i].first, buttons[i].first,
                                       {left + static_cast<float>(i) * (width + gap), -70}, {width, 96});
        Morvane::FocusableObject* target = buttons[i].second;
        const std::string name = buttons[i].first;
        b->onClick.AddListener([controller, target, name] {
            // A button without a stop behind it ignores the click.
            if (!target) return;
            engine::Log::Info("Gallery: " + name);
            controller->FocusOnObject(target->GetCurrentCamHolder());
        });
        // Stored in the order in which the buttons stand on the bar.
        controller->focusButtons.emplace_back(b);
    }
    // Both arrows share this. The current stop is read from the camera's parents at each press, so
    // they carry on correctly after a jump with a category button; when the camera is under no
    // stop, the press does nothing.
    auto step = [controller](bool forward) {
        auto* current = controller->GetComponentInParent<Morvane::FocusableObject>();
        if (!current) return;
        engine::Log::Info(forward ? "Gallery: next" : "Gallery: previous");
        controller->FocusOnObject(forward ? current->GetNextFocusableObject()
                                          : current->GetPreviousFocusableObject());
    };
    TextButton(bar->transform(), "Previous", "<", {-430, -180}, {110, 84})->onClick.AddListener([step] {
        step(false);
    });
    TextButton(bar->transform(), "Next", ">", {430, -180}, {110, 84})->onClick.AddListener([step] {
        step(true);
    });
    // Starts empty and is written by the controller; the "camera" dump section reads the same
    // text.
    controller->templateNameText = ui::Label(bar->transform(), "Caption", "", {0.5f, 1.0f}, {-40, -180},
                                             {600, 64}, 40, ui::DefaultStyle().text);
    controller->templateCountText = ui::Label(bar->transform(), "Count", "", {0.5f, 1.0f}, {250, -180},
                                              {140, 64}, 40, ui::DefaultStyle().text);
}

}  // namespace content
