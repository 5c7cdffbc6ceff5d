/*
 * Credits energy in two ways: OnStart adds whole hours since the stored stamp, and OnFixedUpdate
 * then adds single units as secondsToWait runs out. Both end in CollectEnergy, which moves the
 * stamp forward so that the same time is not credited twice. The callbacks act only in the
 * component held by the app-wide handle that OnCreate fills.
 */
#include "game/menus/energy_bar.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "game/menus/top_bar_script.h"
#include "game/profile/player_prefs_manager.h"

namespace game {

using P = PlayerPrefsManager;

namespace {
// A tick is 100 ns, so 10,000 make the millisecond used in OnFixedUpdate.
constexpr int64_t kTicksPerHour = 36'000'000'000;
constexpr int32_t kFullEnergy = 10;

// A stored tick count; text that is no count reads as 0.
uint64_t ParseTicks(const std::string& text) {
    uint64_t ticks = 0;
    std::from_chars(text.data(), text.data() + text.size(), ticks);
    return ticks;
}

uint64_t NowTicks() { return ParseTicks(P::NowAsTicks()); }
}  // namespace

void EnergyBar::Describe(ls::Schema& s) {
    s.Field("secondsToWait", secondsToWait);
    s.Operation("CollectEnergy", &EnergyBar::CollectEnergy);
}

void EnergyBar::OnCreate() {
    if (EnergyBar* first = instance->Get(); first && first != this) {
        ls::Destroy(&gameObject());
        return;
    }
    instance = ls::Handle<EnergyBar>(this);
    transform().root().gameObject().SetSurvivesSceneChange(true);
}

// The smaller count is subtracted from the larger, so the unsigned difference cannot wrap; the
// sign is put back afterwards.
int64_t EnergyBar::HoursBetween(uint64_t from, uint64_t to) {
    return to >= from ? static_cast<int64_t>((to - from) / kTicksPerHour)
                      : -static_cast<int64_t>((from - to) / kTicksPerHour);
}

void EnergyBar::OnStart() {
    if (instance->Get() != this) return;
    lastChestOpen = ParseTicks(P::GetLastChestOpen());
    const int64_t hours = HoursBetween(lastChestOpen, NowTicks());
    if (hours > kFullEnergy) {
        P::SetEnergy(kFullEnergy);
        CollectEnergy();
    } else if (hours > 0) {
        // Three stored units and four hours give 7; eight and four stop at 10.
        P::SetEnergy(static_cast<int32_t>(std::min<int64_t>(kFullEnergy, P::GetEnergy() + hours)));
        CollectEnergy();
    }
}

void EnergyBar::OnFixedUpdate() {
    if (instance->Get() != this || P::GetEnergy() == kFullEnergy) return;
    const uint64_t now = NowTicks();
    // A clock set back reads as no time passed.
    diff = now > lastChestOpen ? now - lastChestOpen : 0;
    m = diff / 10000;
    // With secondsToWait 5, 5,200 ms gives -0.2 and earns a unit, while exactly 5,000 gives 0 and
    // waits.
    secondLeft = (secondsToWait * 1000 - static_cast<float>(m)) / 1000;
    if (secondLeft < 0) {
        P::SetEnergy(P::GetEnergy() + 1);
        CollectEnergy();
        if (auto* bar = ls::Application::Current().FindObjectOfType<TopBarScript>()) bar->InitEnergyBar();
    }
}

void EnergyBar::CollectEnergy() {
    const std::string now = P::NowAsTicks();
    // One reading feeds both the field and the preference, so they hold the same moment.
    lastChestOpen = ParseTicks(now);
    P::SetLastChestOpen(now);
}

}  // namespace game
