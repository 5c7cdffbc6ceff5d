/*
 * A blend runs as Begin, one Add per clip, then Apply. Add accumulates weighted curve samples in
 * targets_, which it reaches through the indexes that Bind looks up or creates, and Apply turns
 * those sums into transform values. Bindings and rest values outlive the blend, so Begin clears
 * only the sums and weights.
 */
#include "engine/animation/pose_mixer.h"

#include <glm/ext/quaternion_geometric.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"

namespace ls {

namespace {

Vec3 CurrentValue(const Transform& t, ClipProperty property) {
    switch (property) {
        case ClipProperty::LocalPosition:
            return t.localPosition();
        case ClipProperty::LocalRotation:
            return t.localEulerAngles();
        case ClipProperty::LocalScale:
            return t.localScale();
    }
    return kVec3Zero;
}

}  // namespace

void PoseMixer::Begin() {
    for (Target& t : targets_) {
        t.sum = kVec3Zero;
        // All zeros rather than identity, which would pull every blended rotation towards no
        // rotation.
        t.rotationSum = Quat(0, 0, 0, 0);
        t.weight = 0;
    }
}

void PoseMixer::Add(GameObject& root, const std::shared_ptr<const AnimationClip>& clip, float time,
                    float weight) {
    // Returning before Bind means a clip without weight captures no rest pose yet.
    if (weight <= 0) return;
    // Binding may grow targets_, so references into it are taken only afterwards.
    const BoundClip& bound = Bind(root, clip);
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        if (bound.targets[i] < 0) continue;
        const ClipCurve& curve = clip->curves[i];
        Target& target = targets_[static_cast<std::size_t>(bound.targets[i])];
        Vec3 value = target.rest;
        for (int ch = 0; ch < 3; ++ch)
            if (curve.has[ch]) value[ch] = curve.channels[ch].Evaluate(time);
        if (curve.property == ClipProperty::LocalRotation) {
            Quat q = Euler(value);
            // Blend on the rest pose's side of the quaternion sphere, so weights never cancel out.
            if (glm::dot(q, target.restRotation) < 0) q = -q;
            target.rotationSum += q * weight;
        } else {
            target.sum += value * weight;
        }
        target.weight += weight;
    }
}

void PoseMixer::Apply() {
    for (Target& t : targets_) {
        // A target no clip weighted keeps its last written value; it does not return to rest.
        if (t.weight <= 0) continue;
        GameObject* object = t.object.Get();
        if (!object) continue;
        // With rest 2 and one clip giving 10 at weight 0.25, the sum is 2.5, the rest adds 1.5 and
        // the result is 4. Two clips at weight 1 each are divided by 2 instead.
        const float restShare = t.weight >= 1 ? 0.0f : 1.0f - t.weight;
        const float divisor = t.weight >= 1 ? t.weight : 1.0f;
        switch (t.property) {
            case ClipProperty::LocalPosition:
                object->transform().SetLocalPosition((t.sum + t.rest * restShare) / divisor);
                break;
            case ClipProperty::LocalScale:
                object->transform().SetLocalScale((t.sum + t.rest * restShare) / divisor);
                break;
            case ClipProperty::LocalRotation:
                // Normalising removes the total weight, so no divisor is needed.
                object->transform().SetLocalRotation(
                    glm::normalize(t.rotationSum + t.restRotation * restShare));
                break;
        }
    }
}

const PoseMixer::BoundClip& PoseMixer::Bind(GameObject& root,
                                            const std::shared_ptr<const AnimationClip>& clip) {
    // The root is not part of the key, so one mixer must always be given the same root.
    for (const BoundClip& b : clips_)
        if (b.clip == clip) return b;
    BoundClip bound{clip, {}};
    // Entries stay parallel to clip->curves, missing paths included, because Add indexes both with
    // one counter.
    for (const ClipCurve& curve : clip->curves) bound.targets.push_back(BindTarget(root, *clip, curve));
    clips_.push_back(std::move(bound));
    return clips_.back();
}

int PoseMixer::BindTarget(GameObject& root, const AnimationClip& clip, const ClipCurve& curve) {
    Transform* t = curve.path.empty() ? &root.transform() : root.transform().Find(curve.path);
    if (!t) {
        Log("{}: clip \"{}\" animates \"{}\", which is not under it", root.name(), clip.name, curve.path);
        return -1;
    }
    // Clips driving the same property share a target, so their weights add up and the first
    // captured rest value stands.
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].object == &t->gameObject() && targets_[i].property == curve.property)
            return static_cast<int>(i);
    Target target;
    target.object = Handle<GameObject>(&t->gameObject());
    target.property = curve.property;
    target.rest = CurrentValue(*t, curve.property);
    if (curve.property == ClipProperty::LocalRotation) target.restRotation = Euler(target.rest);
    targets_.push_back(std::move(target));
    return static_cast<int>(targets_.size() - 1);
}

}  // namespace ls
