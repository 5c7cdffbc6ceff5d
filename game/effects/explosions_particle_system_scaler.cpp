/*
 * Copies the authored particlesScale at start, so a later change to it leaves startScale() as it
 * was.
 */
#include "game/effects/explosions_particle_system_scaler.h"

#include "engine/core/schema.h"

namespace game {

void ExplosionsParticleSystemScaler::Describe(ls::Schema& s) { s.Field("particlesScale", particlesScale); }

void ExplosionsParticleSystemScaler::OnStart() { oldScale = particlesScale; }

}  // namespace game
