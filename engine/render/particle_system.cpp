/*
 * Ties a ParticleEmitter to a game object: the emitter holds the settings and particles, and this
 * component gives it a seed, the frame's time and the object's matrix. Enabling lists it with
 * RenderSystem, OnUpdate advances it, and RenderSystem collects its billboards when it gathers a
 * frame.
 */
#include "engine/render/particle_system.h"

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/render_system.h"

namespace ls {

void ParticleSystem::Describe(Schema& s) {
    // The fields refer straight to the emitter's settings, so there is no second copy to keep in
    // step; a new setting must be listed here to be authored.
    ParticleSettings& p = emitter.settings;
    s.Field("playOnAwake", playOnAwake)
        .Field("texture", texture)
        .Field("duration", p.duration)
        .Field("looping", p.looping)
        .Field("startLifetime", p.startLifetime)
        .Field("startSpeed", p.startSpeed)
        .Field("startSize", p.startSize)
        .Field("startRotation", p.startRotation)
        .Field("startColor", p.startColor)
        .Field("endTint", p.endTint)
        .Field("endSizeScale", p.endSizeScale)
        .Field("gravityModifier", p.gravityModifier)
        .Field("emissionRate", p.emissionRate)
        .Field("bursts", p.bursts)
        .Field("maxParticles", p.maxParticles)
        .Field("shape", p.shape)
        .Field("coneAngle", p.coneAngle)
        .Field("radius", p.radius)
        .Field("worldSpace", p.worldSpace)
        .Field("blend", p.blend);
    s.Operation("Play", &ParticleSystem::Play);
    s.Operation("Stop", &ParticleSystem::Stop);
    s.Operation("Clear", &ParticleSystem::Clear);
}

// One number is taken from the shared effects generator, so creation order decides which seed a
// system gets.
void ParticleSystem::OnCreate() { emitter.Seed(Application::Current().effectsRandom().NextUInt()); }

void ParticleSystem::OnEnable() {
    Application::Current().GetSubsystem<RenderSystem>().Add(*this);
    // OnDisable stopped the emitter, so Play here begins a fresh cycle instead of returning early.
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Application::Current().GetSubsystem<RenderSystem>().Remove(*this);
    emitter.Stop(true);
}

void ParticleSystem::OnUpdate() { emitter.Simulate(Time::DeltaTime(), transform().localToWorld()); }

void ParticleSystem::Play() { emitter.Play(); }
void ParticleSystem::Stop() { emitter.Stop(); }
void ParticleSystem::Clear() { emitter.Clear(); }

// Uses the object's matrix at the moment of the call, without waiting for OnUpdate.
void ParticleSystem::Emit(int32_t count) { emitter.Emit(count, transform().localToWorld()); }

void ParticleSystem::CollectBillboards(std::vector<Billboard>& out) const {
    emitter.CollectBillboards(transform().localToWorld(), out);
}

}  // namespace ls
