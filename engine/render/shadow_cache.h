#pragma once
// The still part of the sun's shadow map, kept between frames. The casters that have not moved are drawn
// into a map of their own only when they or the map's place change (the sun turns, the view moves past
// a texel, a caster stops or starts moving, comes or goes); each frame that map is copied into the one
// the scene samples, and only the moving casters are drawn over it.
//
//   if (cache.Stale(viewProjection, StillSignature(...))) { cache.BeginDraw(); ...draw still casters... }
//   cache.CopyInto(liveMap);  ...draw moving casters into liveMap...

#include <cstdint>
#include <span>

#include "engine/math/types.h"
#include "engine/render/shadow_map.h"

namespace ls {

struct DrawItem;

/// A fingerprint of the still casters (their meshes and matrices, in order) seen through
/// `viewProjection`: equal fingerprints draw the same map.
uint64_t StillSignature(const Mat4& viewProjection, std::span<const DrawItem* const> casters);

/// The still casters' map. The GL context must be current when it is made, used and destroyed.
class ShadowCache {
  public:
    /// True when the kept map is not the one `signature` describes in the size and depth of `live` (it
    /// must be drawn again); remembers the signature. Makes the map like `live` when it has none.
    bool Stale(uint64_t signature, const ShadowMap& live);
    /// Draws into the kept map from now on (cleared).
    void BeginDraw() const { map.BeginDraw(); }
    /// Copies the kept map's depth into `live`, which then is bound for drawing (not cleared).
    void CopyInto(const ShadowMap& live) const;
    /// Forgets the kept map (it is drawn again next time).
    void Clear() { valid = false; }

  private:
    ShadowMap map;
    uint64_t kept = 0;
    bool valid = false;
};

}  // namespace ls
