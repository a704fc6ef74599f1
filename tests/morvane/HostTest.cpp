/*
 * Checks the process-wide Host: PieceCleared keeps a count and calls the override, and whichever
 * host is installed answers Get until it is restored or destroyed.
 */
#include <gtest/gtest.h>

#include "morvane/Host.h"

namespace {

struct RecordingHost : Morvane::Host {
    int destroyed = 0;
    bool swap = false;
    void OnStackPieceDestroy() override { ++destroyed; }
    bool SwapStacksPowerUp() const override { return swap; }
};

TEST(Host, DefaultCountsClearedPiecesAndReportsNoPowerUp) {
    Morvane::Host& h = Morvane::Host::Get();
    // The default host outlives each test, so its count is reset before and after use.
    h.ResetClearedPieces();
    h.PieceCleared();
    h.PieceCleared();
    EXPECT_EQ(h.ClearedPieces(), 2);
    EXPECT_FALSE(h.AnyPowerUpActive());
    EXPECT_EQ(h.PlayerLevel(), 0);
    h.ResetClearedPieces();
}

TEST(Host, ScopeInstallsAndRestoresAndCountIsKeptForOverrides) {
    Morvane::Host* before = &Morvane::Host::Get();
    {
        RecordingHost game;
        // Declared after game, so it is destroyed first and puts the earlier host back while game
        // still exists.
        Morvane::Host::Scope scope(game);
        EXPECT_EQ(&Morvane::Host::Get(), &game);
        Morvane::Host::Get().PieceCleared();
        EXPECT_EQ(game.destroyed, 1);
        EXPECT_EQ(game.ClearedPieces(), 1);
        game.swap = true;
        EXPECT_TRUE(Morvane::Host::Get().AnyPowerUpActive());
    }
    EXPECT_EQ(&Morvane::Host::Get(), before);
}

TEST(Host, DestroyedInstalledHostFallsBackToDefault) {
    auto* h = new RecordingHost;
    Morvane::Host::Install(h);
    // Deleting the installed host must leave no dangling pointer behind: the next Get returns a
    // usable default.
    delete h;
    EXPECT_FALSE(Morvane::Host::Get().AnyPowerUpActive());
    Morvane::Host::Install(nullptr);
}

}  // namespace
