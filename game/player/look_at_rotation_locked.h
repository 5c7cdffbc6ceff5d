#pragma once
// Keeps an object facing a target, either fully or turning about the vertical axis only (a marker or a
// camera pivot that must stay level).

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace game {

class LookAtRotationLocked : public ls::Component {
  public:
    ls::Handle<ls::GameObject> lookAtTarget;
    bool isLockRotation = false;

    void Describe(ls::Schema& s);
    void OnEnable();
    void OnStart();
    /// Faces the target: at its own height when the rotation is locked, fully otherwise.
    void OnLateUpdate();

  private:
    ls::Handle<ls::GameObject> _transf;
};

}  // namespace game
