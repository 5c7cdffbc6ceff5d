/*
 * Judges a level frame by frame from its authored lists. Each update first refreshes the watched
 * characters, then sets off first-shot movers and stops emptied vehicles, and last tests win and
 * loss, which end in LevelSession. The flags won_ and lost_ make each test succeed once at most.
 * Trigger entries and scene events take a second route: they start timed sequences or fail the
 * level directly, without touching those flags.
 */
#include "game/missions/mission.h"

#include <algorithm>
#include <functional>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/player/hit_zones.h"
#include "game/session/level_session.h"

namespace game {

namespace {

// An empty list gives false, where std::all_of alone would give true. Without this a mission with
// no targets would be won in its first frame, and a vehicle with no crew would stop at once.
bool AllDead(const std::vector<Watched>& people) {
    return !people.empty() && std::all_of(people.begin(), people.end(), std::mem_fn(&Watched::isDead));
}

bool AnyDead(const std::vector<Watched>& people) {
    return std::any_of(people.begin(), people.end(), std::mem_fn(&Watched::isDead));
}

/// Enables the character's animation state machine and sets its bool "finished".
void FinishPose(const Watched& character) {
    ls::GameObject* object = character.object();
    ls::Animator* animator = object ? object->GetComponent<ls::Animator>() : nullptr;
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetBool("finished", true);
}

void FinishPoses(const std::vector<Watched>& people) {
    for (const Watched& character : people) FinishPose(character);
}

}  // namespace

void FirstShotMove::Describe(ls::Schema& s) {
    s.Field("mover", mover).Field("speed", speed).Field("start", start);
}

void CrewedVehicle::Describe(ls::Schema& s) { s.Field("mover", mover).Field("crew", crew); }

void ParkingPlace::Describe(ls::Schema& s) {
    s.Field("wheels", wheels).Field("passengers", passengers).Field("wait", wait);
}

void Mission::Describe(ls::Schema& s) {
    s.Field("targets", targets)
        .Field("spare", spare)
        .Field("hostages", hostages)
        .Field("healthBars", healthBars);
    s.Field("headshotsOnly", headshotsOnly)
        .Field("completeDelay", completeDelay)
        .Field("failDelay", failDelay);
    s.Field("oneOutcome", oneOutcome).Field("failuresFirst", failuresFirst).Field("firstShot", firstShot);
    s.Field("vehicles", vehicles).Field("parking", parking).Field("escapePoint", escapePoint);
    s.Field("escapeWait", escapeWait).Field("escapeDelay", escapeDelay);
    s.Operation("LevelFail", &Mission::LevelFail).Operation("LevelFailed", &Mission::LevelFailed);
}

void Mission::ReportUnset(const std::string& field, const std::string& typeName) const {
    ls::Log("{}: {} of {} is not set", gameObject().name(), field, typeName);
}

void Mission::OnStart() { ReportUnsetReferences(); }

// The index in the name points to the authored entry: an unset second target is logged as
// "targets[1]".
void Mission::ReportUnsetReferences() const {
    auto people = [&](const std::vector<Watched>& list, const std::string& name) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (!list[i].target) ReportUnset(name + "[" + std::to_string(i) + "]", "Mission");
    };
    people(targets, "targets");
    people(spare, "spare");
    people(hostages, "hostages");
    for (std::size_t i = 0; i < healthBars.size(); ++i)
        if (!healthBars[i]) ReportUnset("healthBars[" + std::to_string(i) + "]", "Mission");
    for (std::size_t i = 0; i < firstShot.size(); ++i)
        if (!firstShot[i].mover) ReportUnset("firstShot[" + std::to_string(i) + "].mover", "Mission");
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (!vehicles[i].mover) ReportUnset("vehicles[" + std::to_string(i) + "].mover", "Mission");
        people(vehicles[i].crew, "vehicles[" + std::to_string(i) + "].crew");
    }
}

// The order of the tests matters when both hold in one frame. With oneOutcome set and
// failuresFirst clear, a target and a spare character dying together count as a win: TestWin sets
// won_, and TestLoss then returns early.
void Mission::OnUpdate() {
    RefreshAll();
    MoveAtFirstShot();
    StopEmptiedVehicles();
    if (failuresFirst) {
        TestLoss();
        TestWin();
    } else {
        TestWin();
        TestLoss();
    }
}

