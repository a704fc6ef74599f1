#pragma once

namespace sdk::consent {

// The player's answer to the consent form: what the dialog hands back and the service stores.
enum class ConsentAnswer { None, Accepted, Declined };

}  // namespace sdk::consent
