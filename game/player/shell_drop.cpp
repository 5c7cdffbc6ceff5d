/*
 * Plays a random landing sound and leaves a short-lived effect at each collision. The sound needs
 * the source that OnStart looked up; the effect does not depend on it.
 */
#include "game/player/shell_drop.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/schema.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void ShellDrop::Describe(ls::Schema& s) { s.Field("ParticleHit", ParticleHit).Field("Sounds", Sounds); }

void ShellDrop::OnStart() {
    if (!Sounds.empty())
        if (auto* source = GetComponent<ls::AudioSource>()) audiosource = source;
}

void ShellDrop::OnUpdate() {
    // Renewed each frame so that the sound follows slow motion: a time scale of 0.3 gives pitch
    // 0.5, a scale of 0.8 gives 0.8.
    if (audiosource && !Sounds.empty()) audiosource->SetPitch(std::max(ls::Time::TimeScale(), 0.5f));
}

void ShellDrop::OnCollisionEnter(const ls::Collision&) {
    if (audiosource && !Sounds.empty())
        audiosource->PlayOneShot(
            Sounds[static_cast<size_t>(ls::Rng().Range(0, static_cast<int>(Sounds.size())))]);
    if (!ParticleHit) return;
    const ls::Transform& t = transform();
    ls::Destroy(ls::Instantiate(*ParticleHit, t.position(), t.rotation()), 3.0f);
}

}  // namespace game