// Every watched character is read every frame, so a death counts even when a test that stops at an
// earlier condition reaches him only after his body is gone (a ragdoll's living body is destroyed a
// second after the fall).
void Mission::RefreshAll() const {
    for (const auto* list : {&targets, &spare, &hostages})
        for (const Watched& character : *list) character.Refresh();
    for (const CrewedVehicle& vehicle : vehicles)
        for (const Watched& character : vehicle.crew) character.Refresh();
}

void Mission::MoveAtFirstShot() {
    // moved_ latches the first press, so holding or pressing the button again does not restart or
    // re-speed the movers.
    if (moved_ || firstShot.empty() || !ls::Input().GetButton("Fire1")) return;
    moved_ = true;
    for (const FirstShotMove& move : firstShot) {
        ls::PathMover* mover = move.mover.Get();
        if (!mover) continue;
        if (move.speed > 0) mover->ChangeSpeed(move.speed);
        if (move.start) mover->StartMove();
    }
}

void Mission::StopEmptiedVehicles() {
    // stopped_ runs parallel to vehicles by index. Resizing keeps the flags already set and gives
    // new entries false, so each vehicle is stopped once and not again every frame.
    stopped_.resize(vehicles.size(), false);
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        if (stopped_[i] || !AllDead(vehicles[i].crew)) continue;
        stopped_[i] = true;
        if (ls::PathMover* mover = vehicles[i].mover.Get()) mover->Stop();
    }
}

void Mission::TestWin() {
    if (won_ || (oneOutcome && lost_) || !AllDead(targets)) return;
    // A target killed by a body shot blocks the win for good here; TestLoss turns the same death
    // into a failure.
    if (headshotsOnly && !std::all_of(targets.begin(), targets.end(), std::mem_fn(&Watched::isHeadShot)))
        return;
    won_ = true;
    FinishPoses(hostages);
    Complete();
}

void Mission::TestLoss() {
    if (lost_ || (oneOutcome && won_)) return;
    const bool hostageDied = AnyDead(hostages);
    // Unset bars are skipped, and only a value of exactly 0 counts as empty.
    const bool barEmpty =
        std::any_of(healthBars.begin(), healthBars.end(),
                    [](const ls::Handle<ls::Slider>& bar) { return bar && bar->value() == 0; });
    const bool bodyShot =
        headshotsOnly && std::any_of(targets.begin(), targets.end(), [](const Watched& target) {
            return target.isDead() && !target.isHeadShot();
        });
    if (!hostageDied && !barEmpty && !bodyShot && !AnyDead(spare)) return;
    lost_ = true;
    // Only a hostage's death poses the targets; a spare character's death, an empty bar or a body
    // shot just fails the level.
    if (hostageDied) FinishPoses(targets);
    Fail(failDelay);
}

void Mission::Complete() { LevelSession::Complete(completeDelay); }

// A delay of 0 or less takes the immediate route instead of a timed failure.
void Mission::Fail(float delay) {
    if (delay > 0)
        LevelSession::Fail(delay);
    else
        LevelSession::FailNow();
}

void Mission::LevelFail() { Fail(escapeDelay); }

void Mission::LevelFailed() { Fail(0); }

// The parking and escape checks are independent, so one collider can start both. Nothing latches
// them: a second matching entry starts another sequence.
void Mission::OnTriggerEnter(ls::Collider& other) {
    if (parking.used() && other.gameObject().GetComponent<ls::PathMover>()) {
        for (const ls::Handle<TyreRotation>& wheels : parking.wheels)
            if (wheels) wheels->speed = 0;
        StartSequence(LetOut());
    }
    if (escapePoint && other.gameObject().GetComponent<Hit_Body>()) StartSequence(Escape());
}

ls::Sequence Mission::LetOut() {
    co_await ls::WaitSeconds(parking.wait);
    // Handles are tested after the wait, as a passenger may have gone in the meantime.
    for (const ls::Handle<ls::GameObject>& passenger : parking.passengers)
        if (passenger) passenger->SetActive(true);
}

ls::Sequence Mission::Escape() {
    co_await ls::WaitSeconds(escapeWait);
    // The verdict falls after the wait, not on entry: with escapeWait 1.5, a runner entering at 10
    // s can still be killed until 11.5 s. One living target among several is enough to lose.
    if (AllDead(targets)) co_return;
    for (const Watched& target : targets)
        if (ls::GameObject* runner = target.object(); runner && !target.isDead()) runner->SetActive(false);
    Fail(0);
}

}  // namespace game
