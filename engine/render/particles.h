#pragma once
// Simple particle effects (muzzle smoke, blood, sparks, dust): particles are emitted from a cone or a
// sphere, fly with gravity, change colour and size over their life and are drawn as camera-facing
// billboards. The simulation has no GL, so headless runs play effects too.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/schema.h"
#include "engine/math/random.h"
#include "engine/math/types.h"

namespace ls {

/// How a billboard's colour meets what is behind it.
enum class BlendMode {
    /// Colour over the background by its alpha (smoke, blood).
    Alpha,
    /// Colour added to the background (fire, sparks, flashes).
    Additive,
};

/// Authored as "Alpha", "Additive".
inline std::span<const EnumName<BlendMode>> EnumNames(BlendMode) {
    static constexpr EnumName<BlendMode> names[] = {{"Alpha", BlendMode::Alpha},
                                                    {"Additive", BlendMode::Additive}};
    return names;
}

/// One camera-facing square of a particle effect, in world space.
struct Billboard {
    /// Centre of the square, world metres.
    Vec3 position = kVec3Zero;
    /// Side of the square in metres.
    float size = 1.0f;
    /// Turn in the view plane, degrees clockwise.
    float rotation = 0.0f;
    /// Multiplies the texture.
    Color color;
};

/// A value drawn uniformly from [min, max] for each particle.
struct FloatRange {
    /// Smallest value drawn.
    float min = 0.0f;
    /// Largest value drawn.
    float max = 0.0f;

    /// Fields "min", "max".
    void Describe(Schema& s) { s.Field("min", min).Field("max", max); }
};

/// Where new particles start and which way they fly.
enum class EmitterShape {
    /// From a disc of `radius` at the emitter, flying along the emitter's +Z within `coneAngle`.
    Cone,
    /// From inside a sphere of `radius`, flying outwards.
    Sphere,
};

/// Authored as "Cone", "Sphere".
inline std::span<const EnumName<EmitterShape>> EnumNames(EmitterShape) {
    static constexpr EnumName<EmitterShape> names[] = {{"Cone", EmitterShape::Cone},
                                                       {"Sphere", EmitterShape::Sphere}};
    return names;
}

/// Particles emitted at one moment of each cycle.
struct ParticleBurst {
    /// Seconds after the cycle starts.
    float time = 0.0f;
    int32_t count = 10;

    /// Fields "time", "count".
    void Describe(Schema& s) { s.Field("time", time).Field("count", count); }
};

/// The authored look and motion of an effect.
struct ParticleSettings {
    /// Length of one emission cycle in seconds.
    float duration = 5.0f;
    /// Start a new cycle when one ends; otherwise emission stops after one cycle.
    bool looping = true;
    /// Seconds of life, speed in metres a second, size in metres, rotation in degrees, drawn per particle.
    FloatRange startLifetime{5.0f, 5.0f};
    FloatRange startSpeed{5.0f, 5.0f};
    FloatRange startSize{1.0f, 1.0f};
    FloatRange startRotation{0.0f, 0.0f};
    /// Colour of a new particle.
    Color startColor;
    /// The colour is multiplied by a tint that goes from white to this over each particle's life:
    /// (1, 1, 1, 0) fades particles out.
    Color endTint{1.0f, 1.0f, 1.0f, 1.0f};
    /// The size is multiplied by a factor that goes from 1 to this over each particle's life.
    float endSizeScale = 1.0f;
    /// Multiplies the world's gravity (9.81 m/s^2 downwards); 0 floats.
    float gravityModifier = 0.0f;
    /// Particles a second while emitting.
    float emissionRate = 10.0f;
    /// Extra particles at set moments of each cycle.
    std::vector<ParticleBurst> bursts;
    /// No more particles live at once than this.
    int32_t maxParticles = 1000;
    /// Where particles start and which way they fly.
    EmitterShape shape = EmitterShape::Cone;
    /// Half angle of the cone in degrees.
    float coneAngle = 25.0f;
    /// Metres.
    float radius = 1.0f;
    /// Particles stay where they were emitted when the emitter moves (true), or move with it (false).
    bool worldSpace = true;
    /// How billboards meet the picture behind them.
    BlendMode blend = BlendMode::Alpha;
};

/// The state of one running effect.
class ParticleEmitter {
  public:
    /// A stopped emitter whose random choices follow `seed`.
    explicit ParticleEmitter(uint64_t seed = 0) : random(seed) {}

    /// The effect's look and motion; may change at any time.
    ParticleSettings settings;

    /// Restarts the random choices from `seed`.
    void Seed(uint64_t seed) { random.Seed(seed); }
    /// Starts emitting from the beginning of a cycle; does nothing while already playing.
    void Play();
    /// Stops emitting; particles in flight live out their lives unless `clear` is set.
    void Stop(bool clear = false);
    /// Removes every particle at once.
    void Clear() { particles.clear(); }
    /// Emits `count` particles now, whether playing or not.
    void Emit(int count, const Mat4& emitterToWorld);
    /// Advances by `dt` seconds with the emitter placed at `emitterToWorld`: ages, moves and removes
    /// particles and emits new ones while playing.
    void Simulate(float dt, const Mat4& emitterToWorld);
    /// Appends one billboard per live particle, in world space.
    void CollectBillboards(const Mat4& emitterToWorld, std::vector<Billboard>& out) const;

    /// True from Play until Stop, or until a cycle ends without looping.
    bool isPlaying() const { return playing; }
    /// True while playing or while particles are still alive.
    bool isAlive() const { return playing || !particles.empty(); }
    /// Particles alive now.
    int particleCount() const { return static_cast<int>(particles.size()); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime; }

  private:
    struct Particle {
        Vec3 position = kVec3Zero;
        Vec3 velocity = kVec3Zero;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
        float rotation = 0.0f;
    };

    void EmitOne(const Mat4& emitterToWorld);

    Random random;
    std::vector<Particle> particles;
    float cycleTime = 0.0f;
    float emissionDebt = 0.0f;
    bool playing = false;
};

}  // namespace ls
