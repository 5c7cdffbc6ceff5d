#pragma once
// The energy clock of the whole run: refills the stored energy with the time that passed since the last
// refill, one unit per interval while it is below full. One exists; it survives scene changes.

#include <cstdint>

#include "engine/core/app_static.h"
#include "engine/core/component.h"

namespace game {

class EnergyBar : public ls::Component {
  public:
    static inline ls::AppStatic<ls::Handle<EnergyBar>> instance;

    /// The refill interval, seconds.
    float secondsToWait = 5;

    void Describe(ls::Schema& s);
    void OnCreate();
    void OnStart();
    void OnFixedUpdate();
    /// Stamps now as the last refill.
    void CollectEnergy();

    /// Whole hours (truncated) from the tick count `from` to `to`; negative when `to` is earlier.
    static int64_t HoursBetween(uint64_t from, uint64_t to);

  private:
    uint64_t lastChestOpen = 0;
    float secondLeft = 0;
    uint64_t diff = 0;
    uint64_t m = 0;
};

}  // namespace game
