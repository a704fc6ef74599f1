/*
 * Adds the daily challenge button and a short strip of levels to the menu. The builder lays out
 * the objects and attaches two components, which fill in captions, colours and counts in Start
 * from the stored records and the player's level. Nothing refreshes them afterwards, so a changed
 * record shows when the menu is next built.
 */
#include "content/MenuExtras.h"

#include <algorithm>
#include <string>

#include "content/DailyChallenge.h"
#include "content/LevelProgress.h"
#include "content/ScreenKit.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKit.h"
#include "game/GameData.h"
#include "game/GameManager.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::GameObject;
using namespace content::screen;

// Zero-based. Without a game manager or player data it gives 0, which the code below treats as a
// new player.
int PlayerLevel() {
    const GameManager* gm = GameManager::instance.get();
    return gm && gm->GData ? gm->GData->PlayerLevel : 0;
}

// The daily button's caption: the streak, and whether today's attempt is in.
class DailyButton : public engine::ComponentT<DailyButton> {
  public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Button> button;

    void Start() override {
        const DailyRecord record = DailyRecord::Load();
        const std::string today = TodayUtc();
        const int streak = record.Streak(today);
        // Today's attempt comes first, then the streak. Done with a streak of 3 reads "Daily: done
        // - 3 days"; not yet done with a streak of 1 reads "Daily - 1 day"; with neither it is
        // "Daily challenge". A locked button replaces all of this.
        std::string text = record.Day(today) ? "Daily: done" : streak > 0 ? "Daily" : "Daily challenge";
        if (streak > 0) text += " - " + std::to_string(streak) + (streak == 1 ? " day" : " days");
        // The first level is the tutorial: the daily opens once it is won.
        const bool open = PlayerLevel() >= 1;
        if (!open) text = "After level 1";
        if (engine::Text* t = label.get()) t->text = text;
        if (engine::Button* b = button.get()) b->interactable = open;
    }
    ENGINE_FIELDS(label, button)
};

// The level path: two levels back, the current one, two ahead.
class LevelPath : public engine::ComponentT<LevelPath> {
  public:
    static constexpr int kBehind = 2, kAhead = 2;

    void Start() override {
        const int current = PlayerLevel();
        const LevelProgress progress = LevelProgress::Load();
        engine::Transform& row = transform();
        // Near the start the window is clamped, not shortened: level 7 shows 5 to 9, while level 0
        // shows 0 to 4 with the current level at the left end instead of the middle.
        const int first = std::max(0, current - kBehind);
        const int last = first + kBehind + kAhead;
        const float step = 180;
        for (int level = first; level <= last; ++level) {
            // Centres the five nodes on the row: x runs -360, -180, 0, 180, 360.
            const float x = (static_cast<float>(level - first) - (kBehind + kAhead) / 2.0f) * step;
            const LevelStats* s = progress.Of(level);
            const bool done = level < current;
            const bool here = level == current;
            const engine::Color color = done ? kGreen : here ? kGold : engine::Color{0.55f, 0.62f, 0.78f, 1};
            // Names count from the left end of the strip, so they run from "Node 0" to "Node 4"
            // whatever the levels are.
            GameObject* node = ui::Panel(row, "Node " + std::to_string(level - first), {0.5f, 0.5f}, {x, 20},
                                         {here ? 112.0f : 92.0f, here ? 112.0f : 92.0f}, color, 56);
            node->GetComponent<engine::Image>()->raycastTarget = false;
            // Levels are stored from 0 but shown from 1.
            ui::Label(node->transform(), "Number", std::to_string(level + 1), {0.5f, 0.5f}, {0, 0}, {110, 80},
                      here ? 48.0f : 40.0f, kWhite);
            // Stays blank for a level other than the current one with no recorded attempts.
            std::string tries;
            if (s && s->attempts > 0)
                tries = std::to_string(s->attempts) + (s->attempts == 1 ? " try" : " tries");
            else if (here)
                tries = "next";
            ui::Label(row, "Tries " + std::to_string(level - first), tries, {0.5f, 0.5f}, {x, -62}, {170, 48},
                      32, kInk);
            if (level < last) {
                // The link is centred halfway to the next node and is 180 - 112 = 68 wide, so it
                // just meets the edge of the larger current node and leaves a gap of 10 beside a
                // 92 wide one. The last node has no link.
                GameObject* link = ui::Panel(row, "Link " + std::to_string(level - first), {0.5f, 0.5f},
                                             {x + step / 2, 20}, {step - 112, 10}, kWhite, 5);
                link->GetComponent<engine::Image>()->raycastTarget = false;
            }
        }
    }
    ENGINE_FIELDS()
};

}  // namespace

void BuildMenuExtras(engine::Transform& m) {
    // Between the Play button and the bottom row.
    engine::Button* daily = Pill(m, "DailyChallengeBtn", "Daily challenge", {0.5f, 0.5f}, {0, -292},
                                 {680, 140}, kPurple, "star", [] { StartDailyChallenge(); });
    auto* caption = daily->gameObject().AddComponent<DailyButton>();
    caption->button = daily;
    // If no "Label" child is found, the component skips the text but still locks or opens the
    // button.
    if (engine::Transform* l = daily->transform().Find("Label"))
        caption->label = l->gameObject().GetComponent<engine::Text>();

    // Under the coin counter, above the title.
    GameObject* path = ui::Panel(m, "LevelPath", {0.5f, 1}, {0, -300}, {960, 180}, {1, 1, 1, 0}, 0);
    // The panel is fully transparent and there just to hold the row, so it must not catch taps
    // meant for what lies behind it.
    path->GetComponent<engine::Image>()->raycastTarget = false;
    path->AddComponent<LevelPath>();
}

}  // namespace content
