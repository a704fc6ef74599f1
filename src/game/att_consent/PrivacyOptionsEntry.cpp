/*
 * Each frame matches the button's own active flag to whether privacy options are required and the
 * optional companion object is active, and on request reopens the consent form through UmpManager,
 * or logs a warning when there is none.
 */
#include "game/att_consent/PrivacyOptionsEntry.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/monetization/handling/UmpManager.h"

void PrivacyOptionsEntry::Update() {
    engine::GameObject* b = button.get();
    if (!b) return;
    const engine::GameObject* with = shownWith.get();
    const bool wanted = UmpManager::PrivacyOptionsRequired() && (!with || with->activeSelf());
    if (b->activeSelf() != wanted) b->SetActive(wanted);  // only on a change: nothing to redraw otherwise
}

void PrivacyOptionsEntry::Open() {
    if (UmpManager* ump = UmpManager::Find())
        ump->ShowPrivacyOptions();
    else
        engine::Log::Warning("Privacy options: no consent form in this run");
}

ENGINE_FIELD_CODE(PrivacyOptionsEntry);
