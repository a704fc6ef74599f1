#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace sdk {

// Stand-in for the install-attribution SDK. Every call and event becomes a JSON line in
// attribution.jsonl in the data folder. Consent rules the stand-in enforces:
// - Start() is refused (with a warning) until consent data has been given, so attribution can
//   never begin before the game has settled the consent question;
// - events sent before Start() are held and written, in order, once it runs.
class Attribution {
  public:
    struct Consent {
        bool set = false;
        bool underGdpr = false;
        bool dataUsage = false;
        bool adPersonalization = false;
    };

    // A user under the GDPR with the answers they gave (false where they did not answer).
    static void SetConsentDataGdpr(bool consentsToDataUsage, bool consentsToAdPersonalization);
    static void SetConsentDataNotUnderGdpr();
    static void SetCustomerUserId(const std::string& id);
    static void Start();
    static void SendEvent(const std::string& name, const std::map<std::string, std::string>& values);

    static bool started();
    static const Consent& consent();
    static const std::string& customerUserId();
    static int eventsSent();  // written to the file (held ones not counted)
    static int eventsHeld();
    // The sim dump's "attribution" object.
    static nlohmann::json State();
    static void Reset();
};

// A random id for this install, made once (from the system's entropy, never the game's seeded
// generator) and kept in the preference store under kInstallIdKey; the attribution customer id.
class InstallId {
  public:
    static constexpr const char* kInstallIdKey = "InstallCustomerId";
    static std::string Get();
};

}  // namespace sdk
