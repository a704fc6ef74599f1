#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestTemp.h"
#include "app/RunSetup.h"
#include "app/SimError.h"
#include "content/BoardFile.h"
#include "engine/core/Engine.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// A fixture the command line gets wrong is refused before the run touches anything: the data
// folder named is not even created, and no board waits for a later run.
TEST(RunSetup, ABadFixtureIsRefusedBeforeTheDataFolderIsMade) {
    const fs::path dir = TestTempPath("run-setup-bad");
    const fs::path board = TestTempPath("run-setup-bad-board.json");
    std::ofstream(board) << "{\"cells\": [";
    RunOptions o;
    o.dataDir = dir.string();
    o.boardPath = board.string();
    try {
        RunSetup setup(o, RunKind{});
        FAIL() << "a damaged board was accepted";
    } catch (const SimError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("--board: ", 0), 0u) << e.what();
    }
    EXPECT_FALSE(fs::exists(dir));
    EXPECT_FALSE(content::PendingBoard().has_value());
    fs::remove(board);
}

TEST(RunSetup, ATemporaryDataFolderGoesWithTheRunAndTheSeedIsTheOneAskedFor) {
    struct Case {
        std::optional<std::uint32_t> seed, defaultSeed;
        std::uint32_t expect;
    } cases[] = {{7u, std::nullopt, 7u}, {std::nullopt, 0u, 0u}, {9u, 0u, 9u}};
    for (const Case& c : cases) {
        RunOptions o;
        o.seed = c.seed;
        RunKind kind;
        kind.temporaryDataDir = true;
        kind.defaultSeed = c.defaultSeed;
        fs::path dir;
        {
            RunSetup setup(o, kind);
            setup.Start();
            dir = setup.dataDir();
            EXPECT_TRUE(fs::is_directory(dir));
            EXPECT_EQ(setup.seed(), c.expect);
            EXPECT_TRUE(setup.HasScene("GamePlay"));
        }
        EXPECT_FALSE(fs::exists(dir)) << dir;
    }
}

// The fixtures are for the run's first level: a run opened on the level hands them over and
// leaves none behind; one opened before the level (the menu) keeps them for its first level.
TEST(RunSetup, FixturesReachOnlyTheFirstLevel) {
    const fs::path board = TestTempPath("run-setup-board.json");
    std::ofstream(board) << R"({"cells": {"12": ["Red"]}, "offers": []})";
    for (const char* scene : {"RenderTest", "MainMenu"}) {
        SCOPED_TRACE(scene);
        RunOptions o;
        o.boardPath = board.string();
        RunKind kind;
        kind.temporaryDataDir = true;
        RunSetup setup(o, kind);
        ASSERT_TRUE(content::PendingBoard().has_value());
        setup.Start();
        setup.LoadScene(scene);
        EXPECT_EQ(content::PendingBoard().has_value(), std::string(scene) == "MainMenu");
    }
    EXPECT_FALSE(content::PendingBoard().has_value()) << "a board no level took outlived its run";
    EXPECT_THROW(
        {
            RunOptions o;
            RunKind kind;
            kind.temporaryDataDir = true;
            RunSetup setup(o, kind);
            setup.Start();
            setup.LoadScene("NoSuchScene");
        },
        SimError);
    fs::remove(board);
}

}  // namespace
}  // namespace app
