/*
 * Answers whether a watched character is dead, and turns a script's verdict into calls on the
 * level's session. Each query on Watched first refreshes its flags through the handle, then
 * returns the stored copy. MissionScript walks its own type's field layout twice over: once at
 * start to log unset references, and in each late update to keep the stored flags current. The
 * static helpers hold no state and pass their arguments on to LevelSession, the animator, the path
 * mover or the input.
 */
#include "game/missions/mission_script.h"

#include <cstring>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/paths/path_mover.h"
#include "game/session/level_session.h"

namespace game {

// Once the handle stops resolving, both flags keep their last values. A target that never resolved
// leaves them false.
void Watched::Refresh() const {
    if (const DamageManager* character = target.Get()) {
        dead_ = character->isDead;
        headShot_ = character->isHeadShot;
    }
}

bool Watched::isDead() const {
    Refresh();
    return dead_;
}

bool Watched::isHeadShot() const {
    Refresh();
    return headShot_;
}

ls::GameObject* Watched::object() const {
    const DamageManager* character = target.Get();
    return character ? &character->gameObject() : nullptr;
}

void MissionScript::OnStart() {
    // Field offsets count from the start of the script's own type.
    const char* script = static_cast<const char*>(dynamic_cast<const void*>(this));
    for (const ls::FieldInfo& field : type().layout->fields) {
        if (std::strcmp(field.ops->kindName, "reference") != 0) continue;
        nlohmann::json value;
        // Saving through the field's own ops treats handles and Watched alike; a null JSON result
        // marks the reference as unset.
        field.ops->save(script + field.offset, value);
        if (value.is_null()) ls::Log("{}: {} of {} is not set", gameObject().name(), field.name, type().name);
    }
}

void MissionScript::OnLateUpdate() {
    const char* script = static_cast<const char*>(dynamic_cast<const void*>(this));
    // Comparing the ops address picks out exactly the Watched fields, which makes the cast valid;
    // the kind name "reference" would not prove the type. The result of isDead() is dropped
    // because only its refresh is wanted.
    for (const ls::FieldInfo& field : type().layout->fields)
        if (field.ops == &ls::FieldTraits<Watched>::ops)
            static_cast<void>(reinterpret_cast<const Watched*>(script + field.offset)->isDead());
}

void MissionScript::Complete(float delay) {
    LevelSession::Complete(delay);
}

void MissionScript::Fail(float delay) {
    LevelSession::Fail(delay);
}

void MissionScript::FailNow() {
    LevelSession::FailNow();
}

void MissionScript::FinishPose(const Watched& character) {
    ls::GameObject* object = character.object();
    ls::Animator* animator = object ? object->GetComponent<ls::Animator>() : nullptr;
    if (!animator) return;
    animator->SetEnabled(true);
    animator->SetBool("finished", true);
}

void MissionScript::ChangeRunSpeed(const Watched& character, float speed) {
    ls::GameObject* object = character.object();
    if (ls::PathMover* mover = object ? object->GetComponent<ls::PathMover>() : nullptr) mover->ChangeSpeed(speed);
}

bool MissionScript::FireHeld() { return ls::Input().GetButton("Fire1"); }

bool MissionScript::Drained(const ls::Handle<ls::Slider>& bar) { return bar && bar->value() == 0; }

}  // namespace game
