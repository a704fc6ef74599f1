/*
 * Builds the replays modal and shows the stored attempts in it a page at a time. The rows are made
 * and wired once; opening the panel reads the folder into shelf_, and each page change only
 * rewrites the rows' contents. A press carries just a row number, which is turned back into an
 * entry through page_, so page_ and the rows on screen must change together. Button handlers and
 * late answers reach the panel through a Ref that they test first.
 */
#include "content/ReplaysPanel.h"

#include <algorithm>

#include "content/ReplayCapture.h"
#include "content/ScreenKit.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::GameObject;
using namespace content::screen;

const engine::Color kRowColor{0.91f, 0.93f, 0.99f, 1};
const engine::Color kMuted{0.42f, 0.46f, 0.58f, 1};
// A row's buttons, from its bottom right corner: the outer one and the one beside it.
constexpr float kOuter = -115, kInner = -320, kButtonY = 90;
// The two button centres are 205 apart, so a width of 190 leaves a gap of 15 between them.
const engine::Vector2 kButton{190, 136};

engine::Text* LeftLabel(engine::Transform& parent, const std::string& name, engine::Vector2 at,
                        engine::Vector2 size, float font, engine::Color color) {
    engine::Text* t = ui::Label(parent, name, "", {0, 1}, at, size, font, color);
    t->alignment = engine::TextAlign::Left;
    return t;
}

// A row's button: smaller type than the menu's pills, so two fit beside the row's words, and
// still a thumb's size.
engine::Button* RowButton(engine::Transform& row, const std::string& name, engine::Vector2 at,
                          engine::Color color) {
    // The corner radius, 68, is half of kButton's height, which makes the ends round.
    GameObject* g = ui::Panel(row, name, {1, 0}, at, kButton, color, 68);
    auto* b = g->AddComponent<engine::Button>();
    b->targetGraphic = g->GetComponent<engine::Image>();
    ui::Label(g->transform(), "Label", name, {0.5f, 0.5f}, {0, 0}, {170, 100}, 44, kWhite);
    return b;
}

