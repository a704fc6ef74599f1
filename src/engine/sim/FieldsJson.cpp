/*
 * Turns one component's fields into a JSON object by handing the component a FieldWriter that
 * builds the tree as the calls arrive. Open lists and groups wait on a stack, with their names on
 * a second one, and each joins its parent when it closes. Begin and End calls must therefore pair
 * up, and the result is whole only after the last one has closed.
 */
#include "engine/sim/FieldsJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentBase.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

class JsonFieldWriter final : public FieldWriter {
  public:
    JsonFieldWriter() { stack_.push_back(nlohmann::json::object()); }

    void Bool(const char* name, bool value) override { Put(name, value); }
    void Int(const char* name, long long value) override { Put(name, value); }
    void Number(const char* name, double value) override { Put(name, value); }
    void Float(const char* name, float value) override { Put(name, Tidy(value)); }
    void String(const char* name, const std::string& value) override { Put(name, value); }
    void Numbers(const char* name, const float* values, int count) override {
        nlohmann::json a = nlohmann::json::array();
        for (int i = 0; i < count; ++i) a.push_back(Tidy(values[i]));
        Put(name, std::move(a));
    }
    // A null target fails all three casts, as does an object of some other kind, so both come out
    // as null.
    void Reference(const char* name, const Object* target) override {
        nlohmann::json r;  // null
        if (auto* g = dynamic_cast<const GameObject*>(target)) {
            r = {{"id", g->id()}};
        } else if (auto* c = dynamic_cast<const Component*>(target)) {
            r = {{"id", c->gameObject().id()}, {"component", c->TypeName()}};
        } else if (auto* t = dynamic_cast<const Transform*>(target)) {
            r = {{"id", t->gameObject().id()}, {"component", "Transform"}};
        }
        Put(name, std::move(r));
    }
    void BeginList(const char* name) override { Open(name, nlohmann::json::array()); }
    void EndList() override { Close(); }
    void BeginGroup(const char* name) override { Open(name, nlohmann::json::object()); }
    void EndGroup() override { Close(); }

    // Moves the root out, so a writer serves for one object.
    nlohmann::json Take() { return std::move(stack_.front()); }

  private:
    // 0.104f reads 0.104, not 0.10400000214576721: the shortest text that gives the float back.
    static double Tidy(float f) {
        if (!std::isfinite(f)) return static_cast<double>(f);
        char buf[32];
        // 16777216 comes back as a different float from 6 and from 7 digits and is kept at 8. A
        // float that needs 9 falls through to the plain cast.
        for (int precision = 6; precision < 9; ++precision) {
            std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(f));
            if (std::strtof(buf, nullptr) == f) return std::strtod(buf, nullptr);
        }
        return static_cast<double>(f);
    }

    // A list drops the name; in an object a repeated name overwrites the earlier value.
    void Put(const char* name, nlohmann::json value) {
        nlohmann::json& top = stack_.back();
        if (top.is_array())
            top.push_back(std::move(value));
        else
            top[name ? name : "?"] = std::move(value);
    }
    void Open(const char* name, nlohmann::json value) {
        names_.push_back(name ? name : "");
        stack_.push_back(std::move(value));
    }
    void Close() {
        // Taken off the stack before Put, which has to find the parent on top.
        nlohmann::json value = std::move(stack_.back());
        stack_.pop_back();
        const std::string name = std::move(names_.back());
        names_.pop_back();
        Put(name.empty() ? nullptr : name.c_str(), std::move(value));
    }

    // Holds one entry more than names_: the root at the bottom has no name.
    std::vector<nlohmann::json> stack_;
    std::vector<std::string> names_;
};

}  // namespace

nlohmann::json FieldsToJson(const Component& component) {
    JsonFieldWriter writer;
    component.WriteFields(writer);
    return writer.Take();
}

}  // namespace engine
