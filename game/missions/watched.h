#pragma once
// A mission's reference to a character, authored as "#id" or "#id:DamageManager".

#include <nlohmann/json.hpp>

#include "engine/core/handle.h"
#include "engine/core/schema.h"
#include "game/combat/damage_manager.h"

namespace game {

/// Reads the character's state while the character lives and keeps what it read last, so a character
/// whose ragdoll death has removed its object still counts as dead. A death counts whatever the
/// character's kind: a civilian or an officer dies as surely as an enemy.
class Watched {
  public:
    ls::Handle<DamageManager> target;

    Watched() = default;
    Watched(DamageManager* character) : target(character) {}

    bool isDead() const;
    /// The fatal hit was on the head.
    bool isHeadShot() const;
    /// The character's object while it exists.
    ls::GameObject* object() const;
    /// Reads the character now (the mission reads every watched character each frame).
    void Refresh() const;

  private:
    mutable bool dead_ = false;
    mutable bool headShot_ = false;
};

}  // namespace game

namespace ls {
template <>
struct FieldTraits<game::Watched> {
    using Ref = FieldTraits<Handle<game::DamageManager>>;
    static void Load(void* f, const nlohmann::json& v, LoadContext& context) {
        Ref::Load(&static_cast<game::Watched*>(f)->target, v, context);
    }
    static void Save(const void* f, nlohmann::json& out) {
        Ref::Save(&static_cast<const game::Watched*>(f)->target, out);
    }
    static void Copy(const void* from, void* to, const CloneContext& context) {
        Ref::Copy(&static_cast<const game::Watched*>(from)->target, &static_cast<game::Watched*>(to)->target,
                  context);
    }
    static inline const FieldOps ops{"reference", &Load, &Save, &Copy};
};
/// A mission can require the characters it watches (Schema::Required, Schema::RequiredEntries).
template <>
struct NamesSomething<game::Watched> : std::true_type {};
}  // namespace ls
