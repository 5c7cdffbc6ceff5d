/*
 * Simulates particles on the CPU and turns them into billboards. Simulate ages and moves the
 * living particles, then walks through the emission cycle and creates the ones that fell due;
 * CollectBillboards works out size and colour from age without changing any state. Positions and
 * velocities are in world space or in the emitter's space according to settings.worldSpace, and
 * both methods read that flag.
 */
#include "engine/render/particles.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

namespace ls {

namespace {

constexpr float kGravity = 9.81f;

float Draw(Random& random, FloatRange range) { return random.Range(range.min, range.max); }

}  // namespace

void ParticleEmitter::Play() {
    // Returning here keeps the running cycle's time and the fraction of a particle still owed.
    if (playing) return;
    playing = true;
    cycleTime = 0.0f;
    emissionDebt = 0.0f;
}

void ParticleEmitter::Stop(bool clear) {
    playing = false;
    if (clear) particles.clear();
}

void ParticleEmitter::Emit(int count, const Mat4& emitterToWorld) {
    for (int i = 0; i < count; ++i) EmitOne(emitterToWorld);
}

void ParticleEmitter::EmitOne(const Mat4& emitterToWorld) {
    // A full emitter drops the particle before drawing any random numbers, and it is not made up
    // for later.
    if (static_cast<int>(particles.size()) >= settings.maxParticles) return;
    Particle p;
    Vec3 localPosition = kVec3Zero;
    Vec3 localDirection = kVec3Forward;
    if (settings.shape == EmitterShape::Cone) {
        const Vec2 disc = random.InsideUnitCircle();
        localPosition = Vec3(disc * settings.radius, 0.0f);
        // The tangent turns the angle into a sideways offset at distance 1 along the axis: 25
        // degrees gives about 0.47. The clamp keeps it finite, as the tangent has no bound near 90
        // degrees.
        const float spread = std::tan(glm::radians(std::clamp(settings.coneAngle, 0.0f, 89.0f)));
        localDirection = glm::normalize(kVec3Forward + Vec3(random.InsideUnitCircle() * spread, 0.0f));
    } else {
        localPosition = random.InsideUnitSphere() * settings.radius;
        localDirection = random.OnUnitSphere();
    }
    const float speed = Draw(random, settings.startSpeed);
    if (settings.worldSpace) {
        p.position = Vec3(emitterToWorld * Vec4(localPosition, 1.0f));
        const Vec3 worldDirection = glm::mat3(emitterToWorld) * localDirection;
        const float length = glm::length(worldDirection);
        // Dividing by the length removes the emitter's scale from the speed; a matrix that
        // flattens the direction to zero gives a particle at rest.
        p.velocity = length > 0 ? worldDirection * (speed / length) : kVec3Zero;
    } else {
        p.position = localPosition;
        p.velocity = localDirection * speed;
    }
    // The lower limit keeps the division by lifetime in CollectBillboards away from zero.
    p.lifetime = std::max(Draw(random, settings.startLifetime), 1e-3f);
    p.size = Draw(random, settings.startSize);
    p.rotation = Draw(random, settings.startRotation);
    particles.push_back(p);
}

void ParticleEmitter::Simulate(float dt, const Mat4& emitterToWorld) {
    if (dt < 0.0f) dt = 0.0f;
    Vec3 gravity(0.0f, -kGravity * settings.gravityModifier, 0.0f);
    // Local velocities pass through the emitter's matrix when drawn, so gravity is turned back by
    // its inverse and still points down in the world however the emitter is rotated.
    if (!settings.worldSpace && settings.gravityModifier != 0.0f)
        gravity = glm::inverse(glm::mat3(emitterToWorld)) * gravity;

    std::erase_if(particles, [dt](Particle& p) {
        p.age += dt;
        return p.age >= p.lifetime;
    });
    for (Particle& p : particles) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }

    // With a duration of zero, a looping effect would take steps of length zero and the loop below
    // would not end.
    const float duration = std::max(settings.duration, 0.01f);
    float remaining = dt;
    // Splits dt where cycles end. With duration 5, cycleTime 4.9 and dt 0.25, the first pass
    // covers 0.1 and closes the cycle, and the second covers 0.15 of the next.
    while (playing && remaining > 0.0f) {
        const bool endsCycle = remaining >= duration - cycleTime;
        const float step = endsCycle ? duration - cycleTime : remaining;
        const float from = cycleTime;
        const float to = endsCycle ? duration : cycleTime + step;
        // The window includes its start but not its end, so a burst on the border between two
        // steps fires once.
        for (const ParticleBurst& burst : settings.bursts)
            if (burst.time >= from && burst.time < to) Emit(burst.count, emitterToWorld);
        // Fractions carry over: at 10 a second, a step of 0.25 owes 2.5, emits 2 and keeps 0.5,
        // and the next such step emits 3.
        emissionDebt += std::max(settings.emissionRate, 0.0f) * step;
        const int due = static_cast<int>(emissionDebt);
        emissionDebt -= static_cast<float>(due);
        Emit(due, emitterToWorld);
        cycleTime = endsCycle ? 0.0f : to;
        remaining -= step;
        if (endsCycle && !settings.looping) playing = false;
    }
}

void ParticleEmitter::CollectBillboards(const Mat4& emitterToWorld, std::vector<Billboard>& out) const {
    const Color& start = settings.startColor;
    const Color& tint = settings.endTint;
    for (const Particle& p : particles) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        Billboard b;
        b.position = settings.worldSpace ? p.position : Vec3(emitterToWorld * Vec4(p.position, 1.0f));
        // The factor runs in a straight line from 1 at birth: with endSizeScale 3, a particle
        // halfway through its life has twice its start size.
        b.size = p.size * (1.0f + (settings.endSizeScale - 1.0f) * t);
        b.rotation = p.rotation;
        b.color = Color{start.r * (1.0f + (tint.r - 1.0f) * t), start.g * (1.0f + (tint.g - 1.0f) * t),
                        start.b * (1.0f + (tint.b - 1.0f) * t), start.a * (1.0f + (tint.a - 1.0f) * t)};
        out.push_back(b);
    }
}

}  // namespace ls
