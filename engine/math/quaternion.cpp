#include "engine/math/quaternion.h"

#include <cmath>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_geometric.hpp>
#include <glm/ext/quaternion_trigonometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/scalar.h"
#include "engine/math/vector.h"

namespace ls {

Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

Quat Euler(float x, float y, float z) {
    // Animation evaluates this for every bone every frame: the axes are already unit length, so the
    // turns are built directly, without AngleAxis's normalising (the same quaternion to the bit).
    return glm::angleAxis(y * kDeg2Rad, kVec3Up) * glm::angleAxis(x * kDeg2Rad, kVec3Right) *
           glm::angleAxis(z * kDeg2Rad, kVec3Forward);
}

Vec3 EulerAngles(Quat q) {
    // Worked in double: near straight up or down the yaw and roll terms shrink with cos(pitch), and
    // float rounding of them would turn into visible error in the angles read back.
    glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
    // With R = Ry * Rx * Rz, row 1 of R is (cos x sin z, cos x cos z, -sin x) and column 2 is
    // (sin y cos x, -sin x, cos y cos x); GLM indexes m[column][row].
    double cosPitch = std::sqrt(m[0][1] * m[0][1] + m[1][1] * m[1][1]);
    double x = std::atan2(-m[2][1], cosPitch);
    double y;
    double z;
    // Below this cos(pitch), about 0.00006 degrees from vertical, a float quaternion no longer tells
    // yaw from roll.
    if (cosPitch > 1e-6) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only yaw -+ roll is defined. Put it all in yaw; with z = 0, row 0 is
        // (cos y, sin y sin x, 0) and row 2 is (-sin y, cos y sin x, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0;
    }
    auto degrees = [](double radians) {
        return Repeat(static_cast<float>(radians * (180.0 / glm::pi<double>())), 360.0f);
    };
    return {degrees(x), degrees(y), degrees(z)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 unit = Normalized(axis);
    if (unit == kVec3Zero) return kQuatIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    Vec3 z = Normalized(forward);
    if (z == kVec3Zero) return kQuatIdentity;
    Vec3 x = Normalized(Cross(up, z));
    if (x == kVec3Zero) return FromToRotation(kVec3Forward, z);
    Vec3 y = Cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = Normalized(from);
    Vec3 b = Normalized(to);
    if (a == kVec3Zero || b == kVec3Zero) return kQuatIdentity;
    float cosAngle = Dot(a, b);
    if (cosAngle < -1.0f + 1e-6f) {
        // Opposite: any axis perpendicular to `from` gives a half turn; take the one nearest world X or Y.
        Vec3 axis = Cross(kVec3Right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = Cross(kVec3Up, a);
        return glm::angleAxis(glm::pi<float>(), Normalized(axis));
    }
    // The half-angle quaternion built directly: (1 + cos, sin * axis), normalised.
    Vec3 c = Cross(a, b);
    return glm::normalize(Quat(1.0f + cosAngle, c.x, c.y, c.z));
}

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

Quat Slerp(Quat a, Quat b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

float Angle(Quat a, Quat b) {
    // atan2 of the difference's half-angle sine and cosine keeps small angles precise, where
    // acos(dot) would lose them.
    Quat d = glm::conjugate(glm::normalize(a)) * glm::normalize(b);
    float halfSin = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    return 2.0f * std::atan2(halfSin, std::fabs(d.w)) * kRad2Deg;
}

Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f || maxDegrees >= angle) return to;
    return Slerp(from, to, maxDegrees / angle);
}

Quat Inverse(Quat q) { return glm::inverse(q); }

Vec3 Rotate(Quat q, Vec3 v) { return q * v; }

Vec3 Forward(Quat q) { return q * kVec3Forward; }

Vec3 Up(Quat q) { return q * kVec3Up; }

Vec3 Right(Quat q) { return q * kVec3Right; }

Mat4 TRS(Vec3 pos, Quat rot, Vec3 scale) {
    Mat4 m = glm::mat4_cast(rot);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(pos, 1.0f);
    return m;
}

}  // namespace ls
