#pragma once
// A tyre of a getaway vehicle. The rifle calls StopCar when its aim lands on the tyre: the vehicle
// stops, its smoke plays and, where stopping it is the mission, the level is won.

#include "engine/core/component.h"
#include "engine/paths/path_mover.h"
#include "engine/render/particle_system.h"

namespace game {

class Hit_Tyre : public ls::Component {
  public:
    /// Stopping the vehicle wins the level.
    bool isCompleteNeed = false;
    ls::Handle<ls::PathMover> car;
    ls::Handle<ls::ParticleSystem> particle;

    void Describe(ls::Schema& s);
    void StopCar();
};

}  // namespace game
