#pragma once

#include <memory>
#include <optional>

#include "engine/core/ComponentT.h"
#include "engine/core/Fields.h"
#include "sdk/consent/ConsentInformation.h"

// Runs the advertising consent form: asks the consent service whether consent must be collected
// and shows the form while the status is "required". Errors end the flow quietly, at the step
// where they happen; the game goes on either way.
class UmpManager : public engine::ComponentT<UmpManager> {
  public:
    static constexpr const char* kTestDeviceId = "TEST-DEVICE-HASHED-ID";

    std::shared_ptr<sdk::consent::ConsentForm> _consentForm;

    void Start() override;
    void OnConsentInfoUpdated(std::optional<sdk::consent::FormError> error);
    void LoadConsentForm();
    void OnLoadConsentForm(std::shared_ptr<sdk::consent::ConsentForm> form,
                           std::optional<sdk::consent::FormError> error);
    void OnShowForm(std::optional<sdk::consent::FormError> error);

    // The settings' privacy-options entry: shown only where the form applies (the EEA), it
    // reopens the form; the new answer reaches the next ad requests and attribution at once.
    static bool PrivacyOptionsRequired();
    void ShowPrivacyOptions();
    // The one manager of this run, if any.
    static UmpManager* Find();

    // The flow has come to rest: no step is waiting for an answer.
    bool finished() const { return finished_; }
    int formsShown() const { return formsShown_; }

  private:
    void Finish();  // the flow came to rest: hands its outcome on
    void Report();  // hands the form's outcome so far to the consent answers

    bool finished_ = false;
    int formsShown_ = 0;
    ENGINE_FIELDS()
    ENGINE_RUNTIME(_consentForm, finished_, formsShown_)
};
