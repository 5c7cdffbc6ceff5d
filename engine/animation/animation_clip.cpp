/*
 * Turns a clip's JSON into an AnimationClip and answers the timing questions players ask of it.
 * Loading has two stages: ReadContentFile fills plain ClipFile structs through their Describe
 * schemas, then BuildClip checks ranges and order, works out missing tangents and sorts the
 * events. The build helpers name only the field at fault, and LoadAnimationClip puts the file name
 * in front. SampleTime and EventsBetween only read the finished clip, so several players can share
 * it.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/animation/content_file.h"
#include "engine/core/asset_loader.h"
#include "engine/core/content_error.h"

namespace ls {

namespace {

// The argument of a clip event: a plain value, since a clip file has no objects to refer to.
struct EventArgument {
    Argument value;
};

}  // namespace

// Reads a clip event's argument from a JSON scalar. The branch order matters: integers are tried
// before floats, so 1 is kept as an int32_t while 0.5 becomes a float, and null gives an empty
// argument. Arrays and objects are refused.
template <>
struct FieldTraits<EventArgument> {
    static void Load(void* f, const nlohmann::json& v, LoadContext&) {
        Argument& out = static_cast<EventArgument*>(f)->value;
        if (v.is_null())
            out = {};
        else if (v.is_boolean())
            out = v.get<bool>();
        else if (detail::FitsInt32(v))
            out = v.get<int32_t>();
        else if (v.is_number_float())
            out = detail::LoadFloat(v);
        else if (v.is_string())
            out = v.get<std::string>();
        else
            detail::ThrowFieldType("a bool, a number or a string", v);
    }
    static void Save(const void*, nlohmann::json& out) { out = nullptr; }
    static void Copy(const void* from, void* to, const CloneContext&) {
        *static_cast<EventArgument*>(to) = *static_cast<const EventArgument*>(from);
    }
    static inline const FieldOps ops{"event argument", &Load, &Save, &Copy};
};

namespace {

using Keys = std::vector<std::vector<float>>;

// One curve as written in the file. Each channel is a list of keys and each key a list of numbers;
// an empty channel means "not animated" to BuildClip.
struct CurveFile {
    std::string path;
    ClipProperty property = ClipProperty::LocalPosition;
    Keys x, y, z;
    void Describe(Schema& s) {
        s.Field("path", path).Field("property", property).Field("x", x).Field("y", y).Field("z", z);
    }
};

struct EventFile {
    float time = 0;
    std::string operation;
    EventArgument arg;
    void Describe(Schema& s) { s.Field("time", time).Field("operation", operation).Field("arg", arg); }
};

struct ClipFile {
    std::string name;
    // The default of 0 does not pass BuildClip, so a usable file has to give a length.
    float length = 0;
    bool loop = false;
    std::vector<CurveFile> curves;
    std::vector<EventFile> events;
    void Describe(Schema& s) {
        s.Field("name", name).Field("length", length).Field("loop", loop).Field("curves", curves);
        s.Field("events", events);
    }
};

// Keys without tangents get the slopes of their neighbouring segments, so the curve runs in straight lines.
AnimationCurve BuildCurve(const Keys& keys, float length, const std::string& where) {
    AnimationCurve curve;
    // The first pass checks and appends every key. Slopes wait for a second pass because an
    // outgoing tangent needs the key after it.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const auto& k = keys[i];
        std::string at = where + "[" + std::to_string(i) + "]";
        if (k.size() != 2 && k.size() != 4)
            throw ContentError(at + ": a key is [time, value] or [time, value, inTangent, outTangent]");
        if (k[0] < 0 || k[0] > length)
            throw ContentError(at + ": key time " + std::to_string(k[0]) +
                               " lies outside the clip (0 to length)");
        // Two keys at the same time are refused as well, which keeps the slope divisions below
        // from dividing by zero.
        if (!curve.keys.empty() && k[0] <= curve.keys.back().time)
            throw ContentError(at + ": key times must increase");
        curve.keys.push_back(Keyframe{k[0], k[1], k.size() == 4 ? k[2] : 0.0f, k.size() == 4 ? k[3] : 0.0f});
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Keyframe& key = curve.keys[i];
        // Tangents given in the file stay as they are, so one channel may mix keys of two and four
        // numbers.
        if (keys[i].size() == 4) continue;
        if (i > 0) {
            const Keyframe& prev = curve.keys[i - 1];
            key.inTangent = (key.value - prev.value) / (key.time - prev.time);
        }
        // For keys [0, 0], [0.3, 60], [0.7, 60] the first slope is 60 / 0.3 = 200 per second and
        // the second 0, so the middle key gets 200 in and 0 out. The outer sides of the first and
        // last key have no neighbour and stay 0.
        if (i + 1 < keys.size()) {
            const Keyframe& next = curve.keys[i + 1];
            key.outTangent = (next.value - key.value) / (next.time - key.time);
        }
    }
    return curve;
}

AnimationClip BuildClip(const ClipFile& file, std::string_view path) {
    // Later code divides by the length, so it must be positive; the negated test turns away NaN
    // too.
    if (!(file.length > 0)) throw ContentError("length: a clip lasts more than 0 seconds");
    AnimationClip clip;
    clip.name = file.name.empty() ? std::filesystem::path(path).filename().string() : file.name;
    clip.length = file.length;
    clip.loop = file.loop;
    for (std::size_t i = 0; i < file.curves.size(); ++i) {
        const CurveFile& c = file.curves[i];
        const std::string where = "curves[" + std::to_string(i) + "].";
        ClipCurve curve{c.path, c.property, {}, {}};
        const Keys* channels[] = {&c.x, &c.y, &c.z};
        const char* names[] = {"x", "y", "z"};
        for (int ch = 0; ch < 3; ++ch) {
            curve.has[ch] = !channels[ch]->empty();
            if (curve.has[ch]) curve.channels[ch] = BuildCurve(*channels[ch], clip.length, where + names[ch]);
        }
        if (!curve.has[0] && !curve.has[1] && !curve.has[2])
            throw ContentError(where.substr(0, where.size() - 1) + ": a curve needs keys for x, y or z");
        // Path and property together must be unique, even if the two curves drive different
        // channels: x and y of one position belong in a single curve.
        for (const ClipCurve& other : clip.curves)
            if (other.path == curve.path && other.property == curve.property)
                throw ContentError(where.substr(0, where.size() - 1) + ": another curve already drives " +
                                   std::string(EnumToName(curve.property)) + " of \"" + curve.path + "\"");
        clip.curves.push_back(std::move(curve));
    }
    for (std::size_t i = 0; i < file.events.size(); ++i) {
        const EventFile& e = file.events[i];
        const std::string where = "events[" + std::to_string(i) + "].";
        if (e.operation.empty())
            throw ContentError(where + "operation: an event names the operation it calls");
        if (e.time < 0 || e.time > clip.length)
            throw ContentError(where + "time: outside the clip (0 to length)");
        clip.events.push_back(ClipEvent{e.time, e.operation, e.arg.value});
    }
    // A stable sort lets events with equal times keep their order in the file, and so fire in that
    // order.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    return clip;
}

}  // namespace

float AnimationClip::SampleTime(double elapsed) const {
    // With length 2, an elapsed time of 5 gives 5 - floor(2.5) * 2 = 1; without looping it is held
    // at 2.
    if (loop) return static_cast<float>(elapsed - std::floor(elapsed / length) * length);
    return static_cast<float>(std::clamp(elapsed, 0.0, static_cast<double>(length)));
}

void AnimationClip::EventsBetween(double from, double to, std::vector<const ClipEvent*>& out) const {
    if (events.empty() || to <= from) return;
    if (!loop) {
        for (const ClipEvent& e : events)
            if (e.time > from && e.time <= to) out.push_back(&e);
        return;
    }
    // A frame seldom spans more than one cycle; a huge step still fires each event at most a few times.
    constexpr double kMaxCycles = 4;
    // A player that has not started passes a negative time, which would begin at cycle -1. There,
    // an event placed at the clip's end would count as passed at elapsed time 0.
    double first = std::max(0.0, std::floor(from / length));
    double last = std::min(std::floor(to / length), first + kMaxCycles);
    // Both end cycles are visited. With length 1, going from 0.9 to 1.2 covers cycles 0 and 1: an
    // event at 0.95 fires from the first and one at 0.1, now at 1.1, from the second.
    for (double cycle = first; cycle <= last; ++cycle) {
        for (const ClipEvent& e : events) {
            double at = cycle * length + e.time;
            if (at > from && at <= to) out.push_back(&e);
        }
    }
}

std::shared_ptr<const AnimationClip> LoadAnimationClip(std::string_view path, AssetLoading& loading) {
    const std::string file = std::string(path) + ".json";
    // Errors thrown here pass through as they are; only those from BuildClip get the file name
    // added below.
    ClipFile parsed = ReadContentFile<ClipFile>(file, loading);
    try {
        return std::make_shared<const AnimationClip>(BuildClip(parsed, path));
    } catch (const ContentError& e) {
        throw ContentError(file + ": " + e.what());
    }
}

}  // namespace ls
