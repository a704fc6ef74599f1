/*
 * Turns a set of flags into a JSON object and back. Both directions loop over one table of names
 * and member pointers, so writing and reading cannot disagree on a name.
 */
#include "game/GA.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "game/StoredRecordText.h"

namespace {

using Json = nlohmann::ordered_json;

// A flag missing from this table is neither written nor read. The table's order is also the order
// of the members in the output.
constexpr std::pair<const char*, bool GA::*> kFlags[] = {
    {"FirstLoading", &GA::FirstLoading},       {"MainMenu", &GA::MainMenu},
    {"LevelSelection", &GA::LevelSelection},   {"CharacterSelection", &GA::CharacterSelection},
    {"GarageSelection", &GA::GarageSelection}, {"ModeSelection", &GA::ModeSelection},
};

}  // namespace

std::string GA::ToJson() const {
    Json doc = Json::object();
    for (const auto& [name, flag] : kFlags) doc[name] = this->*flag;
    return doc.dump();
}

bool GA::FromJson(const std::string& text, GA& out, std::string* warnings) {
    // The JSON reader treats a NUL byte as the end of the text: a record with one is damaged.
    if (text.find('\0') != std::string::npos) return false;
    Json doc = Json::parse(WithOverflowingNumbersAsNull(text), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    GA read;
    for (const auto& [name, flag] : kFlags) {
        auto it = doc.find(name);
        if (it == doc.end()) continue;
        // A value of another kind, such as "MainMenu": 1, leaves that flag false and adds its name
        // to the warnings; the rest still loads.
        if (it->is_boolean()) {
            read.*flag = it->get<bool>();
        } else if (warnings) {
            if (!warnings->empty()) *warnings += ", ";
            *warnings += name;
        }
    }
    out = read;
    return true;
}

GA& GA::Shared() {
    static GA ga;
    return ga;
}
