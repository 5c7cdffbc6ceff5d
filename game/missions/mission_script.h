#pragma once
// What every story mission script shares: its references to the level's characters, the outcomes it
// reports to the level's session, and the steps the scripts have in common.

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"
#include "game/combat/damage_manager.h"

namespace game {

/// A script's reference to a character, authored as "#id" or "#id:DamageManager". It reads the
/// character's flags while the character lives (its script reads them every frame) and keeps what it
/// read last, so a character whose ragdoll death has removed its object still counts as dead.
class Watched {
public:
    ls::Handle<DamageManager> target;

    Watched() = default;
    Watched(DamageManager* character) : target(character) {}

    bool isDead() const;
    bool isHeadShot() const;
    /// The character's object while it exists.
    ls::GameObject* object() const;

private:
    void Refresh() const;

    mutable bool dead_ = false;
    mutable bool headShot_ = false;
};

/// The base of the story mission scripts. On its first frame it logs every reference left unset; a
/// missing character then never counts as dead and a missing slider never as empty.
class MissionScript : public ls::Component {
public:
    void OnStart();
    /// Reads every watched character each frame, so a death counts even when the script's own
    /// conditions skip that character until after his body is gone (a ragdoll's living body is
    /// destroyed a second after the fall).
    void OnLateUpdate();

protected:
    /// The completion screen after `delay` seconds of scaled time.
    static void Complete(float delay);
    /// The failure screen after `delay` seconds of scaled time.
    static void Fail(float delay);
    /// The failure screen at once.
    static void FailNow();
    /// Enables the character's animation state machine and sets its bool "finished".
    static void FinishPose(const Watched& character);
    /// Changes the speed of the path mover on the character's object.
    static void ChangeRunSpeed(const Watched& character, float speed);
    /// The fire button is held.
    static bool FireHeld();
    /// The police officer's health bar has run down to exactly 0.
    static bool Drained(const ls::Handle<ls::Slider>& bar);
};

}  // namespace game

namespace ls {
template <>
struct FieldTraits<game::Watched> {
    using Ref = FieldTraits<Handle<game::DamageManager>>;
    static void Load(void* f, const nlohmann::json& v, LoadContext& context) {
        Ref::Load(&static_cast<game::Watched*>(f)->target, v, context);
    }
    static void Save(const void* f, nlohmann::json& out) { Ref::Save(&static_cast<const game::Watched*>(f)->target, out); }
    static void Copy(const void* from, void* to, const CloneContext& context) {
        Ref::Copy(&static_cast<const game::Watched*>(from)->target, &static_cast<game::Watched*>(to)->target, context);
    }
    static inline const FieldOps ops{"reference", &Load, &Save, &Copy};
};
}  // namespace ls
