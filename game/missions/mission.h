#pragma once
// A story level's own rule of success and failure, written as data: who must die, who must live, the
// police bars that fail the level when they run out, whether only headshots count, the delays of the
// outcomes, what the first shot sets running, the vehicles that stop with their crews, the parking
// place where a car lets its passengers out, and the escape at the end of a path or in the
// component's own trigger volume. It works beside the target registry's standing rules.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "engine/paths/path_mover.h"
#include "engine/physics/colliders.h"
#include "engine/ui/slider.h"
#include "game/combat/tyre_rotation.h"
#include "game/missions/watched.h"

namespace game {

/// A path mover the player's first shot sets going: at a new speed, or from a standstill.
struct FirstShotMove {
    ls::Handle<ls::PathMover> mover;
    /// Metres per second from the first shot on; 0 keeps its speed.
    float speed = 0;
    /// It starts along its path at the first shot.
    bool start = false;

    void Describe(ls::Schema& s);
};

/// A vehicle that stops once every one of its crew is dead.
struct CrewedVehicle {
    ls::Handle<ls::PathMover> mover;
    std::vector<Watched> crew;

    void Describe(ls::Schema& s);
};

/// A parking place in the component's trigger volume: a vehicle arriving there stops its wheels, and
/// its passengers step out `wait` seconds later.
struct ParkingPlace {
    std::vector<ls::Handle<TyreRotation>> wheels;
    std::vector<ls::Handle<ls::GameObject>> passengers;
    float wait = 1;

    void Describe(ls::Schema& s);
    bool used() const { return !wheels.empty() || !passengers.empty(); }
};

class Mission : public ls::Component {
  public:
    /// Who must die: the level is won when all of them are dead.
    std::vector<Watched> targets;
    /// Who must live: the level is lost when one of them dies.
    std::vector<Watched> spare;
    /// Who must live and act out the end: they take the "finished" pose when the level is won, and the
    /// targets take it when one of them dies.
    std::vector<Watched> hostages;
    /// Police health bars: the level is lost when one runs out (reaches exactly 0).
    std::vector<ls::Handle<ls::Slider>> healthBars;
    /// A target killed by anything but a headshot loses the level.
    bool headshotsOnly = false;
    /// Seconds of scaled time from the deciding moment to the result screen.
    float completeDelay = 2;
    float failDelay = 2;
    /// The first outcome decides the level: nothing after it is asked for. Otherwise the win and the
    /// loss are asked for once each.
    bool oneOutcome = true;
    /// In the frame where both hold, the loss is tested before the win.
    bool failuresFirst = false;
    std::vector<FirstShotMove> firstShot;
    std::vector<CrewedVehicle> vehicles;
    ParkingPlace parking;
    /// A body zone entering the trigger volume starts an escape: a target still alive `escapeWait`
    /// seconds later is gone, and the level is lost at once.
    bool escapePoint = false;
    float escapeWait = 1.5f;
    /// The delay of LevelFail, which scene events call when a runner reaches the end of his path; 0 is
    /// at once.
    float escapeDelay = 0;

    void Describe(ls::Schema& s);
    /// Logs every unset reference; an unset character never counts as dead, an unset bar never runs out.
    void OnStart();
    void OnUpdate();
    /// A parking vehicle, or a body zone reaching the escape point.
    void OnTriggerEnter(ls::Collider& other);

    /// The level is lost after escapeDelay (bound to scene events).
    void LevelFail();
    /// The level is lost at once (bound to scene events).
    void LevelFailed();

  protected:
    /// Logs every reference left unset, by its authored name.
    virtual void ReportUnsetReferences() const;
    /// Logs the unset reference `field` of `typeName`.
    void ReportUnset(const std::string& field, const std::string& typeName) const;

  private:
    void RefreshAll() const;
    void MoveAtFirstShot();
    void StopEmptiedVehicles();
    void TestWin();
    void TestLoss();
    void Complete();
    void Fail(float delay);
    ls::Sequence Escape();
    ls::Sequence LetOut();

    bool moved_ = false;
    bool won_ = false;
    bool lost_ = false;
    std::vector<bool> stopped_;
};

}  // namespace game
