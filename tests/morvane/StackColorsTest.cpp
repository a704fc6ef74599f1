/*
 * Checks random draws and lookups on a colour palette whose usable range depends on the player's
 * level. The level comes from a Host made current by a Host::Scope, so a test sets up both before
 * it draws or searches. Expected results are palette indexes, and the draw tests compare the whole
 * set of indexes seen, which catches both forbidden and missing ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/math/Random.h"
#include "morvane/Host.h"
#include "morvane/StackColors.h"

namespace Morvane {
namespace {

// A host whose level a test can change at any moment. The default of 0 puts the palette in its
// restricted first-levels range.
struct LevelHost : Host {
    int level = 0;
    int PlayerLevel() const override { return level; }
};

// Red grows by 0.1 per entry, so all nine colours differ and an exact comparison identifies each
// one.
StackColors NinePalette() {
    StackColors p;
    for (int i = 0; i < 9; ++i) p.colors.push_back({0.1f * i, 0.05f * i, 1.f - 0.1f * i, 1.f});
    return p;
}

// Draws many times and returns the set of palette indexes seen.
template <typename Draw>
std::set<int> IndexesDrawn(const StackColors& p, Draw draw, int times = 10000) {
    std::set<int> seen;
    for (int i = 0; i < times; ++i) {
        const engine::Color c = draw();
        // A colour that is not in the palette is recorded as -1. That makes the set differ from
        // any expected one, so a stray colour cannot go unnoticed.
        int idx = -1;
        for (size_t k = 0; k < p.colors.size(); ++k)
            if (p.colors[k] == c) idx = static_cast<int>(k);
        seen.insert(idx);
    }
    return seen;
}

struct DrawCase {
    int level;
    int bound;  // -1: GetRandomColor()
    std::set<int> expected;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << "level" << c.level << "_bound" << c.bound;
}

class StackColorsDraws : public ::testing::TestWithParam<DrawCase> {};

TEST_P(StackColorsDraws, CoverExactlyTheAllowedIndexes) {
    LevelHost host;
    host.level = GetParam().level;
    // The host is declared before the scope and so outlives it; the scope has to stay alive while
    // colours are drawn.
    Host::Scope scope(host);
    // The fixed seed makes the run repeatable. With 10000 draws over at most nine colours, missing
    // an allowed index by chance is practically impossible.
    engine::Random::InitState(1234);
    const StackColors p = NinePalette();
    const int bound = GetParam().bound;
    const auto seen =
        IndexesDrawn(p, [&] { return bound < 0 ? p.GetRandomColor() : p.GetRandomColor(bound); });
    EXPECT_EQ(seen, GetParam().expected);
}

// For a bounded draw the smaller of the bound and a cap counts, and the result stays below it. At
// level 2 a bound of 20 is cut to 8, so 7 is the highest index; at level 1 a bound of 9 is cut to
// 6, so 5 is the highest.
INSTANTIATE_TEST_SUITE_P(Levels, StackColorsDraws,
                         ::testing::Values(
                             // The first two levels keep to Blue..Pink; later all nine appear.
                             DrawCase{0, -1, {0, 1, 2, 3, 4, 5, 6}}, DrawCase{1, -1, {0, 1, 2, 3, 4, 5, 6}},
                             DrawCase{2, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
                             // Bounded draws are exclusive: a bound past the palette never reaches SkyBlue,
                             // and on the first levels the cap of 6 leaves out Pink.
                             DrawCase{2, 9, {0, 1, 2, 3, 4, 5, 6, 7}},
                             DrawCase{2, 20, {0, 1, 2, 3, 4, 5, 6, 7}}, DrawCase{2, 3, {0, 1, 2}},
                             DrawCase{0, 3, {0, 1, 2}}, DrawCase{1, 9, {0, 1, 2, 3, 4, 5}}));

TEST(StackColorsTest, IndexOfColorUsesTheToleranceAndTheLevelRange) {
    LevelHost host;
    Host::Scope scope(host);
    const StackColors p = NinePalette();
    engine::Color nearly = p.colors[2];
    // The shift is large enough to make the floats unequal, so only a comparison with a tolerance
    // still finds index 2.
    nearly.g += 0.000001f;
    EXPECT_EQ(p.GetIndexOfColor(nearly), 2);
    EXPECT_EQ(p.GetIndexOfColor(engine::Color{0.5f, 0.5f, 0.5f, 0.3f}), -1);
    // Black is outside the searched range on the first two levels.
    EXPECT_EQ(p.GetIndexOfColor(p.colors[7]), -1);
    // The level is read at each lookup, so changing the host is enough; the palette itself is
    // const.
    host.level = 2;
    EXPECT_EQ(p.GetIndexOfColor(p.colors[7]), 7);
}

TEST(StackColorsTest, ShortOrEmptyPaletteNeverReadsPastItsEnd) {
    LevelHost host;
    Host::Scope scope(host);
    StackColors three;
    three.colors = {engine::Color::red, engine::Color::green, engine::Color::blue};
    // The first-levels range covers seven colours but this palette has three. A draw beyond them
    // could not be found again and would give -1.
    for (int i = 0; i < 200; ++i) EXPECT_GE(three.GetIndexOfColor(three.GetRandomColor()), 0);
    StackColors none;
    // An empty palette has nothing to draw from, and white is the fallback for both kinds of draw.
    EXPECT_EQ(none.GetRandomColor(), engine::Color::white);
    EXPECT_EQ(none.GetRandomColor(4), engine::Color::white);
}

TEST(StackColorsTest, NamesRoundTrip) {
    for (int i = 0; i < StackColors::kNamedColors; ++i) {
        const auto c = static_cast<StackColors::StackColor>(i);
        // FromName() gives an optional, and an empty one never equals a value, so an unknown name
        // fails here too.
        EXPECT_EQ(StackColors::FromName(StackColors::Name(c)), c);
    }
    EXPECT_EQ(StackColors::Name(StackColors::StackColor::SkyBlue), std::string("SkyBlue"));
    // Names are matched with their case, and one that does not match gives an empty optional
    // instead of a default colour.
    EXPECT_FALSE(StackColors::FromName("skyblue").has_value());
}

}  // namespace
}  // namespace Morvane
