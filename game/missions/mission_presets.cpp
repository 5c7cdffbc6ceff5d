/*
 * Turns a table of named level rules into component types, one per row, each a Mission whose
 * content keys have the names given in its row. Registration instantiates MissionPreset for every
 * row index. For each component, Describe binds the keys to typed slots, and at start Apply copies
 * those slots into Mission's lists and settings, after which Mission runs the level unchanged.
 * Describe, ReportUnsetReferences, Character and Apply all find a slot by counting the keys of its
 * kind in table order, so these walks must stay in step.
 */
#include "game/missions/mission_presets.h"

#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component_type.h"
#include "game/missions/mission.h"

namespace game {

namespace {

/// What one content key of a preset stands for.
enum class Role {
    Target,        ///< a character who must die; `speed` > 0 hurries his own path mover at the first shot
    Spare,         ///< a character who must live
    Hostage,       ///< a character who must live and acts out the end
    Bar,           ///< a police health bar
    Hurried,       ///< a path mover set to `speed` at the first shot
    Started,       ///< a path mover that sets off at the first shot
    Vehicle,       ///< a path mover that stops when the characters named by `crew` are dead
    Wheels,        ///< the tyre rotators of a car that parks and lets the targets out
    RunningSpeed,  ///< the speed every target's path mover takes at the first shot
};

// One key of a row. Its position among keys of the same kind picks its slot, so order carries
// meaning. `speed` is read only for Target and Hurried, and `crew` only for Vehicle, where it
// names character keys of the same row.
struct Key {
    const char* name;
    Role role;
    float speed = 0;
    std::vector<const char*> crew = {};
};

// Rows name only what differs from these defaults. Designated initializers must follow the order
// of declaration, so moving a member here means reordering the rows too.
struct Preset {
    const char* name;
    std::vector<Key> keys;
    float completeDelay = 2;
    float failDelay = 2;
    /// The delay of LevelFail; 0 is at once.
    float escapeDelay = 0;
    bool oneOutcome = true;
    bool failuresFirst = false;
    bool headshotsOnly = false;
    bool escapePoint = false;
};

using R = Role;

// Must equal the number of rows. A surplus row does not compile, but a missing one leaves an empty
// preset with a null name that would still be registered.
constexpr std::size_t kPresetCount = 19;

// clang-format off
const std::array<Preset, kPresetCount>& Presets() {
    // Built on the first call, so the table is ready however early registration asks for it.
    static const std::array<Preset, kPresetCount> presets = {{
        {.name = "LevelOne", .keys = {{"enemy", R::Target}, {"hostage", R::Hostage}},
         .completeDelay = 2.5f, .oneOutcome = false},
        {.name = "LevelTwo", .keys = {{"enemy", R::Target}}, .completeDelay = 2.5f},
        {.name = "LevelTwoA", .keys = {{"enemy1", R::Target}, {"police1", R::Spare}, {"police1Slider", R::Bar}},
         .failDelay = 1},
        {.name = "LevelThree", .keys = {{"enemyOne", R::Target}, {"enemyTwo", R::Target},
                                        {"civialianOne", R::Spare}, {"civialianTwo", R::Spare}}},
        {.name = "LevelFour", .keys = {{"civilianOne", R::Spare}, {"civilianTwo", R::Spare},
                                       {"civilianThree", R::Spare}, {"enemy", R::Target}},
         .escapeDelay = 1, .failuresFirst = true, .headshotsOnly = true},
        {.name = "LevelFourA", .keys = {{"enemy", R::Target}, {"police", R::Spare}, {"hostage", R::Hostage}},
         .completeDelay = 2.5f, .oneOutcome = false},
        {.name = "LevelFive", .keys = {{"enemy", R::Target}, {"civialianOne", R::Spare}, {"civialianTwo", R::Spare}},
         .failDelay = 1.5f, .escapePoint = true},
        {.name = "LevelFiveA", .keys = {{"enemy", R::Target}, {"civilian", R::Spare}}, .oneOutcome = false},
        {.name = "LevelSix", .keys = {{"enemy", R::Target, 3}, {"enemyCar", R::Hurried, 18}, {"tyres", R::Wheels}},
         .oneOutcome = false},
        {.name = "LevelSixA", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}}},
        {.name = "LevelSeven", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}, {"enemy3", R::Target},
                                        {"civilian1", R::Spare}, {"civilian2", R::Spare},
                                        {"runningSpeed", R::RunningSpeed}},
         .failDelay = 1.2f},
        {.name = "LevelEight", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}, {"police1", R::Spare},
                                        {"police2", R::Spare}, {"police1Slider", R::Bar}, {"police2Slider", R::Bar}},
         .failDelay = 1},
        {.name = "LevelNine", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target},
                                       {"enemy1Spline", R::Started}, {"enemy2Spline", R::Started}},
         .escapeDelay = 2, .oneOutcome = false},
        {.name = "LevelTen", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}, {"enemy3", R::Target}},
         .escapeDelay = 1, .oneOutcome = false, .headshotsOnly = true},
        {.name = "LevelEleven", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}, {"enemy3", R::Target}}},
        {.name = "LevelTwelve", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}}},
        {.name = "LevelThirteen", .keys = {{"enemy1", R::Target}, {"enemy2", R::Target}, {"enemy3", R::Target},
                                           {"enemy4", R::Target}, {"police1", R::Spare}, {"police2", R::Spare},
                                           {"police3", R::Spare}, {"police4", R::Spare}, {"police1Slider", R::Bar},
                                           {"police2Slider", R::Bar}, {"police3Slider", R::Bar},
                                           {"police4Slider", R::Bar}},
         .failDelay = 1},
        {.name = "LevelFourteen", .keys = {{"enemy1", R::Target}, {"enemy3", R::Target}, {"enemy4", R::Target},
                                           {"bus", R::Vehicle, 0, {"enemy3", "enemy4"}},
                                           {"helicopter", R::Vehicle, 0, {"enemy1"}}},
         .oneOutcome = false},
        {.name = "LevelFifteen", .keys = {{"enemy", R::Target, 3}, {"enemy1", R::Target, 3}, {"enemy2", R::Target, 3},
                                          {"enemy3", R::Target, 3}, {"enemy4", R::Target, 3}},
         .escapeDelay = 1, .oneOutcome = false},
    }};
    return presets;
}
// clang-format on