std::string Plural(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Rounds up: 9 entries give (9 + 3) / 4 = 3 pages. An empty shelf still counts as one page, which
// keeps the upper bound of ShowPage's clamp at 0 rather than -1.
int ReplaysPanel::Pages() const {
    const int n = static_cast<int>(shelf_.entries.size());
    return std::max(1, (n + kRows - 1) / kRows);
}

void ReplaysPanel::Open() {
    // Read anew on each opening, so attempts finished since the last one appear. It must come
    // before ShowPage, which works from shelf_ alone.
    shelf_ = ReadReplayShelf(ReplaysFolder());
    gameObject().SetActive(true);
    // Also wipes the line left by a press during an earlier opening.
    SetNote(shelf_.unreadable > 0 ? Plural(shelf_.unreadable, "replay", "replays") + " could not be read"
                                  : "");
    ShowPage(0);
}

// Only hides the panel; shelf_ and page_ keep their values until the next Open.
void ReplaysPanel::Close() {
    gameObject().SetActive(false);
}

// Accepts any page number and clamps it, so the Newer and Older handlers can pass page() - 1 or
// page() + 1 without checking.
void ReplaysPanel::ShowPage(int page) {
    page_ = std::clamp(page, 0, Pages() - 1);
    const int n = static_cast<int>(shelf_.entries.size());
    const ReplayActions& actions = CurrentReplayActions();
    // Runs over all the rows, not just the filled ones, because rows left over from a fuller page
    // must be hidden. With 6 entries, page 1 shows entries 4 and 5 in rows 0 and 1 and hides rows
    // 2 and 3.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        Row& row = rows[static_cast<std::size_t>(i)];
        const int index = page_ * kRows + i;
        GameObject* root = row.root.get();
        if (!root) continue;
        root->SetActive(index < n);
        if (index >= n) continue;
        const ReplayEntry& e = shelf_.entries[static_cast<std::size_t>(index)];
        // playerLevel counts from 0, so the tutorial reads "Level 1".
        const std::string what =
            e.daily.empty() ? "Level " + std::to_string(e.playerLevel + 1) : "Daily " + e.daily;
        if (engine::Text* t = row.title.get()) {
            // For another build's replay the result, score and time give way to a notice, in the
            // muted colour.
            t->text = what + (e.sameBuild ? (e.won ? " - won" : " - lost") : "");
            t->color = e.sameBuild ? (e.won ? kGreen : kRed) : kMuted;
        }
        if (engine::Text* t = row.stats.get())
            t->text = e.sameBuild
                          ? "Score " + std::to_string(e.score) + ", " + Plural(e.moves, "move", "moves")
                          : "From another version";
        if (engine::Text* t = row.when.get()) t->text = e.sameBuild ? e.when : "It cannot be played here";
        // A replay of another build cannot be watched here, nor would a link to it play.
        const bool share = e.sameBuild && actions.share;
        if (engine::Button* b = row.share.get()) b->gameObject().SetActive(share);
        if (engine::Button* b = row.watch.get()) {
            b->gameObject().SetActive(e.sameBuild && actions.watch);
            // At the row's end when it is the only button.
            if (auto* rt = b->gameObject().GetComponent<engine::RectTransform>())
                rt->Place({share ? kInner : kOuter, kButtonY}, kButton);
        }
    }
    if (engine::Text* t = empty.get()) t->gameObject().SetActive(n == 0);
    if (engine::Text* t = summary.get()) {
        // Positions are shown counting from 1, and `last` stops at the end of the list: with 6
        // entries, page 1 reads "5-6 of your last 6". For an empty list the two numbers are not
        // used.
        const int first = page_ * kRows + 1, last = std::min(n, first + kRows - 1);
        t->text = n == 0         ? ""
                  : n == 1       ? "Your last finished attempt"
                  : Pages() == 1 ? "Your last " + std::to_string(n) + " finished attempts"
                                 : std::to_string(first) + "-" + std::to_string(last) + " of your last " +
                                       std::to_string(n) + " finished attempts";
    }
    // With a single page both buttons disappear; otherwise both stay visible, and the one that has
    // nowhere to go is disabled.
    const bool paged = Pages() > 1;
    if (engine::Button* b = newer.get()) {
        b->gameObject().SetActive(paged);
        b->interactable = page_ > 0;
    }
    if (engine::Button* b = older.get()) {
        b->gameObject().SetActive(paged);
        b->interactable = page_ + 1 < Pages();
    }
}

void ReplaysPanel::SetNote(const std::string& text) {
    if (engine::Text* t = note.get()) t->text = text;
}

// `row` is the position on the page: row 2 of page 1 is entry 6. A negative row needs its own
// test, since row -1 on page 1 would give index 3, a valid entry. The build is not tested here;
// ShowPage keeps the button hidden for a replay of another build.
void ReplaysPanel::Watch(int row) {
    const std::size_t index = static_cast<std::size_t>(page_ * kRows + row);
    const ReplayActions& actions = CurrentReplayActions();
    if (row < 0 || index >= shelf_.entries.size() || !actions.watch) return;
    // The answer may come after the panel is gone, so the callback keeps a Ref and tests it
    // instead of holding `this`.
    engine::Ref<ReplaysPanel> self(this);
    actions.watch(shelf_.entries[index], [self](const std::string& line) {
        if (ReplaysPanel* p = self.get()) p->SetNote(line);
    });
}

// Finds the entry as Watch does, and likewise relies on ShowPage to hide the button for another
// build's replay.
void ReplaysPanel::Share(int row) {
    const std::size_t index = static_cast<std::size_t>(page_ * kRows + row);
    const ReplayActions& actions = CurrentReplayActions();
    if (row < 0 || index >= shelf_.entries.size() || !actions.share) return;
    // Set before the call, because `share` may answer at once and this line would then overwrite
    // its answer.
    SetNote("Making the link...");
    engine::Ref<ReplaysPanel> self(this);
    actions.share(shelf_.entries[index], [self](const std::string& line) {
        if (ReplaysPanel* p = self.get()) p->SetNote(line);
    });
}

