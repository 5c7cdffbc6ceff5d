// Compiled by a test that expects the build to stop: a component whose hook is private, or takes
// other parameters, must not compile (it would never be called). WRONG_HOOK picks the case.

#include "engine/core/application.h"

namespace {

#if WRONG_HOOK == 1
class Sway : public ls::Component {
    void OnUpdate() {}  // private: never found
};
#elif WRONG_HOOK == 2
class Sway : public ls::Component {
  public:
    void OnUpdate(float deltaTime) { (void)deltaTime; }  // the engine calls OnUpdate()
};
#elif WRONG_HOOK == 3
class Sway : public ls::Component {
  public:
    int OnStart() { return 0; }
};
#else
class Sway : public ls::Component {
  public:
    void OnUpdate() {}  // the right form: compiles
};
#endif

}  // namespace

void AddSway(ls::GameObject& object) { object.AddComponent<Sway>(); }
