/*
 * Turns a gameplay scene into a daily attempt when a daily date is set, and leaves other levels
 * alone. AttachDailyAttempt adds a component carrying the date and replaces the level's end
 * handler, so the end of the level arrives in End. That updates the stored record, shows the
 * result card and changes the global time scale, which the card's buttons set back to 1 before
 * leaving. Services silenced on attaching are restored when the component is destroyed.
 */
#include <string>

#include "content/DailyChallenge.h"
#include "content/ReplayCapture.h"
#include "content/ScreenKit.h"
#include "engine/core/Component.h"
#include "engine/core/ComponentT.h"
#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKit.h"
#include "game/GameManager.h"
#include "game/GamePlayHandler.h"
#include "game/GameServices.h"
#include "game/panel_handlers/EndPanelTime.h"
#include "game/panel_handlers/UIHandler.h"
#include "morvane/Host.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::GameObject;
using namespace content::screen;

// On a daily attempt's gameplay root: keeps the outside services off for the attempt, names
// the level on the HUD, and at the end counts the attempt and shows the daily card.
class DailyAttempt : public engine::ComponentT<DailyAttempt> {
  public:
    std::string date;

    void Update() override {
        // After the HUD's own start has written "LEVEL n".
        if (named_) return;
        // The HUD or its text may not exist yet, so this is tried again each frame until the label
        // has been written once.
        if (UIHandler* ui = UIHandler::instance.get())
            if (engine::Text* t = ui->LevelNumberTxt.get()) {
                t->text = "DAILY";
                named_ = true;
            }
    }

    void OnDestroy() override {
        // Mirrors the condition in AttachDailyAttempt: a playback never silenced the services, so
        // it has nothing to restore.
        if (!IsPlaybackRun()) RestoreServices();
    }

    void End(GamePlayHandler& gp, bool won) {
        const int score = gp.TotalPiecesDestroyed;
        const int moves = Morvane::Host::Get().PlacedStacks();
        DailyRecord record = DailyRecord::Load();
        const bool counted = record.Finish(date, won, score, moves);
        // A playback shows the card as it was, and saves nothing.
        if (!IsPlaybackRun()) record.Save();
        // Counted from today's date, not the attempt's. An attempt begun before midnight and
        // finished after it belongs to yesterday, and Streak then starts from yesterday because
        // today has no entry.
        const int streak = record.Streak(TodayUtc());
        engine::Log::Info("Daily challenge " + date + (won ? " won" : " lost") + ": " +
                          std::to_string(score) + " pieces in " + std::to_string(moves) + " moves" +
                          (counted ? "" : " (practice)"));
        ShowCard(won, score, moves, streak, counted, record.Day(date));
        engine::Time::SetTimeScale(kEndPanelTimeScale);
    }

    ENGINE_FIELDS(date)

  private:
    void ShowCard(bool won, int score, int moves, int streak, bool counted, const DailyDay* day) {
        GameObject* hud = nullptr;
        // The HUD is found by its root's name. Without one there is no card, but the result has
        // already been recorded by End.
        for (GameObject* r : engine::Engine::Current().roots())
            if (r->name() == "HUD") hud = r;
        if (!hud) return;
        engine::Transform& c = hud->transform();
        GameObject* modal = Modal(c, "DailyCard", {900, 860}, won ? "Daily solved!" : "Out of space!");
        engine::Transform& card = CardOf(modal);
        // Heights are measured down from the card's top edge, hence the negative values.
        auto line = [&](const char* name, const std::string& text, float y, float size) {
            ui::Label(card, name, text, {0.5f, 1}, {0, y}, {820, 80}, size, kInk);
        };
        line("Date", "Daily challenge " + date, -190, 44);
        line("Score", "Score " + std::to_string(score), -300, 60);
        line("Moves", std::to_string(moves) + (moves == 1 ? " move" : " moves"), -390, 52);
        line("Streak", "Streak: " + std::to_string(streak) + (streak == 1 ? " day" : " days"), -480, 52);
        std::string best = counted ? "This one counts for today" : "Practice: today's first attempt counts";
        // The day's best is added only for practice. The pointer is null when the record holds no
        // entry for the date.
        if (day && !counted) best += " (best " + std::to_string(day->bestScore) + ")";
        line("Counted", best, -570, 38);
        // The two buttons are 400 wide with centres at -212 and 212, which leaves a gap of 24
        // between them and 38 to each side of the 900-wide card.
        Pill(card, "Home", "Home", {0.5f, 0}, {-212, 110}, {400, 140}, kRed, "", [] {
            // The time scale is global and would otherwise carry over into the next scene.
            engine::Time::SetTimeScale(1);
            if (GameManager* gm = GameManager::instance.get()) gm->ChangeScene("MainMenu");
        });
        Pill(card, "TryAgain", "Try again", {0.5f, 0}, {212, 110}, {400, 140}, kGreen, "", [] {
            engine::Time::SetTimeScale(1);
            // This reads the date again, so a retry after midnight opens the new day's board.
            StartDailyChallenge();
        });
        modal->SetActive(true);
    }

    bool named_ = false;
    ENGINE_RUNTIME(named_)
};

}  // namespace

void AttachDailyAttempt(engine::Engine&, engine::GameObject& root, GamePlayHandler& gp) {
    const std::string& date = CurrentDailyDate();
    if (date.empty()) return;
    // From the build on, before the level's own start sends its start event: the menu's banner
    // goes, and nothing of the ad network or analytics runs until the attempt's scene ends.
    if (auto& banner = GameServices::Get().showBanner) banner(false);
    if (!IsPlaybackRun()) SilenceServices();
    auto* daily = root.AddComponent<DailyAttempt>();
    // The component keeps its own copy of the date, so a later change of the current one does not
    // move this attempt to another day.
    daily->date = date;
    // The handler may outlive either object, so it holds handles and does nothing if one of them
    // is gone.
    engine::Ref<DailyAttempt> ref(daily);
    engine::Ref<GamePlayHandler> gpRef(&gp);
    std::function<void(bool)> end = [ref, gpRef](bool won) {
        if (DailyAttempt* d = ref.get())
            if (GamePlayHandler* g = gpRef.get()) d->End(*g, won);
    };
    // After the swap the previous handler sits in the local and is dropped on return, so it does
    // not run for a daily attempt.
    gp.onLevelEnd.swap(end);
}

}  // namespace content
