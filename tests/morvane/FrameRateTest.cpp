#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"

namespace morvane_test {
namespace {

Morvane::CheckNeighbours* Checker(GameObject* cell) {
    return cell->GetComponent<Morvane::CheckNeighbours>();
}

// A row of cells: the middle one takes the red tops of both its neighbours, one after the
// other, and the colour the first giver uncovers merges with the cell beyond it.
struct Row {
    Board b;
    GameObject* beyond = b.Cell(Vector3(-2, 0, 0), "Beyond");
    GameObject* first = b.Cell(Vector3(-1, 0, 0), "First");
    GameObject* middle = b.Cell(Vector3(0, 0, 0), "Middle");
    GameObject* second = b.Cell(Vector3(1, 0, 0), "Second");

    Row() {
        b.Stack(beyond, {kBlue});
        b.Stack(first, {kBlue, kRed, kRed});
        b.Stack(middle, {kRed});
        b.Stack(second, {kGreen, kRed});
    }
    std::string Result() const {
        std::string out;
        for (const GameObject* c : {beyond, first, middle, second}) {
            out += c->name() + ":";
            for (const Color& col : Board::Colors(c))
                out += col == kRed ? "r" : col == kBlue ? "b" : col == kGreen ? "g" : "?";
            out += " ";
        }
        return out;
    }
};

// Whatever the frame rate, and with one long frame in the middle of a transfer, the board comes
// to the same rest: no landing may lose the re-checks of the cells it touched.
TEST(FrameRate, BoardReachesTheSameRestAtEveryFrameRate) {
    struct Case {
        const char* name;
        float dt;
        int longFrameAt;  // frame index that lasts 0.1 s instead (-1: none)
    };
    const std::string expected = "Beyond: First:bb Middle:rrrr Second:g ";
    for (const Case& c :
         {Case{"10 fps", 0.1f, -1}, Case{"20 fps", 0.05f, -1}, Case{"60 fps", 1 / 60.0f, -1},
          Case{"240 fps", 1 / 240.0f, -1}, Case{"30 fps", 1 / 30.0f, -1},
          // The long frame ends the first run's flight in the frame the second
          // run starts: the landed piece is no longer the top when it lands.
          Case{"30 fps, one long frame", 1 / 30.0f, 18}, Case{"60 fps, one long frame", 1 / 60.0f, 33},
          Case{"60 fps, one long frame earlier", 1 / 60.0f, 20}}) {
        SCOPED_TRACE(c.name);
        Row row;
        row.b.Step();
        Checker(row.middle)->StartCheckNeighbourColorsCoroutine(0, false);
        int quiet = 0;
        for (int f = 0; f < 20000 && quiet < 30; ++f) {
            row.b.engine.Step(f == c.longFrameAt ? 0.1f : c.dt);
            auto* sp = row.b.root->GetComponent<Morvane::ShowcaseParent>();
            quiet = row.b.queue->IsIdle() && !sp->IsAnyStackJumping() ? quiet + 1 : 0;
        }
        EXPECT_EQ(row.Result(), expected);
        EXPECT_EQ(Board::CountLog("No One To Jump"), 1);
    }
}

}  // namespace
}  // namespace morvane_test
