#pragma once
// Keyframed transform clips: curves of local position, rotation (Euler degrees) and scale for objects at
// child paths under the animated object, and animation events that call an operation by name at a clip
// time. Loaded from content/<path>.json:
//
//   { "name": "Bolt", "length": 1.0, "loop": false,
//     "curves": [ { "path": "Model/Bolt", "property": "localRotation",
//                   "z": [[0, 0], [0.3, 60], [0.7, 60], [1.0, 0]] } ],
//     "events": [ { "time": 0.35, "operation": "EjectShell", "arg": 1 } ] }
//
// A key is [time, value] (straight lines between keys) or [time, value, inTangent, outTangent] (slopes
// in value per second). A channel (x, y, z) that a curve leaves out keeps the object's rest value.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/argument.h"
#include "engine/core/enum_names.h"
#include "engine/math/curve.h"

namespace ls {

class AssetLoading;

/// Which part of a transform a curve drives. Rotations are Euler degrees (x pitch, y yaw, z roll).
enum class ClipProperty { LocalPosition, LocalRotation, LocalScale };

inline std::span<const EnumName<ClipProperty>> EnumNames(ClipProperty) {
    static constexpr EnumName<ClipProperty> names[] = {{"localPosition", ClipProperty::LocalPosition},
                                                       {"localRotation", ClipProperty::LocalRotation},
                                                       {"localScale", ClipProperty::LocalScale}};
    return names;
}

/// The curves of one property of one object. `has[i]` tells whether channel i (x, y, z) is animated.
struct ClipCurve {
    /// Child path from the animated object ("Spine/ArmL"); empty for the animated object itself.
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    AnimationCurve channels[3];
    bool has[3] = {false, false, false};
};

/// An operation called by name on the animated object's components (as a message: no receiver is
/// required) when the clip's time passes `time`.
struct ClipEvent {
    /// Seconds from the clip's start, in [0, length].
    float time = 0;
    std::string operation;
    /// None, bool, int, float or string.
    Argument argument;
};

/// An immutable clip, shared by every player of it.
class AnimationClip {
  public:
    /// The name players look clips up by: the file's "name", else its file name ("clips/rifle/bolt" ->
    /// "bolt").
    std::string name;
    /// Seconds, > 0.
    float length = 1;
    /// A looping clip wraps its time; a clip that does not loop holds its last pose at the end.
    bool loop = false;
    std::vector<ClipCurve> curves;
    /// Sorted by time.
    std::vector<ClipEvent> events;

    /// Clip time (seconds) at which a player that has played `elapsed` seconds samples the curves:
    /// wrapped into [0, length) when looping, else clamped to [0, length].
    float SampleTime(double elapsed) const;

    /// Appends to `out` the events passed when a player's elapsed time goes from `from` (exclusive) to
    /// `to` (inclusive); a looping clip repeats its events every `length`. An elapsed time below 0 means
    /// "not started", so events at time 0 fire on the first advance.
    void EventsBetween(double from, double to, std::vector<const ClipEvent*>& out) const;
};

/// Reads content/<path>.json as an AnimationClip; throws ContentError naming the file and field.
std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path, AssetLoading& loading);

}  // namespace ls
