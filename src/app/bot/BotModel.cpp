#include "app/bot/BotModel.h"

#include <algorithm>
#include <cstring>

namespace app::bot {

namespace {

// Axial (q, r) of each cell number.
constexpr int kAxial[kCells][2] = {{0, 0},  {-1, 1},  {0, 1},   {1, 0},   {1, -1}, {0, -1}, {-1, 0}, {-2, 1},
                                   {-2, 2}, {-1, 2},  {0, 2},   {1, 1},   {2, 0},  {2, -1}, {2, -2}, {1, -2},
                                   {0, -2}, {-1, -1}, {-2, 0},  {-3, 1},  {-3, 2}, {-3, 3}, {-2, 3}, {-1, 3},
                                   {0, 3},  {1, 2},   {2, 1},   {3, 0},   {3, -1}, {3, -2}, {3, -3}, {2, -3},
                                   {1, -3}, {0, -3},  {-1, -2}, {-2, -1}, {-3, 0}};

// Scanning cells in ascending number gives each row its ascending order. The centre, cell 0, gets
// 1 to 6; the corner cell 21 at (-3, 3) gets 8, 20, 22 and then three -1. Readers stop at the
// first -1, so a row must have no gaps.
NeighbourOrder MakeNeighbours() {
    NeighbourOrder order{};
    for (int c = 0; c < kCells; ++c) {
        int k = 0;
        order[c].fill(-1);
        for (int o = 0; o < kCells; ++o) {
            const int dq = kAxial[o][0] - kAxial[c][0], dr = kAxial[o][1] - kAxial[c][1];
            const bool adjacent = (dq == 0 && (dr == 1 || dr == -1)) || (dr == 0 && (dq == 1 || dq == -1)) ||
                                  (dq == 1 && dr == -1) || (dq == -1 && dr == 1);
            if (adjacent) order[c][k++] = static_cast<std::int8_t>(o);
        }
    }
    return order;
}

// A FIFO of cell numbers; the queue of one settle rarely holds more than a few dozen entries.
struct Queue {
    std::array<std::int8_t, 4096> q{};
    int head = 0, tail = 0;
    bool Empty() const { return head == tail; }
    void Push(int c) {
        if (tail - head >= static_cast<int>(q.size())) return;  // a runaway chain: drop the request
        // head and tail keep counting up and the mask wraps them into the array, so its size must
        // stay a power of two: entry 4096 lands in slot 0 again.
        q[static_cast<size_t>(tail++ & 4095)] = static_cast<std::int8_t>(c);
    }
    int Pop() { return q[static_cast<size_t>(head++ & 4095)]; }
};

// Whether the stack shows two colours: the checking cell then gives.
bool ShowsTwoColours(const Stack& s) {
    if (s.n < 2) return false;
    const std::uint8_t top = s.p[s.n - 1];
    for (int i = s.n - 2; i >= 0; --i)
        if (s.p[i] != top) return true;
    return false;
}

// One transfer of a pass; true when pieces moved (the giver is then written to `giverOut`).
bool Transfer(Board& b, int checking, int hit, int& giverOut, int& receiverOut) {
    Stack& own = b.cells[checking];
    Stack& other = b.cells[hit];
    const bool thisGives = ShowsTwoColours(own);
    Stack& giver = thisGives ? own : other;
    Stack& receiver = thisGives ? other : own;
    bool moved = false;
    // The giver's new top is tested after each piece, so exactly its matching top run goes over.
    // With {1, 2, 2} checking against {3, 2}, the first gives and they end as {1} and {3, 2, 2,
    // 2}. The count tests are needed because an empty stack has no piece to give or to match.
    while (giver.n > 0 && receiver.n > 0 && receiver.Top() == giver.Top()) {
        if (receiver.n >= kMaxStack) {
            b.overflow = true;
            break;
        }
        receiver.p[receiver.n++] = giver.p[--giver.n];
        moved = true;
    }
    giverOut = thisGives ? checking : hit;
    receiverOut = thisGives ? hit : checking;
    return moved;
}

}  // namespace

int Stack::TopRun() const {
    if (n == 0) return 0;
    int run = 1;
    while (run < n && p[n - 1 - run] == p[n - 1]) ++run;
    return run;
}

int Stack::Changes() const {
    int c = 0;
    for (int i = 1; i < n; ++i) c += p[i] != p[i - 1];
    return c;
}

bool Stack::operator==(const Stack& o) const {
    // Transfers and clears lower n without wiping p, so bytes past n are leftovers and must stay
    // out of the comparison.
    return n == o.n && std::memcmp(p.data(), o.p.data(), n) == 0;
}

int Board::FreeCells() const {
    int f = 0;
    for (int c = 0; c < kCells; ++c) f += playable[c] && cells[c].n == 0;
    return f;
}

const NeighbourOrder& BoardNeighbours() {
    static const NeighbourOrder order = MakeNeighbours();
    return order;
}

SettleResult Settle(Board& b, const std::vector<int>& queued, const NeighbourOrder& order) {
    SettleResult r;
    Queue q;
    for (int c : queued) q.Push(c);
    for (int guard = 0; guard < 10000; ++guard) {
        while (!q.Empty()) {
            const int c = q.Pop();
            for (std::int8_t h : order[c]) {
                if (h < 0) break;
                if (!b.playable[h]) continue;  // locked or switched off: the query does not find it
                int giver = -1, receiver = -1;
                if (Transfer(b, c, h, giver, receiver)) {
                    ++r.transfers;
                    q.Push(giver);
                    q.Push(receiver);
                }
            }
        }
        // The queue ran dry: every top run long enough goes; each removal then queues every
        // cell, the shortest run's first (its routine ends first).
        std::array<std::pair<int, int>, kCells> runs{};
        int nRuns = 0;
        for (int c = 0; c < kCells; ++c) {
            const int run = b.cells[c].TopRun();
            if (run >= kRunToClear) {
                runs[nRuns++] = {run, c};
                // A long run goes as a whole: 13 equal pieces on top add 13 to cleared, not 11.
                b.cells[c].n = static_cast<std::uint8_t>(b.cells[c].n - run);
                r.cleared += run;
                ++r.clears;
            }
        }
        if (nRuns == 0) break;
        std::stable_sort(runs.begin(), runs.begin() + nRuns,
                         [](const auto& a, const auto& x) { return a.first < x.first; });
        // The queue is empty here, so even 37 runs over 37 cells add 1369 entries at most and fit
        // its 4096.
        for (int i = 0; i < nRuns; ++i)
            for (int c = 0; c < kCells; ++c)
                if (b.cells[c].n > 0) q.Push(c);  // an empty cell's pass moves nothing
    }
    return r;
}

SettleResult DropAndSettle(Board& b, const std::vector<std::uint8_t>& offer, int cell,
                           const NeighbourOrder& order) {
    Stack& s = b.cells[cell];
    for (std::uint8_t piece : offer) {
        if (s.n >= kMaxStack) {
            b.overflow = true;
            break;
        }
        s.p[s.n++] = piece;
    }
    return Settle(b, {cell}, order);
}

SettleResult SwapAndSettle(Board& b, int x, int y, const NeighbourOrder& order) {
    std::swap(b.cells[x], b.cells[y]);
    return Settle(b, {x, y}, order);
}

double Evaluate(const Board& b, const Weights& w, const NeighbourOrder& order) {
    double v = 0;
    for (int c = 0; c < kCells; ++c) {
        if (!b.playable[c]) continue;
        const Stack& s = b.cells[c];
        if (s.n == 0) {
            v += w.free;
            continue;
        }
        v -= w.changes * s.Changes();
        v -= w.height * s.n;
        // The bonus grows with the square of the run, capped at kRunToClear: with the default
        // weight, 4 pieces give 1.5 * 16 / 11, about 2.2, and 11 give 16.5. One long run thus
        // beats several short ones.
        const double run = std::min(s.TopRun(), kRunToClear);
        v += w.topRun * run * run / kRunToClear;
        for (std::int8_t h : order[c]) {
            if (h < 0) break;
            // Both cells list each other as neighbours; h > c counts the pair once.
            if (h > c && b.playable[h] && b.cells[h].n > 0 && b.cells[h].Top() == s.Top()) v += w.pairs;
        }
    }
    // Nowhere left to drop: the level is lost unless a power-up helps.
    if (b.FreeCells() == 0) v -= 1000;
    return v;
}

namespace {

// Tries each unused, non-empty offer on each free cell, depth first. Cleared pieces add to the
// value at each level, while Evaluate scores just the last board reached. A result of -1e18 means
// no move was possible, which the -1e17 test recognises. Inner calls pass nullptr for best, so it
// receives the first move of the line, not a later one.
double Search(const Board& b, const std::vector<std::vector<std::uint8_t>>& offers, std::vector<bool>& used,
              int depth, const Weights& w, const NeighbourOrder& order, Move* best) {
    double bestValue = -1e18;
    bool any = false;
    for (int k = 0; k < static_cast<int>(offers.size()); ++k) {
        if (used[k] || offers[k].empty()) continue;
        for (int c = 0; c < kCells; ++c) {
            if (!b.playable[c] || b.cells[c].n != 0) continue;
            Board next = b;
            const SettleResult r = DropAndSettle(next, offers[k], c, order);
            double value = w.cleared * r.cleared;
            if (depth > 1) {
                // The recursion shares this vector, so the slot is marked for the deeper call and
                // released before the next cell is tried.
                used[k] = true;
                const double deeper = Search(next, offers, used, depth - 1, w, order, nullptr);
                used[k] = false;
                // No offer left to look through: the board itself is the answer.
                value += deeper > -1e17 ? deeper : Evaluate(next, w, order);
            } else {
                value += Evaluate(next, w, order);
            }
            any = true;
            // The strict comparison keeps the first of equal moves: lowest slot, then lowest cell.
            if (value > bestValue) {
                bestValue = value;
                if (best) *best = {k, c, value};
            }
        }
    }
    return any ? bestValue : -1e18;
}

}  // namespace

Move ChooseMove(const Board& b, const std::vector<std::vector<std::uint8_t>>& offers, int lookahead,
                const Weights& w, const NeighbourOrder& order) {
    Move best;
    std::vector<bool> used(offers.size(), false);
    Search(b, offers, used, std::max(1, lookahead), w, order, &best);
    return best;
}

}  // namespace app::bot
