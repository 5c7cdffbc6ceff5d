#include "game/combat/shot_effects.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace game {

namespace {
constexpr float kFlashLife = 2;
}

void ShowMuzzleFlash(const ls::AssetRef<ls::Template>& flash, const ls::GameObject* muzzle) {
    // A shooter without a flash is accepted silently, while a flash without a muzzle is logged.
    if (!flash) return;
    if (!muzzle) {
        ls::Log("{}: the shot has no MuzzlePoint", flash.path());
        return;
    }
    // The delayed Destroy bounds each flash's life, so repeated shots don't pile up objects.
    ls::Destroy(ls::Instantiate(*flash, muzzle->transform().position(), ls::kQuatIdentity), kFlashLife);
}

void PlayShot(ls::AudioSource* audio, const ls::AssetRef<ls::AudioClip>& sound) {
    if (audio && sound) audio->PlayOneShot(sound);
}

}  // namespace game
