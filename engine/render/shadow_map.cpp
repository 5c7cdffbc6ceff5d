#include "engine/render/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"

namespace ls {

SunShadow FitSunShadow(const CameraView& camera, float aspect, float distance, float farLimit, Vec3 direction,
                       int mapSize, float casterReach) {
    const float tanHalf = std::tan(glm::radians(std::clamp(camera.fieldOfView, 1.0f, 179.0f)) * 0.5f);
    // A zoomed view shows its far ground as large as a wide view shows its near ground.
    const float magnification = std::max(1.0f, std::tan(glm::radians(30.0f)) / tanHalf);
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    const float farPlane = std::max(std::min(distance * magnification, farLimit), nearPlane * 2.0f);

    // The smallest sphere round the slice of the view between the near plane and farPlane: its centre lies
    // on the view axis, as far as makes the nearest and the farthest corners equally distant.
    const float k2 = tanHalf * tanHalf * (1.0f + std::max(aspect, 1e-3f) * std::max(aspect, 1e-3f));
    const float centreDistance = std::min((farPlane + nearPlane) * (1.0f + k2) * 0.5f, farPlane);
    const float radius =
        std::sqrt((farPlane - centreDistance) * (farPlane - centreDistance) + farPlane * farPlane * k2);
    const Vec3 centre = camera.position + Forward(camera.rotation) * centreDistance;

    const float length = glm::length(direction);
    const Vec3 f = length > 1e-6f ? direction / length : Vec3(0.0f, -1.0f, 0.0f);
    const Vec3 helper = std::abs(f.y) > 0.99f ? kVec3Forward : kVec3Up;
    const Vec3 r = glm::normalize(glm::cross(helper, f));
    const Vec3 u = glm::cross(f, r);

    const float texel = 2.0f * radius / static_cast<float>(std::max(mapSize, 1));
    const auto snap = [texel](float v) { return std::floor(v / texel) * texel; };
    const float cx = snap(glm::dot(centre, r));
    const float cy = snap(glm::dot(centre, u));
    // Snapped along the rays too, so that the map's whole matrix stays the same while the view moves
    // within a texel (and the still casters' map can be kept); a texel more of depth covers the snap.
    const float cz = snap(glm::dot(centre, f));
    const float zNear = cz - radius - casterReach;
    const float zFar = cz + radius + texel;

    // Rows of the light's basis, each scaled into -1..1 over the box.
    Mat4 m(0.0f);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = r[c] / radius;
        m[c][1] = u[c] / radius;
        m[c][2] = 2.0f * f[c] / (zFar - zNear);
    }
    m[3][0] = -cx / radius;
    m[3][1] = -cy / radius;
    m[3][2] = -(zFar + zNear) / (zFar - zNear);
    m[3][3] = 1.0f;
    return SunShadow{m, texel, farPlane};
}

ShadowMap::ShadowMap(ShadowMap&& other) noexcept
    : framebuffer(std::exchange(other.framebuffer, 0)),
      depth(std::exchange(other.depth, 0)),
      side(other.side),
      bits(other.bits) {}

ShadowMap& ShadowMap::operator=(ShadowMap&& other) noexcept {
    if (this != &other) {
        Release();
        framebuffer = std::exchange(other.framebuffer, 0);
        depth = std::exchange(other.depth, 0);
        side = other.side;
        bits = other.bits;
    }
    return *this;
}

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (depth != 0) glDeleteTextures(1, &depth);
    framebuffer = depth = 0;
}

ShadowMap ShadowMap::Create(int size, int depthBits) {
    ShadowMap map;
    map.side = std::max(size, 1);
    map.bits = depthBits <= 16 ? 16 : 24;
    glGenTextures(1, &map.depth);
    glBindTexture(GL_TEXTURE_2D, map.depth);
    if (map.bits == 16) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, map.side, map.side, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_SHORT, nullptr);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, map.side, map.side, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
    }
    // Linear filtering of a comparison blends the four nearest answers: soft edges for one look-up.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &map.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.depth, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, map.side, map.side);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log("render: shadow map {}x{} is incomplete (0x{:04x}); no shadows", map.side, map.side, status);
        return ShadowMap{};
    }
    return map;
}

void ShadowMap::BeginDraw(bool clear) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, side, side);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (clear) glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth);
    // Back to unit 0, so that a later glBindTexture does not replace the map on `unit`.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace ls