bool IsCharacter(Role role) { return role == R::Target || role == R::Spare || role == R::Hostage; }
bool IsMover(Role role) { return role == R::Hurried || role == R::Started || role == R::Vehicle; }

/// The mission of preset `I`: its keys are read into slots, and turned into the rule on its first frame.
template <std::size_t I>
class MissionPreset : public Mission {
  public:
    // Binds each key to the next free slot of its kind. In LevelFourteen, enemy1, enemy3 and
    // enemy4 take people_[0] to people_[2], while bus and helicopter take movers_[0] and
    // movers_[1]. Mission's own fields are not described here, so content sets only the keys of
    // the row. Wheels and running speed have a single slot each, so a row can hold one key of
    // either role.
    void Describe(ls::Schema& s) {
        std::size_t people = 0, bars = 0, movers = 0;
        for (const Key& key : preset().keys) {
            if (IsCharacter(key.role))
                s.Field(key.name, people_.at(people++));
            else if (key.role == R::Bar)
                s.Field(key.name, bars_.at(bars++));
            else if (IsMover(key.role))
                s.Field(key.name, movers_.at(movers++));
            else if (key.role == R::Wheels)
                s.Field(key.name, wheels_);
            else
                s.Field(key.name, runningSpeed_);
        }
        s.Operation("LevelFail", &Mission::LevelFail).Operation("LevelFailed", &Mission::LevelFailed);
    }

    // Apply waits until now because it copies values out of the slots, which Describe only binds.
    // Mission::OnStart then reaches the override below, so unset references are logged under their
    // content keys rather than as list entries.
    void OnStart() {
        Apply();
        Mission::OnStart();
    }

  protected:
    // Repeats the slot counting of Describe; each counter advances whether or not its slot is set,
    // or later names would be paired with the wrong slots. Wheels and running speed are not
    // reported.
    void ReportUnsetReferences() const override {
        std::size_t people = 0, bars = 0, movers = 0;
        for (const Key& key : preset().keys) {
            bool unset = false;
            if (IsCharacter(key.role))
                unset = !people_.at(people++).target;
            else if (key.role == R::Bar)
                unset = !bars_.at(bars++);
            else if (IsMover(key.role))
                unset = !movers_.at(movers++);
            if (unset) ReportUnset(key.name, preset().name);
        }
    }

  private:
    static const Preset& preset() { return Presets()[I]; }

    // Null when the character has no object or the object no path mover; MoveAtFirstShot skips
    // such an entry.
    static ls::PathMover* MoverOf(const Watched& character) {
        ls::GameObject* object = character.object();
        return object ? object->GetComponent<ls::PathMover>() : nullptr;
    }