// The panel stays hidden, with empty rows, until Open is called. The component sits on the modal's
// backdrop, so switching its object on or off takes the card along.
ReplaysPanel* BuildReplaysPanel(engine::Transform& c) {
    GameObject* panel = Modal(c, "ReplaysPanel", {960, 1560}, "Replays");
    engine::Transform& card = CardOf(panel);
    auto* h = panel->AddComponent<ReplaysPanel>();
    engine::Ref<ReplaysPanel> ref(h);
    h->summary = ui::Label(card, "Summary", "", {0.5f, 1}, {0, -175}, {880, 50}, 36, kMuted);
    for (int i = 0; i < ReplaysPanel::kRows; ++i) {
        ReplaysPanel::Row row;
        // Rows are 240 high and placed every 256, a gap of 16. Row 3 is centred at -1103 and the
        // note below sits at -1272, so a larger kRows needs a new layout.
        GameObject* r = ui::Panel(card, "Row " + std::to_string(i), {0.5f, 1},
                                  {0, -335.0f - 256.0f * static_cast<float>(i)}, {900, 240}, kRowColor, 32);
        r->GetComponent<engine::Image>()->raycastTarget = false;
        engine::Transform& t = r->transform();
        row.root = r;
        // The position is the label's centre: a margin of 30 plus half the width of 840. The two
        // labels below follow the same sum with 225 for 450.
        row.title = LeftLabel(t, "Title", {30 + 420, -46}, {840, 64}, 48, kInk);
        row.stats = LeftLabel(t, "Stats", {30 + 225, -124}, {450, 52}, 38, kInk);
        row.when = LeftLabel(t, "When", {30 + 225, -184}, {450, 46}, 32, kMuted);
        row.watch = RowButton(t, "Watch", {kInner, kButtonY}, kGreen);
        row.share = RowButton(t, "Share", {kOuter, kButtonY}, kBlue);
        // Captures the row's number, not an entry, so the handler stays right when the page
        // changes.
        row.watch->onClick.AddListener([ref, i] {
            if (ReplaysPanel* p = ref.get()) p->Watch(i);
        });
        row.share->onClick.AddListener([ref, i] {
            if (ReplaysPanel* p = ref.get()) p->Share(i);
        });
        r->SetActive(false);
        // `row` is copied into the vector, so its references must all be set by now.
        h->rows.push_back(row);
    }
    // The 20 in this text is kKeptReplays written out by hand; change them together.
    h->empty = ui::Label(card, "Empty", "No replays yet.\nEvery level you finish\nis kept here: the last 20.",
                         {0.5f, 1}, {0, -600}, {860, 240}, 50, kInk);
    h->note = ui::Label(card, "Note", "", {0.5f, 1}, {0, -1272}, {880, 56}, 38, kInk);
    h->newer = Pill(card, "Newer", "Newer", {0.5f, 0}, {-300, 110}, {260, 136}, kBlue, "", [ref] {
        if (ReplaysPanel* p = ref.get()) p->ShowPage(p->page() - 1);
    });
    h->older = Pill(card, "Older", "Older", {0.5f, 0}, {300, 110}, {260, 136}, kBlue, "", [ref] {
        if (ReplaysPanel* p = ref.get()) p->ShowPage(p->page() + 1);
    });
    Pill(card, "Close", "Close", {0.5f, 0}, {0, 110}, {260, 136}, kRed, "", [ref] {
        if (ReplaysPanel* p = ref.get()) p->Close();
    });
    return h;
}

}  // namespace content

ENGINE_FIELD_CODE(content::ReplaysPanel);
