/*
 * Checks how the list of unlocked colours is loaded from stored preferences, grown, saved and
 * handed to the stacks on offer. Each test builds an Unlocks, which puts a count in a private
 * store, points PlayerPrefs at it and then activates the holder so that the component loads. Tests
 * then call the component and look at its list, the stored count, the log or the spawned stacks.
 */
#include <gtest/gtest.h>

#include "OfferFixture.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferenceStore.h"
#include "morvane/UnlockedColors.h"

namespace offer_test {
namespace {

struct Unlocks {
    Offers f;
    engine::PreferenceStore store;
    GameObject* holder = nullptr;
    Morvane::UnlockedColors* unlocked = nullptr;

    // A negative count leaves the key unset, which is how a first launch is tested; 0 is stored as
    // a real count and gives an empty list.
    explicit Unlocks(int storedCount = -1) {
        engine::PlayerPrefs::Use(&store);
        if (storedCount >= 0) store.SetInt("Showcaseunlocked_colors", storedCount);
        holder = f.engine.CreateGameObject("Showcase");
        // The holder stays inactive until the palette is assigned, because activation loads the
        // colours and needs the palette to take them from.
        holder->SetActive(false);
        unlocked = holder->AddComponent<Morvane::UnlockedColors>();
        unlocked->stackColors = f.palette;
        holder->SetActive(true);  // creation: LoadColors
    }
    // Runs before the members are destroyed, so PlayerPrefs lets go of the store while it still
    // exists.
    ~Unlocks() { engine::PlayerPrefs::Use(nullptr); }
};

TEST(UnlockedColors, LoadsTheStoredCountFromTheStartOfThePalette) {
    Unlocks u(3);
    EXPECT_EQ(u.unlocked->unlockedColorsAtStart, 3);
    ASSERT_EQ(u.unlocked->GetUnlockedColors().size(), 3u);
    EXPECT_EQ(u.unlocked->unlockedColors[2], u.f.palette->colors[2]);
    EXPECT_EQ(Offers::CountLog("Unlocking Colors.. Start.."), 1);
    EXPECT_EQ(Offers::CountLog("Unlocking Color: RGBA("), 3);
}

TEST(UnlockedColors, DefaultIsOneColourAndACountPastThePaletteStopsAtItsEnd) {
    Unlocks fresh;
    EXPECT_EQ(fresh.unlocked->unlockedColors.size(), 1u);
    Unlocks many(40);
    EXPECT_EQ(many.unlocked->unlockedColors.size(), 9u);
}

TEST(UnlockedColors, UnlockingPastTheLastColourStoresTenReloadsNineAndRebuildsOffers) {
    Unlocks u(9);
    auto* offer = u.f.Container();
    offer->transform().SetParent(&u.holder->transform());
    u.f.Step();
    // Cleared after the first spawn, so a true value later can only come from the unlock.
    offer->spawn = false;

    const Color last = u.f.palette->colors[8];
    // The ninth colour has no successor, so it is returned itself. The stored count still rises
    // from 9 to 10, while the reload stops at the nine palette entries.
    EXPECT_EQ(u.unlocked->GetNextColor(last), last);
    EXPECT_EQ(u.store.GetInt("Showcaseunlocked_colors"), 10);
    EXPECT_EQ(u.unlocked->unlockedColors.size(), 9u);
    EXPECT_TRUE(offer->spawn) << "offered stacks are rebuilt with the new colours";
}

TEST(UnlockedColors, NextColourUnlocksWhenNeeded) {
    Unlocks u(2);
    // Colour 1 is already unlocked, so the list stays at 2. Asking for the successor of colour 1
    // then unlocks and stores a third.
    EXPECT_EQ(u.unlocked->GetNextColor(u.f.palette->colors[0]), u.f.palette->colors[1]);
    EXPECT_EQ(u.unlocked->unlockedColors.size(), 2u);
    EXPECT_EQ(u.unlocked->GetNextColor(u.f.palette->colors[1]), u.f.palette->colors[2]);
    EXPECT_EQ(u.unlocked->unlockedColors.size(), 3u);
    u.unlocked->canSaveUnlockedColors = false;
    u.unlocked->UnlockNextColor();
    EXPECT_EQ(u.store.GetInt("Showcaseunlocked_colors"), 3) << "not saved when saving is off";
}

TEST(UnlockedColors, NextColourOfAColourNotUnlockedIsWhiteEvenWhenNearlyEqual) {
    Unlocks u(3);
    EXPECT_EQ(u.unlocked->GetNextColor(u.f.palette->colors[5]), Color::white);
    Color nearly = u.f.palette->colors[0];
    nearly.r += 0.000001f;
    EXPECT_EQ(u.unlocked->GetNextColor(nearly), Color::white) << "the list is searched exactly";
}

TEST(UnlockedColors, RandomColourOnAnEmptyListAddsTheFirstPaletteColour) {
    Unlocks u(0);
    ASSERT_TRUE(u.unlocked->unlockedColors.empty());
    EXPECT_EQ(u.unlocked->GetRandomColor(), u.f.palette->colors[0]);
    EXPECT_EQ(u.unlocked->unlockedColors.size(), 1u);
    EXPECT_EQ(Offers::CountLog("Returning Random Color of Colors count: 0"), 1);
    EXPECT_EQ(Offers::CountLog("Returning Color Index: 0"), 1);
}

TEST(UnlockedColors, RandomStacksDrawOnlyUnlockedColours) {
    Unlocks u(2);
    auto* c = u.f.Container();
    // The parent link is the only tie made here between the container and the unlocked list.
    c->transform().SetParent(&u.holder->transform());
    for (int i = 0; i < 50; ++i) {
        c->spawn = true;
        u.f.Step();
        for (int idx : u.f.Indexes(c->gameObject())) EXPECT_TRUE(idx == 0 || idx == 1) << idx;
    }
}

TEST(UnlockedColors, TogglesPickColoursInPaletteOrderWithoutSaving) {
    Unlocks u(1);
    // Positions 1, 3 and 4 are on, so the list becomes those three palette colours in that order.
    // The toggle list may be shorter than the palette.
    u.unlocked->enabledColorToggles = {false, true, false, true, true};
    u.unlocked->UnlockColorsBasedOnToggles();
    ASSERT_EQ(u.unlocked->unlockedColors.size(), 3u);
    EXPECT_EQ(u.unlocked->unlockedColors[0], u.f.palette->colors[1]);
    EXPECT_EQ(u.unlocked->unlockedColors[2], u.f.palette->colors[4]);
    EXPECT_EQ(u.unlocked->unlockedColorsAtStart, 3);
    EXPECT_EQ(u.store.GetInt("Showcaseunlocked_colors"), 1) << "nothing saved";
    u.unlocked->selectedDropdownColor = 6;
    // The dropdown indexes the whole palette, so colour 6 is returned though it is not unlocked;
    // an index past the end gives white.
    EXPECT_EQ(u.unlocked->GetSelectedDropdownColor(), u.f.palette->colors[6]);
    u.unlocked->selectedDropdownColor = 60;
    EXPECT_EQ(u.unlocked->GetSelectedDropdownColor(), Color::white);
}

}  // namespace
}  // namespace offer_test