    // Finds a character's slot by its key name, counting only character keys. In LevelFourteen
    // "enemy4" passes enemy1 and enemy3 and returns people_[2]; the vehicle keys do not move the
    // count.
    const Watched& Character(const char* name) const {
        std::size_t people = 0;
        for (const Key& key : preset().keys) {
            if (!IsCharacter(key.role)) continue;
            if (std::strcmp(key.name, name) == 0) return people_.at(people);
            ++people;
        }
        // A name that matches no key yields an unset character, who never counts as dead, so a
        // vehicle with him in its crew would never stop.
        static const Watched none;
        return none;
    }

    // Appends to Mission's lists without clearing them, so it must run once per component; a
    // second run would double every entry. The row has no say over escapeWait or parking.wait,
    // which keep Mission's values of 1.5 and 1 second.
    void Apply() {
        const Preset& p = preset();
        completeDelay = p.completeDelay;
        failDelay = p.failDelay;
        escapeDelay = p.escapeDelay;
        oneOutcome = p.oneOutcome;
        failuresFirst = p.failuresFirst;
        headshotsOnly = p.headshotsOnly;
        escapePoint = p.escapePoint;
        std::size_t people = 0, bars = 0, movers = 0;
        bool parks = false;
        for (const Key& key : p.keys) {
            switch (key.role) {
                case R::Target: {
                    const Watched& target = people_.at(people++);
                    targets.push_back(target);
                    // The mover is looked up on the character's own object. In LevelSix the enemy
                    // has speed 3, so his mover changes to 3 at the first shot; `start` stays
                    // false, so it is not set off by this entry.
                    if (key.speed > 0)
                        firstShot.push_back({ls::Handle<ls::PathMover>(MoverOf(target)), key.speed});
                    break;
                }
                case R::Spare:
                    spare.push_back(people_.at(people++));
                    break;
                case R::Hostage:
                    hostages.push_back(people_.at(people++));
                    break;
                case R::Bar:
                    healthBars.push_back(bars_.at(bars++));
                    break;
                case R::Hurried:
                    firstShot.push_back({movers_.at(movers++), key.speed});
                    break;
                case R::Started:
                    // Speed 0 leaves the mover's own speed alone; true makes it set off.
                    firstShot.push_back({movers_.at(movers++), 0, true});
                    break;
                case R::Vehicle: {
                    CrewedVehicle vehicle{movers_.at(movers++), {}};
                    // The crew gets its own copies beside those in targets, which is why
                    // Mission::RefreshAll walks the crews as well.
                    for (const char* member : key.crew) vehicle.crew.push_back(Character(member));
                    vehicles.push_back(std::move(vehicle));
                    break;
                }
                case R::Wheels:
                    parks = true;
                    break;
                case R::RunningSpeed:
                    // Covers only the targets pushed so far, so this key must follow every Target
                    // key in its row, as it does in LevelSeven. A running speed of 0 leaves the
                    // movers' speeds unchanged.
                    for (const Watched& target : targets)
                        firstShot.push_back({ls::Handle<ls::PathMover>(MoverOf(target)), runningSpeed_});
                    break;
            }
        }
        // Parking is filled after the loop so that every target becomes a passenger, wherever the
        // wheels key stands in the row.
        if (!parks) return;
        parking.wheels = wheels_;
        for (const Watched& target : targets) parking.passengers.emplace_back(target.object());
    }

    // Slot counts fit the largest rows: LevelThirteen uses all 8 characters and 4 bars, LevelNine
    // and LevelFourteen both movers. A bigger row needs larger arrays, or at() throws
    // std::out_of_range.
    std::array<Watched, 8> people_;
    std::array<ls::Handle<ls::Slider>, 4> bars_;
    std::array<ls::Handle<ls::PathMover>, 2> movers_;
    std::vector<ls::Handle<TyreRotation>> wheels_;
    float runningSpeed_ = 0;
};

// The fold over the comma operator registers the rows in table order, from index 0 to 18. Each
// index makes a distinct type, which is how a component knows its row without storing it.
template <std::size_t... I>
void RegisterAll(std::index_sequence<I...>) {
    (ls::RegisterComponent<MissionPreset<I>>(Presets()[I].name), ...);
}

}  // namespace

void RegisterMissionPresets() { RegisterAll(std::make_index_sequence<kPresetCount>{}); }

}  // namespace game
