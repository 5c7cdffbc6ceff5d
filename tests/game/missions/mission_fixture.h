#pragma once
// A level in play for the missions: the game state manager of the gameplay fixture with play started,
// and missions made by type name whose every character, police bar and path mover field points at a
// fresh one named after the field, whose wheels are two spinning tyre rotators, and whose numbers are
// taken from `numbers`. Characters stand still on a path mover of their own, with a
// switched-off animation state machine that knows the bool "finished".

#include <map>
#include <sstream>
#include <string>

#include "engine/animation/animation.h"
#include "engine/animation/animator.h"
#include "engine/core/component_type.h"
#include "engine/paths/path.h"
#include "engine/paths/path_mover.h"
#include "engine/ui/slider.h"
#include "game/combat/damage_manager.h"
#include "game/combat/register_combat.h"
#include "game/combat/tyre_rotation.h"
#include "game/missions/register_missions.h"
#include "game/missions/watched.h"
#include "tests/game/flow/gameplay_fixture.h"

namespace game::test {

class MissionFixture : public GameplayFixture {
  protected:
    MissionFixture() {
        RegisterCombatTypes();
        RegisterMissionTypes();
        ls::RegisterAnimationComponents();
        ls::RegisterPathComponents();
        route = ls::GameObject::Create("Route")->AddComponent<ls::Path>();
        route->points = {ls::Vec3(0, 0, 0), ls::Vec3(0, 0, 200)};
        auto poses = std::make_shared<ls::AnimatorController>();
        poses->parameters = {{"finished", ls::AnimatorParameterType::Bool, 0}};
        poses->states = {{"Idle", {}, 1}};
        finishPoses = ls::AssetRef<ls::AnimatorController>(poses, "animators/finish");
        StartLevel(1, 3, false, 0, 59);
        gsm->OkButton();
    }

    /// The mission of that type, awake and past its first frame.
    ls::Component* Script(const std::string& typeName) {
        auto* level = ls::GameObject::Create("Mission");
        level->SetActive(false);
        const ls::ComponentType* type = ls::FindComponentType(typeName);
        EXPECT_NE(type, nullptr) << typeName;
        ls::Component* script = level->AddComponent(*type);
        for (const ls::FieldInfo& field : type->layout->fields) {
            void* at = static_cast<char*>(dynamic_cast<void*>(script)) + field.offset;
            if (field.ops == &ls::FieldTraits<Watched>::ops)
                static_cast<Watched*>(at)->target = Character(field.name);
            else if (field.ops == &ls::FieldTraits<ls::Handle<ls::Slider>>::ops)
                *static_cast<ls::Handle<ls::Slider>*>(at) = PoliceBar(field.name);
            else if (field.ops == &ls::FieldTraits<ls::Handle<ls::PathMover>>::ops)
                *static_cast<ls::Handle<ls::PathMover>*>(at) = Mover(field.name);
            else if (field.ops == &ls::FieldTraits<std::vector<ls::Handle<TyreRotation>>>::ops)
                for (int i = 0; i < 2; ++i) {
                    wheels.push_back(ls::GameObject::Create("Wheels")->AddComponent<TyreRotation>());
                    wheels.back()->speed = 4;
                    static_cast<std::vector<ls::Handle<TyreRotation>>*>(at)->emplace_back(wheels.back());
                }
            else if (auto number = numbers.find(field.name); number != numbers.end())
                *static_cast<float*>(at) = number->second;
        }
        level->SetActive(true);
        app.RunFrame();
        return script;
    }
    template <class T>
    T* Script(const std::string& typeName) {
        return static_cast<T*>(Script(typeName));
    }

    DamageManager* Character(const std::string& name) {
        auto* o = ls::GameObject::Create(name);
        auto* animator = o->AddComponent<ls::Animator>();
        animator->controller = finishPoses;
        animator->SetEnabled(false);
        o->AddComponent<ls::PathMover>()->path = ls::Handle<ls::Path>(route);
        o->GetComponent<ls::PathMover>()->speed = 1;
        auto* character = o->AddComponent<DamageManager>();
        if (auto kind = kinds.find(name); kind != kinds.end()) character->npcType = kind->second;
        characters[name] = character;
        return character;
    }
    ls::Slider* PoliceBar(const std::string& name) {
        auto* bar = ls::GameObject::Create(name)->AddComponent<ls::Slider>();
        bar->SetMaxValue(5);
        bar->SetValue(5);
        bars[name] = bar;
        return bar;
    }
    ls::PathMover* Mover(const std::string& name) {
        auto* mover = ls::GameObject::Create(name)->AddComponent<ls::PathMover>();
        mover->path = ls::Handle<ls::Path>(route);
        mover->speed = 1;
        movers[name] = mover;
        return mover;
    }
    ls::PathMover* MoverOf(const std::string& character) {
        return characters.at(character)->GetComponent<ls::PathMover>();
    }

    /// Marks the characters named in `names` (separated by spaces) dead, by a headshot when asked.
    void Kill(const std::string& names, bool headShot = false) {
        std::istringstream in(names);
        for (std::string name; in >> name;) {
            DamageManager* character = characters.at(name);
            character->isDead = true;
            character->isHeadShot = headShot;
        }
    }

    bool CompletionRequested() const { return gsm->IsInvoking("LevelCompleted"); }
    bool FailureRequested() const { return gsm->IsInvoking("LevelFailed"); }

    /// Seconds of game time until a result screen shows (at most `limit`), and whether it is the
    /// completion screen.
    std::pair<float, bool> TimeToResult(float limit = 10) {
        const float start = ls::Time::GameTime();
        while (!gsm->levelCompletedScreen->activeSelf() && !gsm->levelFailScreen->activeSelf() &&
               ls::Time::GameTime() - start < limit)
            app.RunFrame();
        return {ls::Time::GameTime() - start, gsm->levelCompletedScreen->activeSelf()};
    }
    /// One frame of the scene, for tolerances.
    static float Frame() { return 1.0f / static_cast<float>(ls::Time::TargetFrameRate()); }

    /// Kinds of the characters Script makes, by field name; Enemy when not given.
    std::map<std::string, NPCType> kinds;
    /// Values of the number fields Script sets, by field name.
    std::map<std::string, float> numbers;
    ls::Path* route = nullptr;
    ls::AssetRef<ls::AnimatorController> finishPoses;
    std::map<std::string, DamageManager*> characters;
    std::map<std::string, ls::Slider*> bars;
    std::map<std::string, ls::PathMover*> movers;
    std::vector<TyreRotation*> wheels;
};

}  // namespace game::test
