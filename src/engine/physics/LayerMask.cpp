/*
 * Keeps one process-wide table of 32 layer names and turns names into layer numbers and bit masks.
 * Lookups scan from layer 0 up, so a duplicated name resolves to its lowest layer.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this an empty name would match the first of
    // them.
    if (name.empty()) return -1;
    const auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[layer] : std::string();
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= 32) return false;
    Names()[layer] = std::move(name);
    return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // "Water" and "UI" give 16 | 32 = 48.
    for (std::string_view n : names) mask |= Of(NameToLayer(n));
    return mask;
}

}  // namespace engine
