#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/ComponentT.h"
#include "engine/core/Engine.h"

namespace engine::test {

// Shared record of lifecycle calls: "name:Event".
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records every lifecycle call with its tag, so tests can compare whole sequences.
class Probe : public ComponentT<Probe> {
  public:
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    std::string tag;
    int updates = 0;
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override {
        ++updates;
        Record("Update");
    }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

  private:
    void Record(const char* what) { Calls().push_back(tag + ":" + what); }

    ENGINE_FIELDS(tag, updates)
};

inline Probe* AddProbe(GameObject* g, const std::string& tag) {
    return g->AddComponent<Probe>(tag);
}

// Calls since the last Clear that match one of the events (all when events is empty).
inline std::vector<std::string> Filtered(const std::vector<std::string>& events) {
    std::vector<std::string> out;
    for (const auto& c : Calls()) {
        if (events.empty()) {
            out.push_back(c);
            continue;
        }
        for (const auto& e : events)
            if (c.size() > e.size() && c.compare(c.size() - e.size(), e.size(), e) == 0 &&
                c[c.size() - e.size() - 1] == ':')
                out.push_back(c);
    }
    return out;
}

}  // namespace engine::test
