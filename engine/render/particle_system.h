#pragma once
// The ParticleSystem component: smoke, blood, sparks and dust at its object, simulated in game time
// (slow motion slows it) and drawn as billboards on its object's layer.

#include <string>

#include "engine/core/component.h"
#include "engine/render/particles.h"

namespace ls {

/// An effect that emits particles while playing. Deactivating its object stops it and clears its
/// particles; with playOnAwake it starts again when the object becomes active.
class ParticleSystem : public Component {
  public:
    /// Fields "playOnAwake", "texture" and the effect's settings: "duration", "looping", "startLifetime",
    /// "startSpeed", "startSize", "startRotation" (each {"min", "max"}), "startColor", "endTint",
    /// "endSizeScale", "gravityModifier", "emissionRate", "bursts" ([{"time", "count"}]), "maxParticles",
    /// "shape" ("Cone", "Sphere"), "coneAngle", "radius", "worldSpace", "blend" ("Alpha", "Additive");
    /// operations "Play", "Stop", "Clear".
    void Describe(Schema& s);
    /// Seeds the effect from the engine's random generator.
    void OnCreate();
    /// Joins the renderer's list of effects and plays when playOnAwake is set.
    void OnEnable();
    /// Leaves it, stops and clears.
    void OnDisable();
    /// Advances the effect by the frame's scaled time.
    void OnUpdate();

    /// Start playing when the object becomes active.
    bool playOnAwake = true;
    /// The billboards' picture: a name under content/ without extension; empty for a soft round dot.
    std::string texture;
    /// The effect's look and motion (the authored settings above), changeable at any time.
    ParticleSettings& settings() { return emitter.settings; }
    const ParticleSettings& settings() const { return emitter.settings; }

    /// Starts emitting (from the start of a cycle); does nothing while playing.
    void Play();
    /// Stops emitting; particles already out live on.
    void Stop();
    /// Removes every particle.
    void Clear();
    /// Emits `count` particles at once.
    void Emit(int32_t count);

    /// Emitting now.
    bool isPlaying() const { return emitter.isPlaying(); }
    /// Playing, or particles still in flight.
    bool isAlive() const { return emitter.isAlive(); }
    /// Particles alive now.
    int particleCount() const { return emitter.particleCount(); }
    /// Appends the particles as world-space billboards.
    void CollectBillboards(std::vector<Billboard>& out) const;

  private:
    ParticleEmitter emitter;
};

}  // namespace ls
