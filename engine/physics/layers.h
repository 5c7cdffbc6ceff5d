#pragma once
// Physics layers: every collider sits on one of 32 layers (its object's layer). Queries take a mask of
// the layers they look at; the collision matrix says which pairs of layers touch in the simulation.
// The names and the matrix are authored in content/physics/layers.json.

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ls {

/// Number of layers; valid layers are 0 to 31.
inline constexpr int kLayerCount = 32;
/// The layer file under the content folder, which every run of the game needs.
inline constexpr std::string_view kLayersFile = "physics/layers.json";
/// Layer 0, where objects sit unless authored otherwise.
inline constexpr int kDefaultLayer = 0;
/// Layer 1, "TransparentFX".
inline constexpr int kTransparentFxLayer = 1;
/// Layer 2, the "Ignore Raycast" layer: queries without an explicit mask leave it out.
inline constexpr int kIgnoreRaycastLayer = 2;
/// Layer 4, "Water".
inline constexpr int kWaterLayer = 4;
/// Layer 5, "UI": the canvases and their cameras.
inline constexpr int kUiLayer = 5;

/// A set of layers, one bit per layer (bit n = layer n).
struct LayerMask {
    uint32_t bits = 0;

    /// Every layer.
    static constexpr LayerMask Everything() { return LayerMask{0xFFFFFFFFu}; }
    /// The set holding only `layer`; empty for a layer outside 0-31.
    static constexpr LayerMask Of(int layer) {
        return LayerMask{layer >= 0 && layer < kLayerCount ? 1u << layer : 0u};
    }
    /// True when `layer` is in the set; false for a layer outside 0-31.
    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    /// This set plus `layer`.
    constexpr LayerMask With(int layer) const { return LayerMask{bits | Of(layer).bits}; }
    /// This set less `layer`.
    constexpr LayerMask Without(int layer) const { return LayerMask{bits & ~Of(layer).bits}; }

    constexpr LayerMask operator|(LayerMask other) const { return LayerMask{bits | other.bits}; }
    constexpr LayerMask operator&(LayerMask other) const { return LayerMask{bits & other.bits}; }
    constexpr LayerMask operator~() const { return LayerMask{~bits}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

/// The mask queries use when none is given: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = LayerMask::Everything().Without(kIgnoreRaycastLayer);

/// Which pairs of layers collide in the simulation (and block character controllers). Symmetric; every
/// pair collides until told otherwise. Queries do not consult it: they take a mask.
class CollisionMatrix {
  public:
    /// Lets layers a and b collide or not, both ways. Layers outside 0-31 are ignored.
    void SetCollides(int a, int b, bool collides);
    /// True when layers a and b collide; false when either is outside 0-31.
    bool Collides(int a, int b) const;
    /// The layers that collide with `layer` (empty outside 0-31).
    LayerMask CollidesWith(int layer) const;

    bool operator==(const CollisionMatrix&) const = default;

  private:
    std::array<LayerMask, kLayerCount> rows_ = Filled();

    static constexpr std::array<LayerMask, kLayerCount> Filled() {
        std::array<LayerMask, kLayerCount> rows{};
        rows.fill(LayerMask::Everything());
        return rows;
    }
};

/// The layer names and the collision matrix of the game.
///
/// File format (content/physics/layers.json):
/// ```json
/// { "layers": { "0": "Default", "2": "Ignore Raycast", "26": "Bullet" },
///   "ignoreCollisions": [ ["Bullet", "*"], ["Shell", "Character"] ] }
/// ```
/// `layers` maps a layer number (0-31, as text) to a unique, non-empty name; unnamed layers exist but
/// have no name. Each `ignoreCollisions` entry names two layers that do not collide; "*" as the second
/// name stands for every layer.
class LayerTable {
  public:
    /// The built-in table: "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5, and
    /// every pair colliding.
    LayerTable();

    /// Reads a layer file. Throws ContentError naming the file and the field on anything malformed
    /// (unreadable file, bad JSON, unknown key, bad or repeated layer number or name, unknown name in
    /// ignoreCollisions).
    static LayerTable Load(const std::filesystem::path& file);
    /// Parses the text of a layer file; `fileName` only goes into error messages.
    static LayerTable Parse(std::string_view text, std::string_view fileName);

    /// The layer with this name (exact match), or -1 when no layer has it.
    int NameToLayer(std::string_view name) const;
    /// The name of `layer`; empty when the layer has none or lies outside 0-31.
    std::string_view LayerToName(int layer) const;
    /// The mask of the named layers. A name that no layer has is left out, with a log line.
    LayerMask GetMask(std::initializer_list<std::string_view> names) const;
    /// Which layers collide.
    const CollisionMatrix& collisionMatrix() const { return matrix_; }

  private:
    std::array<std::string, kLayerCount> names_;
    CollisionMatrix matrix_;
};

}  // namespace ls
