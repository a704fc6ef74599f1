/*
 * Builds a fixed scene by code: camera, board with stacks, sprites, world text, particles and a
 * screen-space bar of widgets. The stack table drives the pieces, and its colour numbers index the
 * scene's palette. The camera's size is set last, because it is measured from the finished board.
 * FillRenderTestBoard works afterwards on that same scene and finds its objects by name, so the
 * names given here are part of how the two functions fit together.
 */
#include "content/RenderTestScene.h"

#include <cmath>
#include <string>

#include "content/BoardLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKit.h"

namespace content {

using namespace engine;

namespace {

// Which cells carry a stack in the showcase, and its colours bottom first (palette positions).
struct StackSpec {
    int cell;
    std::vector<int> colors;
};
// Other parts of the scene rely on this table. The first two entries get colour symbols, the burst
// sits over cell 3, the text "10" counts the pieces on cell 12, and cells 8 and 30 stay free for
// the highlight and the lock. Colours are indices into RenderTestPalette, so they must stay within
// 0 to 8.
const std::vector<StackSpec>& Stacks() {
    static const std::vector<StackSpec> s = {
        {0, {0, 0, 1, 1, 1, 2, 2, 2, 2}},
        {3, {3, 3, 4, 4, 4, 4}},
        {5, {5, 5, 5, 6, 6}},
        {1, {7, 8, 8, 8, 1, 1, 1, 1}},
        {9, {2, 2, 0, 0, 0}},
        {12, {6, 6, 6, 3, 3, 3, 3, 3, 3, 3}},
        {15, {1, 4, 4}},
        {18, {8, 8, 8, 8, 5, 5, 5}},
        {22, {4, 4, 7, 7, 7, 7}},
        {27, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {32, {3, 3, 3, 8, 8}},
        {35, {5, 6, 6, 6, 6, 6}},
    };
    return s;
}

// The screen-space bar of the showcase: real widgets (a button, a toggle, a slider and a
// dropdown) on a rounded panel along the bottom, and a coin counter at the top right.
void BuildRenderTestUi(Engine& e) {
    namespace ui = engine::ui;
    const ui::Style& st = ui::DefaultStyle();
    const float w = 1080, h = 1920;  // reference units
    // All sizes below derive from the reference size. With a height of 1920 and a fraction of 0.1
    // the bar is 192 high; the margin is 32.4, so the bar's offset from the bottom is 32.4 + 96 =
    // 128.4.
    const float pad = w * 0.03f, barH = h * kRenderTestBarHeightFraction;
    GameObject* canvas = ui::CanvasRoot(e, "HUD");
    GameObject* bar = ui::Panel(canvas->transform(), "Bar", {0.5f, 0.0f}, {0, pad + barH / 2},
                                {w - 2 * pad, barH}, RenderTestBarColor(), barH * 0.3f);
    Transform& b = bar->transform();
    ui::IconButton(b, "Hammer", "hammer", {0.5f, 0.5f}, {-400, 12}, barH * 0.6f, "Hammer");
    ui::IconToggle(b, "Sound", "sound", {0.5f, 0.5f}, {-235, 0}, barH * 0.58f, true);
    ui::TrackSlider(b, "Volume", {0.5f, 0.5f}, {25, 0}, {300, 34}, 0, 10, true, 7);
    ui::OptionDropdown(b, "Speed", {"Calm", "Brisk", "Rapid"}, {0.5f, 0.5f}, {335, 0}, {250, 88}, 1);

    const float ch = h * 0.04f;
    GameObject* coins = ui::Panel(canvas->transform(), "Coins", {1, 1}, {-pad - ch * 2.1f, -pad - ch * 0.65f},
                                  {ch * 4.2f, ch * 1.3f}, {1, 1, 1, 0.85f}, ch * 0.65f);
    GameObject* coin =
        ui::Panel(coins->transform(), "Coin", {0, 0.5f}, {ch * 0.7f, 0}, {ch, ch}, {0.98f, 0.75f, 0.15f, 1});
    coin->GetComponent<Image>()->sprite = IconAtlas::Get().Find("coin");
    ui::Label(coins->transform(), "Count", "1250", {1, 0.5f}, {-ch * 1.4f, 0}, {ch * 2.2f, ch}, ch * 0.8f,
              st.text)
        ->alignment = TextAlign::Right;
}

// Orthographic size that shows every renderer under `root`, plus a margin.
float FitOrthographicSize(const Camera& cam, const GameObject& root, float margin) {
    std::vector<Renderer*> rs = root.GetComponentsInChildren<Renderer>();
    Bounds b;
    // With nothing to measure, the camera keeps the size it has.
    if (!RenderSystem::UnionBounds(rs, b)) return cam.orthographicSize();
    const Matrix4x4 view = cam.worldToCameraMatrix();
    float halfW = 0, halfH = 0;
    // Each bit of k picks the low or high side of one axis, so the eight values give the eight
    // corners of the box; k = 5 takes high x, low y and high z. The corners are measured in camera
    // space because the camera is tilted, and the absolute values keep the view centred on the
    // camera's own axis.
    for (int k = 0; k < 8; ++k) {
        const Vector3 lo = b.min(), hi = b.max();
        const Vector3 c =
            view.MultiplyPoint3x4({k & 1 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 4 ? hi.z : lo.z});
        halfW = std::fmax(halfW, std::fabs(c.x));
        halfH = std::fmax(halfH, std::fabs(c.y));
    }
    // Orthographic size is half the visible height, so the half width is first divided by the
    // aspect. At an aspect of 0.5, a half width of 6 needs a size of 12, which wins over a half
    // height of 10.
    return std::fmax(halfH, halfW / cam.aspect()) * margin;
}

}  // namespace

// The order is fixed by the colour numbers in Stacks(): entry 0 is Blue and entry 8 is SkyBlue.
// The array lives in a function-local static, so the returned reference stays valid after the
// call.
const std::array<Color, 9>& RenderTestPalette() {
    static const std::array<Color, 9> p = {{
        {0.20f, 0.42f, 0.90f, 1},  // Blue
        {0.90f, 0.22f, 0.22f, 1},  // Red
        {0.98f, 0.82f, 0.15f, 1},  // Yellow
        {0.22f, 0.72f, 0.35f, 1},  // Green
        {0.98f, 0.55f, 0.12f, 1},  // Orange
        {0.58f, 0.32f, 0.85f, 1},  // Purple
        {0.96f, 0.45f, 0.72f, 1},  // Pink
        {0.18f, 0.18f, 0.22f, 1},  // Black
        {0.40f, 0.80f, 0.98f, 1},  // SkyBlue
    }};
    return p;
}

Color RenderTestCellColor() {
    return {0.86f, 0.89f, 0.95f, 1};
}
Color RenderTestBarColor() {
    return {0.98f, 0.98f, 1.0f, 1};
}

void BuildRenderTestScene(Engine& e) {
    GameObject* camObj = e.CreateGameObject("Main Camera");
    Camera* cam = camObj->AddComponent<Camera>();
    cam->SetOrthographic(true);
    cam->SetBackgroundColor({0.50f, 0.70f, 0.93f, 1});
    // The lock, the title and the count reuse this rotation, so they face the tilted camera
    // squarely.
    const Quaternion camRot = Quaternion::Euler(50, 0, 0);
    // Look at a point a little in front of the board centre so the bar below has room.
    camObj->transform().SetPositionAndRotation(Vector3{0, 0, -1.0f} - (camRot * Vector3::forward) * 40.0f,
                                               camRot);

    GameObject* board = e.CreateGameObject("Board");
    const MeshPtr cellMesh = MeshFactory::HexPrism(1.12f, 0.22f);
    const MeshPtr pieceMesh = MeshFactory::HexPrism(0.96f, 0.1f);
    const MaterialPtr cellMat = Material::Lit("Cell", RenderTestCellColor());
    const MaterialPtr pieceMat = Material::Lit("Piece", Color::white);
    for (int c = 0; c < 37; ++c) {
        GameObject* cell = e.CreateGameObject("Cell " + std::to_string(c), &board->transform());
        // The cell is lowered by its own thickness of 0.22, which puts its top at board height 0,
        // where the first piece of a stack begins.
        cell->transform().SetLocalPosition(CellPosition(c) + Vector3{0, -0.22f, 0});
        cell->AddComponent<MeshRenderer>(cellMesh, cellMat);
    }
    const auto& palette = RenderTestPalette();
    for (const StackSpec& s : Stacks()) {
        GameObject* stack = e.CreateGameObject("Stack " + std::to_string(s.cell), &board->transform());
        // The stack's origin lies one spacing below the board and piece k sits k + 1 spacings
        // above that origin, so piece 0 comes out at height 0 and piece 3 at three spacings.
        stack->transform().SetLocalPosition(CellPosition(s.cell) + Vector3{0, -kPieceSpacing, 0});
        for (size_t k = 0; k < s.colors.size(); ++k) {
            GameObject* piece = e.CreateGameObject("Piece", &stack->transform());
            piece->transform().SetLocalPosition({0, kPieceSpacing * static_cast<float>(k + 1), 0});
            // Every piece carries its colour in its own material instance.
            auto* r = piece->AddComponent<MeshRenderer>(pieceMesh, pieceMat);
            r->material()->SetColor(palette[static_cast<size_t>(s.colors[k])]);
        }
    }
    // Colour symbols on a few stack tops, lying on the top piece, and a lock on an empty cell.
    const IconAtlas& icons = IconAtlas::Get();
    // These are the stacks on cells 0 and 3, whose top colours are 2 and 4.
    for (int i : {0, 1}) {
        const StackSpec& s = Stacks()[static_cast<size_t>(i)];
        GameObject* sym = e.CreateGameObject("Symbol", &board->transform());
        // The height is that of the whole stack plus 0.006, a small gap that keeps the flat symbol
        // from flickering against the top face.
        sym->transform().SetLocalPosition(CellPosition(s.cell) +
                                          Vector3{0, kPieceSpacing * s.colors.size() + 0.006f, 0});
        // A quarter turn about x lays the upright sprite flat on the piece.
        sym->transform().SetLocalRotation(Quaternion::Euler(90, 0, 0));
        auto* sr = sym->AddComponent<SpriteRenderer>(icons.ColorSymbol(s.colors.back()));
        sr->SetSize({0.9f, 0.9f});
        sr->SetColor({1, 1, 1, 0.9f});
    }
    GameObject* lock = e.CreateGameObject("Lock", &board->transform());
    lock->transform().SetPositionAndRotation(CellPosition(30) + Vector3{0, 0.6f, 0}, camRot);
    lock->AddComponent<SpriteRenderer>(icons.Find("lock"))->SetColor({0.25f, 0.28f, 0.38f, 1});

    // A highlighted cell, as drag and swap show it.
    GameObject* outline = e.CreateGameObject("Highlight", &board->transform());
    outline->transform().SetLocalPosition(CellPosition(8) + Vector3{0, 0.002f, 0});
    outline->AddComponent<MeshRenderer>(MeshFactory::HexOutline(1.12f, 0.14f, 0.03f),
                                        Material::Lit("Highlight", {1.0f, 0.78f, 0.2f, 1}));

    // World text: a title above the board and a count over one stack.
    GameObject* title = e.CreateGameObject("Title");
    title->transform().SetPositionAndRotation({0, 1.5f, 8.6f}, camRot);
    auto* t = title->AddComponent<TextMesh>("Hexpile");
    t->SetCharacterSize(1.6f);
    t->SetColor({1, 1, 1, 1});
    GameObject* count = e.CreateGameObject("Count", &board->transform());
    // The text is written by hand and matches the stack on cell 12: three pieces of colour 6 and
    // seven of colour 3.
    count->transform().SetPositionAndRotation(CellPosition(12) + Vector3{0, 1.65f, 0}, camRot);
    auto* ct = count->AddComponent<TextMesh>("10");
    ct->SetCharacterSize(0.8f);
    ct->SetColor({0.15f, 0.18f, 0.3f, 1});

    // A burst of yellow particles over the centre stack.
    GameObject* burst = e.CreateGameObject("Burst");
    burst->transform().SetPosition(CellPosition(3) + Vector3{0, 1.2f, 0});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->burstCount = 28;
    burst->AddComponent<ParticleSystemRenderer>()->material()->SetColor({1.0f, 0.85f, 0.25f, 1});

    BuildRenderTestUi(e);

    // This has to follow the building of the board, since only renderers that already exist are
    // measured. The title and the burst are separate roots and do not enlarge the view; the factor
    // 1.12 leaves a border around the board.
    cam->SetOrthographicSize(FitOrthographicSize(*cam, *board, 1.12f));
}

// Pieces are dealt round the cells one at a time, so no cell is more than one piece higher than
// another. The scene must be built first, and each call adds to what is there. With 37 cells,
// piece 40 goes to cell 40 % 37 = 3 on level 1 and takes colour (13 + 1) % 9 = 5.
void FillRenderTestBoard(Engine& e, int pieces) {
    const MeshPtr piece = MeshFactory::HexPrism(0.96f, 0.1f);
    const MaterialPtr mat = Material::Lit("Piece", Color::white);
    std::vector<GameObject*> cells;
    for (GameObject* root : e.roots()) {
        if (root->name() != "Board") continue;
        for (int i = 0; i < root->transform().childCount(); ++i) {
            GameObject& c = root->transform().GetChild(i)->gameObject();
            // rfind with position 0 tests for a prefix. Stacks and symbols are only switched off,
            // so the child list does not change while the loop walks it.
            if (c.name().rfind("Cell ", 0) == 0)
                cells.push_back(&c);
            else if (c.name().rfind("Stack ", 0) == 0 || c.name() == "Symbol")
                c.SetActive(false);
        }
    }
    // Without a board there is nothing to fill, and the remainder below would divide by zero.
    if (cells.empty()) return;
    for (int n = 0; n < pieces; ++n) {
        GameObject& cell = *cells[static_cast<size_t>(n) % cells.size()];
        const int level = n / static_cast<int>(cells.size());
        GameObject* p = e.CreateGameObject("Piece", &cell.transform());
        // Pieces hang from the cell here, not from a stack, so 0.22 lifts the first one from the
        // cell's lowered origin to its top.
        p->transform().SetLocalPosition({0, 0.22f + kPieceSpacing * static_cast<float>(level), 0});
        auto* r = p->AddComponent<MeshRenderer>(piece, mat);
        r->material()->SetColor(RenderTestPalette()[static_cast<size_t>((n / 3 + level) % 9)]);
    }
}

void RegisterRenderTestScene(SceneManager& scenes) {
    scenes.RegisterScene("RenderTest", BuildRenderTestScene);
}

}  // namespace content
