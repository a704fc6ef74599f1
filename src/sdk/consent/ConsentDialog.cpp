/*
 * Builds the consent form from UI parts and turns a button press into a single answer. Open
 * creates the root canvas, stores the callback and remembers the dialog in gDialog, which Showing
 * reads. Both buttons end in Choose, which clears that state, destroys the form and then calls
 * back.
 */
#include "sdk/consent/ConsentDialog.h"

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiKit.h"

namespace sdk::consent {

namespace ui = engine::ui;

using engine::Color;

namespace {
engine::Ref<ConsentDialog> gDialog;
}

// Does not look for a form already open, so the caller has to check Showing first, as
// ConsentForm::Show does.
void ConsentDialog::Open(engine::Engine& e, std::function<void(ConsentAnswer)> answer) {
    engine::GameObject* root = ui::OverlayCanvas(e, "Consent Form", kSortingOrder);
    auto* dialog = root->AddComponent<ConsentDialog>();
    dialog->onAnswer = std::move(answer);
    gDialog = dialog;

    ui::Backdrop(root->transform(), "Shade", Color(0.05f, 0.06f, 0.10f, 0.72f));
    engine::GameObject* box = ui::Panel(root->transform(), "Dialog", {0.5f, 0.5f}, {0, 0}, {940, 1100},
                                        Color(0.98f, 0.98f, 1, 1), 36);
    engine::Transform& t = box->transform();
    const Color ink(0.16f, 0.19f, 0.30f, 1), soft(0.33f, 0.37f, 0.50f, 1);
    // The card keeps one margin (70 units) above the title and below the last button.
    ui::Label(t, "Title", "Your choices about ads", {0.5f, 0.5f}, {0, 430}, {880, 100}, 66, ink);
    const char* lines[] = {"Hexpile is free because it shows ads.",
                           "With your consent, the ad network may use",
                           "data from this device to choose ads that",
                           "suit you (personalised ads).",
                           "",
                           "If you decline, you still see ads, but",
                           "they are not personalised. The game plays",
                           "the same either way."};
    // Eight lines, 58 apart, run from 300 down to -106, which leaves a gap of 46 above the Accept
    // button. An added line needs the buttons or the box to move.
    float y = 300;
    int n = 0;
    for (const char* line : lines) {
        ui::Label(t, "Line " + std::to_string(n++), line, {0.5f, 0.5f}, {0, y}, {880, 56}, 40, soft);
        y -= 58;
    }
    ui::TextButton(t, "Accept", "Accept", {0.5f, 0.5f}, {0, -250}, {700, 140}, Color(0.20f, 0.55f, 0.35f, 1),
                   [dialog] { dialog->Choose(ConsentAnswer::Accepted); });
    // Its lower edge is -410 - 70 = -480 in a box that ends at -550, matching the title's upper
    // edge at 430 + 50 = 480.
    ui::TextButton(t, "Decline", "Decline", {0.5f, 0.5f}, {0, -410}, {700, 140},
                   Color(0.45f, 0.48f, 0.58f, 1), [dialog] { dialog->Choose(ConsentAnswer::Declined); });
}

bool ConsentDialog::Showing() {
    return static_cast<bool>(gDialog);
}

void ConsentDialog::Choose(ConsentAnswer answer) {
    if (!onAnswer) return;  // answered already
    // Moved to a local, since the member goes away with the object. gDialog is cleared before the
    // call too, so the callback sees no form showing and may open another.
    auto fn = std::move(onAnswer);
    onAnswer = nullptr;
    gDialog = nullptr;
    gameObject().engine().Destroy(&gameObject());
    fn(answer);
}

}  // namespace sdk::consent

ENGINE_FIELD_CODE(sdk::consent::ConsentDialog);
