/*
 * Drives the advertising consent steps as a chain of callbacks: update the consent information,
 * load a form, show it if the status is still required, then load another. The chain stops in
 * Finish, which marks the flow finished and passes the current status through Report to the shared
 * ConsentAnswers. Report also runs right after a form is dismissed, so one answer can be delivered
 * twice. ShowPrivacyOptions stands apart from the chain and leaves finished_ as it is.
 */
#include "game/monetization/handling/UmpManager.h"

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "game/att_consent/ConsentAnswers.h"
#include "sdk/MainThreadQueue.h"

using sdk::consent::ConsentForm;
using sdk::consent::ConsentInformation;
using sdk::consent::ConsentStatus;
using sdk::consent::FormError;

void UmpManager::Start() {
    sdk::MainThreadQueue::Install(gameObject().engine());
    sdk::consent::ConsentRequestParameters request;
    request.tagForUnderAgeOfConsent = false;
    request.debugSettings.debugGeography = sdk::consent::DebugGeography::EEA;
    request.debugSettings.testDeviceHashedIds = {kTestDeviceId};
    // The callback may arrive after this component is gone, so it holds a Ref and tests it before
    // use instead of capturing this; the later steps follow the same pattern.
    engine::Ref<UmpManager> self(this);
    ConsentInformation::Update(request, [self](std::optional<FormError> error) {
        if (self) self->OnConsentInfoUpdated(std::move(error));
    });
}

void UmpManager::OnConsentInfoUpdated(std::optional<FormError> error) {
    if (error) {
        Finish();
        return;
    }
    if (ConsentInformation::IsConsentFormAvailable())
        LoadConsentForm();
    else
        Finish();
}

void UmpManager::LoadConsentForm() {
    engine::Ref<UmpManager> self(this);
    ConsentForm::Load([self](std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
        if (self) self->OnLoadConsentForm(std::move(form), std::move(error));
    });
}

void UmpManager::OnLoadConsentForm(std::shared_ptr<ConsentForm> form, std::optional<FormError> error) {
    if (error) {
        Finish();
        return;
    }
    _consentForm = std::move(form);
    // This check ends the loop with OnShowForm: once an answer makes the status Obtained, the form
    // loaded next is kept, Finish runs and formsShown_ stays at 1. A status still Required shows
    // the new form again.
    if (ConsentInformation::GetConsentStatus() != ConsentStatus::Required) {
        Finish();  // a fresh form is held for later; nothing to ask now
        return;
    }
    ++formsShown_;
    engine::Ref<UmpManager> self(this);
    _consentForm->Show([self](std::optional<FormError> err) {
        if (self) self->OnShowForm(std::move(err));
    });
}

void UmpManager::OnShowForm(std::optional<FormError> error) {
    if (error) {
        Finish();
        return;
    }
    Report();           // the player's answer counts now, not after the next form has loaded
    LoadConsentForm();  // dismissed: hold a fresh form, shown again only while still required
}

bool UmpManager::PrivacyOptionsRequired() {
    return ConsentInformation::PrivacyOptionsRequired();
}

UmpManager* UmpManager::Find() {
    engine::Engine* e = engine::Engine::CurrentOrNull();
    return e ? e->FindObjectOfType<UmpManager>(true) : nullptr;
}

void UmpManager::ShowPrivacyOptions() {
    // Counted before the call, so an attempt that ends in an error counts too.
    ++formsShown_;
    engine::Ref<UmpManager> self(this);
    ConsentForm::ShowPrivacyOptionsForm([self](std::optional<FormError> error) {
        if (self && !error) self->Report();  // a changed or withdrawn answer counts at once
    });
}

void UmpManager::Finish() {
    finished_ = true;
    Report();
}

void UmpManager::Report() {
    // Attribution is told what the form found, never more: unknown (a failed step) stays unknown.
    using A = ConsentAnswers::Answer;
    A a = A::Unknown;
    switch (ConsentInformation::GetConsentStatus()) {
        case ConsentStatus::NotRequired:
            a = A::NotRequired;
            break;
        case ConsentStatus::Obtained:
            // Obtained only says that an answer exists; anything but Accepted is passed on as
            // Denied.
            a = ConsentInformation::Answer() == sdk::consent::ConsentAnswer::Accepted ? A::Granted
                                                                                      : A::Denied;
            break;
        default:
            break;
    }
    ConsentAnswers::Shared().SetAdvertising(a);
}

ENGINE_FIELD_CODE(UmpManager);
