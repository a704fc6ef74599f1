/*
 * Checks how a piece's colour reaches its renderer, its palette material, its number text and its
 * symbol. The tests take the engine and a palette from Offers, build objects with MakeColored, or
 * by hand where the order of setup matters, and then change the colour through the ColorManager. A
 * colour's index in the palette is the shared key: it selects the material and the symbol, and the
 * number shown is that index plus one. Colours outside the palette and lists shorter than it are
 * covered too.
 */
#include <gtest/gtest.h>

#include "OfferFixture.h"
#include "engine/render/IconAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "morvane/CheckNeighbours.h"
#include "morvane/ColorManager.h"
#include "morvane/MatchSymbolWithColor.h"

namespace offer_test {
namespace {

struct Colored {
    GameObject* obj;
    engine::MeshRenderer* renderer;
    Morvane::ColorManager* cm;
};

// Without a parent the object becomes a root. The returned pointers do not own anything and are
// good only while f's engine keeps the object.
Colored MakeColored(Offers& f, Color start, engine::Transform* parent = nullptr) {
    GameObject* g = f.engine.CreateGameObject("Thing", parent);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Lit("Shared", start));
    auto* cm = g->AddComponent<Morvane::ColorManager>();
    cm->stackColors = f.palette;
    return {g, r, cm};
}

TEST(ColorManager, ColourLivesInTheRenderersOwnInstance) {
    Offers f;
    auto a = MakeColored(f, Color::gray);
    engine::GameObject* b = f.engine.CreateGameObject("Other");
    auto* rb = b->AddComponent<engine::MeshRenderer>();
    // Both renderers now use one material object, so a colour written into it would show up on the
    // second renderer as well.
    rb->SetSharedMaterial(a.renderer->sharedMaterial());
    f.Step();  // Start takes the default
    EXPECT_EQ(a.cm->defaultColor, Color::gray);

    a.cm->ChangeColor(Color::red);
    EXPECT_EQ(a.cm->GetColor(), Color::red);
    EXPECT_EQ(Morvane::MaterialColor(rb), Color::gray) << "the shared material is untouched";
    a.cm->ResetColorToDefault();
    EXPECT_EQ(a.cm->GetColor(), Color::gray);
    a.cm->ChangeColor(Color::green);
    a.cm->SetCurrentColorAsDefault();
    EXPECT_EQ(a.cm->defaultColor, Color::green);
}

TEST(ColorManager, StackPieceTakesThePaletteMaterialAndMissingMaterialsAreSkipped) {
    Offers f;
    auto a = MakeColored(f, Color::gray);
    a.cm->isStack = true;
    // Both materials are white, so a palette colour read back later must come from the colour
    // change and not from the material.
    auto m0 = engine::Material::Lit("M0", Color::white);
    auto m1 = engine::Material::Lit("M1", Color::white);
    a.cm->MaterialsToUse = {m0, m1};
    a.cm->ChangeColor(f.palette->colors[1]);
    EXPECT_EQ(a.renderer->sharedMaterial(), m1);
    EXPECT_EQ(a.cm->GetColor(), f.palette->colors[1]);
    // Palette index 5 has no material in the list: the colour still changes, nothing breaks.
    a.cm->ChangeColor(f.palette->colors[5]);
    EXPECT_EQ(a.renderer->sharedMaterial(), m1);
    EXPECT_EQ(a.cm->GetColor(), f.palette->colors[5]);
}

TEST(ColorManager, RandomStartColourComesFromThePalette) {
    Offers f;
    auto a = MakeColored(f, Color::white);
    a.cm->chooseColorRandomlyAtStartFromStackColors = true;
    f.Step();
    // A non-negative index means that the colour was found in the palette.
    EXPECT_GE(f.palette->GetIndexOfColor(a.cm->GetColor()), 0);
    EXPECT_EQ(a.cm->defaultColor, Color::white) << "the default is read before the random colour";
}

TEST(ColorManager, HiddenUntilItFirstGetsAColour) {
    Offers f;
    GameObject* g = f.engine.CreateGameObject("Hidden");
    // The flag below has to be set before Awake, so the object stays inactive until it is.
    g->SetActive(false);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    auto* cm = g->AddComponent<Morvane::ColorManager>();
    cm->visibleOnlyAfterSelectedColor = true;
    g->SetActive(true);  // Awake runs now
    EXPECT_FALSE(r->enabled());
    cm->ChangeColor(Color::blue);
    EXPECT_TRUE(r->enabled());
}

TEST(ColorManager, HidingAPieceOnACellLeavesTheCellVisible) {
    Offers f;
    auto cell = MakeColored(f, Color::gray);
    // This component is what marks the parent as a cell. Hiding reaches down from the piece to its
    // child, but must not reach up to the cell.
    cell.obj->AddComponent<Morvane::CheckNeighbours>();
    auto piece = MakeColored(f, Color::red, &cell.obj->transform());
    auto child = MakeColored(f, Color::red, &piece.obj->transform());
    piece.cm->SetVisibility(false);
    EXPECT_FALSE(piece.renderer->enabled());
    EXPECT_FALSE(child.renderer->enabled());
    EXPECT_TRUE(cell.renderer->enabled());
    piece.cm->SetVisibility(true);
    EXPECT_TRUE(child.renderer->enabled());
}

TEST(ColorManager, NumberTextsShowThePalettePositionPlusOne) {
    Offers f;
    auto a = MakeColored(f, Color::gray);
    auto* label = f.engine.CreateGameObject("Label", &a.obj->transform())->AddComponent<engine::TextMesh>();
    a.cm->SetUpNumberInStackBasedOnColor(f.palette->colors[4]);
    EXPECT_EQ(label->text(), "5");
    // A colour that is not in the palette gives 0, which no palette entry can produce, as those
    // start at 1.
    a.cm->SetUpNumberInStackBasedOnColor(Color{0.3f, 0.3f, 0.3f, 0.5f});
    EXPECT_EQ(label->text(), "0");
    // With the flag off the text keeps its old 0, where palette index 1 would have shown 2.
    a.cm->canSetUpNumberTextIfFound = false;
    a.cm->SetUpNumberInStackBasedOnColor(f.palette->colors[1]);
    EXPECT_EQ(label->text(), "0");
}

TEST(MatchSymbolWithColor, ShowsTheSymbolOfThePaletteIndex) {
    Offers f;
    auto a = MakeColored(f, Color::gray);
    auto* symbolObj = f.engine.CreateGameObject("Symbol", &a.obj->transform());
    auto* sprite = symbolObj->AddComponent<engine::SpriteRenderer>();
    auto* m = a.obj->AddComponent<Morvane::MatchSymbolWithColor>();
    m->possibleColors = f.palette;
    for (int i = 0; i < 9; ++i) m->symbols.push_back(engine::IconAtlas::Get().ColorSymbol(i));

    a.cm->ChangeColor(f.palette->colors[3]);  // ChangeColor updates the symbol
    EXPECT_EQ(sprite->sprite(), m->symbols[3]);
    // The no-argument form leaves an unknown colour's symbol alone; the colour form shows 0.
    a.cm->ChangeColor(Color{0.3f, 0.3f, 0.3f, 0.5f});
    EXPECT_EQ(sprite->sprite(), m->symbols[0]);
    a.cm->ChangeColor(f.palette->colors[8]);
    // Writes to the material without going through ChangeColor, so the symbol stays at index 8
    // until it is asked to update.
    Morvane::SetMaterialColor(a.renderer, Color{0.3f, 0.3f, 0.3f, 0.5f});
    m->SetUpSymbolBasedOnColor();
    EXPECT_EQ(sprite->sprite(), m->symbols[8]);
    // Fewer symbols than palette entries: nothing is read past the end.
    const engine::SpritePtr before = sprite->sprite();
    // Leaves indexes 0 and 1, so palette index 6 has no symbol and the earlier sprite stays.
    m->symbols.resize(2);
    a.cm->ChangeColor(f.palette->colors[6]);
    EXPECT_EQ(sprite->sprite(), before);
}

}  // namespace
}  // namespace offer_test
