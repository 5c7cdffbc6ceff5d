#pragma once
// An explosive prop: its blast kills every damageable thing within its range, hit points or not, and
// sets off the other barrels it reaches.

#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class Barrel : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<Barrel>> instance;

    /// The intact prop.
    ls::Handle<ls::GameObject> barrel;
    /// The explosion effect.
    ls::Handle<ls::GameObject> explosion;

    void Describe(ls::Schema& s);
    /// Shows the intact prop and hides the explosion.
    void OnCreate();
    /// The blast.
    void Explode();

  private:
    /// Radius of the blast, metres.
    float range = 0.0f;
};

}  // namespace game
