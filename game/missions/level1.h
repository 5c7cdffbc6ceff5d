#pragma once
// The first level's runner: a scene event sends him on along his path again.

#include "engine/core/component.h"
#include "engine/paths/path_mover.h"

namespace game {

class Level1 : public ls::Component {
  public:
    ls::Handle<ls::PathMover> spline;

    void Describe(ls::Schema& s);
    /// Resumes the runner's path, in the first level of story one only.
    void EnableLoopOnHit();
};

}  // namespace game
