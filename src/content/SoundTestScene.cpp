/*
 * Builds a page with one button per name from GameClipNames, laid out in two columns.
 * EnsureGameAudio runs first, before clips are fetched and the sound manager is looked up. Each
 * button keeps its own clip and passes it to the manager when pressed, and the menu tune starts
 * once the buttons are in place.
 */
#include "content/SoundTestScene.h"

#include <string>

#include "content/GameAudio.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiKit.h"
#include "game/GameData.h"
#include "game/sounds/SoundManager.h"

namespace content {

namespace ui = engine::ui;

void BuildSoundTestScene(engine::Engine& e) {
    EnsureGameAudio(e);
    const ui::Style& st = ui::DefaultStyle();
    engine::GameObject* canvas = ui::CanvasRoot(e, "SoundTest");
    ui::Panel(canvas->transform(), "Background", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, {0.16f, 0.2f, 0.3f, 1});
    ui::Label(canvas->transform(), "Title", "Sound check", {0.5f, 1}, {0, -160}, {900, 100}, 72, st.onAccent);
    const auto names = GameClipNames();
    for (size_t i = 0; i < names.size(); ++i) {
        // Even indices go left and odd ones right, and i / 2 is the row. For i = 3 that gives x =
        // 230 and y = 520 - 220 = 300.
        const float x = (i % 2 == 0) ? -230.0f : 230.0f;
        const float y = 520.0f - static_cast<float>(i / 2) * 220.0f;
        const std::string& name = names[i];
        engine::GameObject* g =
            ui::Panel(canvas->transform(), name, {0.5f, 0.5f}, {x, y}, {420, 150}, st.accent, 75);
        auto* button = g->AddComponent<engine::Button>();
        button->targetGraphic = g->GetComponent<engine::Image>();
        ui::Label(g->transform(), "Caption", name, {0.5f, 0.5f}, {0, 0}, {400, 150}, 44, st.onAccent)
            ->raycastTarget = false;
        engine::AudioClipPtr clip = GameClip(name);
        // Only the name decides the route, so a music clip whose name lacks "Music" would play as
        // an effect.
        const bool music = name.find("Music") != std::string::npos;
        button->onClick.AddListener([clip, music] {
            // Looked up on each press rather than captured, so a press with no manager does
            // nothing.
            SoundManager* m = SoundManager::instance();
            if (!m) return;
            if (music)
                m->PlayBackgroundMusic(clip);
            else
                m->PlayEffect(clip);
        });
    }
    // As the menu does: the player's volumes first, then the tune.
    if (SoundManager* m = SoundManager::instance()) {
        m->SetMusicVolume(GameData::Shared().isMusic);
        m->SetEffectsVolume(GameData::Shared().isSound);
        m->PlayBackgroundMusic(GameClip("MainMenuMusic"));
    }
}

}  // namespace content
