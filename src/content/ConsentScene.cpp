/*
 * Puts together the opening consent scene: the shared managers, an explanation card kept as a
 * template, and a tracking dialog with two answers. BuildConsentScene runs when the scene is built
 * and only wires these up. The explanation template is handed to the ContextScreenManager, while
 * ShowTrackingDialog is registered as the presenter and builds its canvas only when it is called.
 * Both screens share Card for the dimmed backdrop and panel, and TextButton for their buttons.
 */
#include "content/ConsentScene.h"

#include <string>

#include "content/LongLivedManagers.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiKit.h"
#include "game/GA.h"
#include "game/GameData.h"
#include "game/att_consent/ContextScreenManager.h"
#include "sdk/TrackingAuthorization.h"

namespace content {

namespace ui = engine::ui;

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// An alpha of 0.72 lets a little over a quarter of the scene behind show through.
const Color kDim{0.06f, 0.08f, 0.14f, 0.72f};

// A rounded accent button with a caption.
engine::Button* TextButton(engine::Transform& parent, const std::string& name, const std::string& caption,
                           Vector2 at, Vector2 size, Color color) {
    const ui::Style& st = ui::DefaultStyle();
    // Half the height as the last argument gives fully round ends: 70 for a button 140 high.
    GameObject* g = ui::Panel(parent, name, {0.5f, 0.5f}, at, size, color, size.y / 2);
    auto* b = g->AddComponent<engine::Button>();
    b->targetGraphic = g->GetComponent<engine::Image>();
    // The caption scales with the button: 140 high gives a text size of about 53. Its colour
    // depends on the fill's red channel alone: above 0.9 it is the normal text colour, otherwise
    // the one meant for accents.
    auto* label = ui::Label(g->transform(), "Caption", caption, {0.5f, 0.5f}, {0, 0}, size, size.y * 0.38f,
                            color.r > 0.9f ? st.text : st.onAccent);
    // The caption covers the whole button, so it must not catch the presses meant for the image
    // below it.
    label->raycastTarget = false;
    return b;
}

// A full-screen dim layer with a card in the middle; returns the card.
GameObject* Card(GameObject& root, Vector2 size) {
    root.AddComponent<engine::RectTransform>();
    // The canvas has to be on the root before Card is called; otherwise shrink is silently left
    // unset.
    if (auto* canvas = root.GetComponent<engine::Canvas>()) canvas->shrink = true;
    // The zero size does not matter, because FillScreen stretches the layer afterwards.
    ui::Panel(root.transform(), "Dim", {0.5f, 0.5f}, {0, 0}, {0, 0}, kDim)
        ->GetComponent<engine::RectTransform>()
        ->FillScreen();
    return ui::Panel(root.transform(), "Card", {0.5f, 0.5f}, {0, 0}, size, ui::DefaultStyle().panel, 48);
}

void BuildExplanationTemplate(engine::Engine& e) {
    // The builder captures nothing, so it can run long after this function has returned.
    e.templates().Add("TrackingExplanation", [](GameObject& root) {
        root.AddComponent<engine::Canvas>()->sortingOrder = 50;
        const ui::Style& st = ui::DefaultStyle();
        GameObject* card = Card(root, {900, 900});
        ui::Label(card->transform(), "Title", "Your choice about tracking", {0.5f, 1}, {0, -120}, {820, 90},
                  58, st.text);
        const char* lines[] = {"Next, your phone asks whether Hexpile may link",
                               "what you do in the game with other apps.",
                               "It only tells us which ads brought players in.",
                               "Either answer is fine: the game plays the same."};
        // Rows are 70 apart, at -260, -330, -400 and -470 from the card's top. The bound must
        // match the number of texts in the array.
        for (int i = 0; i < 4; ++i)
            ui::Label(card->transform(), "Line" + std::to_string(i + 1), lines[i], {0.5f, 1},
                      {0, -260.0f - i * 70.0f}, {840, 60}, 36, st.text);
        TextButton(card->transform(), "Continue", "Continue", {0, -320}, {520, 140}, st.accent);
    });
}

// The stand-in of the system's tracking dialog: two answers, one of which the player must pick.
void ShowTrackingDialog(sdk::TrackingAuthorization::Callback answer) {
    engine::Engine& e = engine::Engine::Current();
    // Order 60 puts the dialog above the explanation screen, which uses 50.
    GameObject* dialog = ui::CanvasRoot(e, "TrackingDialog", 60);
    const ui::Style& st = ui::DefaultStyle();
    GameObject* card = Card(*dialog, {860, 760});
    ui::Label(card->transform(), "Title", "Allow \"Hexpile\" to track your activity", {0.5f, 1}, {0, -110},
              {800, 80}, 44, st.text);
    ui::Label(card->transform(), "Line1", "across other companies' apps and websites?", {0.5f, 1}, {0, -180},
              {800, 60}, 36, st.text);
    engine::Button* deny = TextButton(card->transform(), "AskNotToTrack", "Ask App Not to Track", {0, -110},
                                      {700, 120}, st.accent);
    engine::Button* allow = TextButton(card->transform(), "Allow", "Allow", {0, -260}, {700, 120}, st.track);
    // Both listeners hold this handle instead of the raw pointer, so a press can tell whether the
    // dialog still exists.
    engine::Ref<GameObject> self(dialog);
    auto decide = [self, answer](sdk::TrackingAuthorization::Status s) {
        if (!self) return;  // answered already
        engine::Engine::Current().DestroyImmediate(self.get());
        answer(s);
    };
    deny->onClick.AddListener([decide] { decide(sdk::TrackingAuthorization::Status::Denied); });
    allow->onClick.AddListener([decide] { decide(sdk::TrackingAuthorization::Status::Authorized); });
}

}  // namespace

void BuildConsentScene(engine::Engine& e) {
    // The game manager first: it is live in the first scene already. Inside, the ad network
    // starts at once, independently of both consent steps; the advertising consent form
    // (UmpManager) sits beside it.
    EnsureLongLivedManagers(e);
    // Templates outlive one build of the scene, so a second visit reuses the one already
    // registered.
    if (!e.templates().Has("TrackingExplanation")) BuildExplanationTemplate(e);
    // Set before the context manager exists, so that a request coming from it finds a presenter.
    sdk::TrackingAuthorization::SetPresenter(ShowTrackingDialog);
    auto* context = e.CreateGameObject("ContextScreen")->AddComponent<ContextScreenManager>();
    // Assigned after AddComponent has returned, so code that runs while the component is being
    // added cannot rely on it.
    context->explanationScreen = e.templates().GetMutable("TrackingExplanation");
}

void RegisterConsentScene(engine::SceneManager& scenes) {
    scenes.RegisterScene(kConsentScene, BuildConsentScene);
}

}  // namespace content
