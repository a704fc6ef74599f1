#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Names for the 32 object layers and masks built from them. Layers 0, 1, 2, 4 and 5 start with
// the usual built-in names ("Default", "TransparentFX", "Ignore Raycast", "Water", "UI"); content
// names the rest at start-up (SetLayerName(7, "Ground")).
class LayerMask {
  public:
    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    // "" for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // False (and nothing changes) for a layer outside 0..31.
    static bool SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int Of(int layer) {
        return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0;
    }
};

}  // namespace engine
