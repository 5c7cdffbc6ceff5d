/*
 * Turns a JSON sound recipe into an audio clip in two passes: the recipe is parsed and checked
 * into a tree of parts, then the tree is rendered depth first into interleaved float samples.
 * Parsing enforces the limits on ranges, nesting, length and total work before a sample buffer
 * exists, so rendering divides and allocates without checking again. Both passes take their
 * lengths from the same two methods of the part, which is why a limit passed in parsing also
 * bounds the buffers. SynthesizeClip wraps the top-level list in a mix of its own, renders it,
 * then applies the overall gain or normalisation.
 */
#include "engine/audio/clip_recipe.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <vector>

namespace ls {
namespace {

using nlohmann::json;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// The order of the enumerators here and in the two enums below must match the option lists
// ParsePart gives to Choice, because the index found there is cast straight to the enum: "noise"
// is index 1 and so becomes Noise.
enum class PartType { Tone, Noise, Silence, Sequence, Mix };
enum class Wave { Sine, Square, Saw, Triangle };
enum class NoiseColor { White, Brown };

// Attack, decay and release are seconds, sustain is a level. The defaults give a constant level of
// 1, so a part without an envelope is left unchanged.
struct Envelope {
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
    bool exponential = false;
};

// One node of the recipe tree. The fields of all types sit side by side; those that do not belong
// to the node's type keep their defaults. The start is not part of the node's own length: the
// parent adds it.
struct Part {
    PartType type = PartType::Silence;
    float start = 0.0f;
    float gain = 1.0f;
    float pan = 0.0f;
    Envelope envelope;
    float lowpass = 0.0f;
    float highpass = 0.0f;
    int repeat = 1;
    float period = 0.0f;  // 0: back to back
    float duration = 0.0f;
    // Tones.
    Wave wave = Wave::Sine;
    float frequency = 440.0f;
    float to = 440.0f;
    bool exponentialSweep = true;
    float duty = 0.5f;
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    // Noise.
    NoiseColor color = NoiseColor::White;
    uint32_t seed = 1;
    // Sequences and mixes.
    std::vector<Part> parts;

    // Seconds of one repetition. A sequence adds up gaps and lengths, a mix takes the latest end:
    // children of 1 s starting at 0.5 and of 2 s starting at 0 last 3.5 s as a sequence and 2 s as
    // a mix.
    float SingleLength() const {
        if (type == PartType::Sequence) {
            float length = 0.0f;
            for (const Part& p : parts) length += p.start + p.TotalLength();
            return length;
        }
        if (type == PartType::Mix) {
            float length = 0.0f;
            for (const Part& p : parts) length = std::max(length, p.start + p.TotalLength());
            return length;
        }
        return duration;
    }
    // The last repetition plays out in full, so only repeat - 1 steps are added: a 1 s part
    // repeated 3 times with a period of 0.25 lasts 0.25 × 2 + 1 = 1.5 s.
    float TotalLength() const {
        const float single = SingleLength();
        const float step = period > 0.0f ? period : single;
        return step * static_cast<float>(repeat - 1) + single;
    }
};

std::string Describe(const json& value) {
    std::string text = value.dump();
    // Keeps error messages short even when the value is a whole object: 37 bytes and three dots.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Reads the fields of one JSON object, remembering which were read so that the rest can be reported as
// unknown. Every failure names the recipe file and the field's path.
class FieldReader {
  public:
    // The reader keeps a reference to the object and a view of the source name, so both must
    // outlive it. An empty path stands for the top level of the recipe.
    FieldReader(const json& object, std::string path, std::string_view source)
        : object_(object), path_(std::move(path)), source_(source) {
        if (!object_.is_object()) {
            throw ContentError(fmt::format("{}: {}: expected an object, got {}", source_,
                                           path_.empty() ? "recipe" : path_, Describe(object_)));
        }
    }

    std::string PathOf(std::string_view key) const {
        return path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
    }

    // Being [[noreturn]], it lets callers dereference a pointer right after their null check and
    // lets Choice end without a return value.
    [[noreturn]] void Fail(std::string_view key, const std::string& problem) const {
        throw ContentError(fmt::format("{}: {}: {}", source_, PathOf(key), problem));
    }

    // A problem of the object as a whole rather than of one of its fields.
    [[noreturn]] void FailObject(const std::string& problem) const {
        throw ContentError(fmt::format("{}: {}: {}", source_, path_.empty() ? "recipe" : path_, problem));
    }

    // The key is recorded even when the field is absent, so asking for a field is what makes it
    // known to RejectUnknown. A field holding a JSON null is found, and then fails the caller's
    // type check.
    const json* Find(std::string_view key) {
        used_.emplace_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // Does not record the key: the field must still be read through Find or a method built on it,
    // or RejectUnknown reports it.
    bool Has(std::string_view key) const { return object_.contains(key); }

    float Number(std::string_view key, float fallback, float min, float max) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        return CheckNumber(key, *value, min, max);
    }

    float RequiredNumber(std::string_view key, float min, float max) {
        const json* value = Find(key);
        if (value == nullptr) Fail(key, "is required");
        return CheckNumber(key, *value, min, max);
    }

    int Integer(std::string_view key, int fallback, int min, int max) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        // A value written 2.0 is stored as a floating-point number and is refused here too.
        if (!value->is_number_integer())
            Fail(key, fmt::format("expected a whole number, got {}", Describe(*value)));
        // Compared as unsigned first, because a value beyond the int64_t range would turn negative
        // in the conversion below: 2^64 - 1 would be reported as -1. The cast of max relies on
        // callers passing no negative maximum.
        if (value->is_number_unsigned() && value->get<uint64_t>() > static_cast<uint64_t>(max))
            Fail(key, fmt::format("{} is outside {} to {}", Describe(*value), min, max));
        const int64_t number = value->get<int64_t>();
        if (number < min || number > max) {
            Fail(key, fmt::format("{} is outside {} to {}", number, min, max));
        }
        return static_cast<int>(number);
    }

    // Returns the index of the chosen option, or `fallback` when the field is absent.
    int Choice(std::string_view key, int fallback, std::initializer_list<std::string_view> options) {
        const json* value = Find(key);
        if (value == nullptr) return fallback;
        if (value->is_string()) {
            int index = 0;
            for (std::string_view option : options) {
                if (value->get_ref<const std::string&>() == option) return index;
                ++index;
            }
        }
        // Reached both by a string that matches no option and by a value that is not a string.
        Fail(key, fmt::format("expected one of {}, got {}", fmt::join(options, ", "), Describe(*value)));
    }

    // Every field that was not read is a mistake of the author (most often a misspelling).
    void RejectUnknown() const {
        // Call this only after every permitted field has been asked for. Since ParsePart reads
        // type-specific fields in their own branch, a "duty" on a noise part ends here as unknown.
        for (const auto& [key, value] : object_.items()) {
            if (std::find(used_.begin(), used_.end(), key) == used_.end()) Fail(key, "unknown field");
        }
    }

  private:
    float CheckNumber(std::string_view key, const json& value, float min, float max) const {
        if (!value.is_number()) Fail(key, fmt::format("expected a number, got {}", Describe(value)));
        const double number = value.get<double>();
        // The negated form also refuses NaN, for which both comparisons are false. Comparing as
        // double before narrowing catches values too large for a float, which would otherwise
        // become infinite.
        if (!(number >= min && number <= max)) {
            Fail(key, fmt::format("{} is outside {} to {}", number, min, max));
        }
        return static_cast<float>(number);
    }

    const json& object_;
    std::string path_;
    std::string_view source_;
    std::vector<std::string> used_;
};

// Envelope times are bounded only by what a float holds, so they may exceed the part: a 2 s attack
// on a 1 s part simply ends at half level.
constexpr float kHuge = std::numeric_limits<float>::max();

// Parts and ParsePart call each other to walk the nested lists. The work total runs over the whole
// recipe, so a parser serves one recipe only.
class RecipeParser {
  public:
    RecipeParser(std::string_view source, int sampleRate) : source_(source), sampleRate_(sampleRate) {}

    /// Seconds rendered by every part parsed so far (see kMaxRecipeWork).
    double work() const { return work_; }

    std::vector<Part> Parts(FieldReader& owner, std::string_view key, int depth = 0) {
        const json* list = owner.Find(key);
        if (list == nullptr) owner.Fail(key, "is required");
        if (!list->is_array() || list->empty()) {
            owner.Fail(key, fmt::format("expected a non-empty list of parts, got {}", Describe(*list)));
        }
        std::vector<Part> parts;
        for (std::size_t i = 0; i < list->size(); ++i) {
            // Paths grow from the owner's, so the first child of the second top-level part is
            // reported as parts[1].parts[0].
            parts.push_back(ParsePart((*list)[i], fmt::format("{}[{}]", owner.PathOf(key), i), depth));
        }
        return parts;
    }

  private:
    Part ParsePart(const json& object, const std::string& path, int depth) {
        FieldReader r(object, path, source_);
        Part part;
        // Checked before Choice, which would take a missing type for its fallback, index 0, and
        // make the part a tone.
        if (!r.Has("type")) r.Fail("type", "is required");
        part.type =
            static_cast<PartType>(r.Choice("type", 0, {"tone", "noise", "silence", "sequence", "mix"}));
        part.start = r.Number("start", 0.0f, 0.0f, kMaxRecipeLength);
        part.gain = r.Number("gain", 1.0f, 0.0f, 16.0f);
        part.pan = r.Number("pan", 0.0f, -1.0f, 1.0f);
        part.lowpass = r.Number("lowpass", 0.0f, 0.0f, Nyquist());
        part.highpass = r.Number("highpass", 0.0f, 0.0f, Nyquist());
        part.repeat = r.Integer("repeat", 1, 1, 1000);
        part.period = r.Number("period", 0.0f, 0.0f, kMaxRecipeLength);
        if (const json* envelope = r.Find("envelope"))
            part.envelope = ParseEnvelope(*envelope, r.PathOf("envelope"));

        switch (part.type) {
            case PartType::Tone:
                part.wave = static_cast<Wave>(r.Choice("wave", 0, {"sine", "square", "saw", "triangle"}));
                part.frequency = r.RequiredNumber("frequency", 1.0f, Nyquist());
                // Falls back to the frequency read just above, so without "to" the pitch holds
                // still. The minimum of 1 Hz for both keeps the ratio of an exponential sweep
                // finite and positive.
                part.to = r.Number("to", part.frequency, 1.0f, Nyquist());
                part.exponentialSweep = r.Choice("sweep", 0, {"exponential", "linear"}) == 0;
                part.duty = r.Number("duty", 0.5f, 0.01f, 0.99f);
                if (const json* vibrato = r.Find("vibrato")) {
                    FieldReader v(*vibrato, r.PathOf("vibrato"), source_);
                    part.vibratoRate = v.RequiredNumber("rate", 0.0f, 100.0f);
                    part.vibratoDepth = v.RequiredNumber("depth", 0.0f, Nyquist());
                    v.RejectUnknown();
                }
                part.duration = r.RequiredNumber("duration", 0.0f, kMaxRecipeLength);
                break;
            case PartType::Noise:
                part.color = static_cast<NoiseColor>(r.Choice("color", 0, {"white", "brown"}));
                part.seed = static_cast<uint32_t>(r.Integer("seed", 1, 0, std::numeric_limits<int>::max()));
                part.duration = r.RequiredNumber("duration", 0.0f, kMaxRecipeLength);
                break;
            case PartType::Silence:
                part.duration = r.RequiredNumber("duration", 0.0f, kMaxRecipeLength);
                break;
            case PartType::Sequence:
            case PartType::Mix:
                // The depth counts the sequences and mixes around this one, 0 at the top level.
                // With a limit of 8, depths 0 to 7 pass and a ninth level fails before the
                // recursion goes further.
                if (depth >= kMaxRecipeDepth)
                    r.FailObject(fmt::format("sequences and mixes nest at most {} deep", kMaxRecipeDepth));
                part.parts = Parts(r, "parts", depth + 1);
                break;
        }
        r.RejectUnknown();
        // Each child has passed this check already, so for a group it catches what adding up or
        // repeating makes too long. A 1 s tone repeated 100 times fails with 100 s.
        if (part.TotalLength() > kMaxRecipeLength) {
            r.FailObject(fmt::format("the part would last {:.1f} s; a recipe may last at most {} s",
                                     part.TotalLength(), kMaxRecipeLength));
        }
        // Charges one repetition plus the repeated whole, the two buffers Render may need;
        // children have added their own share before. A 1 s tone repeated 10 times costs 10 + 1 =
        // 11 s. Checking after each part stops a runaway recipe while it is still being parsed.
        work_ += part.TotalLength() + part.SingleLength();
        if (work_ > kMaxRecipeWork)
            r.FailObject(fmt::format("the recipe's parts would render more than {} s of sound in all",
                                     kMaxRecipeWork));
        return part;
    }

    Envelope ParseEnvelope(const json& object, const std::string& path) {
        FieldReader r(object, path, source_);
        Envelope e;
        e.attack = r.Number("attack", 0.0f, 0.0f, kHuge);
        e.decay = r.Number("decay", 0.0f, 0.0f, kHuge);
        e.sustain = r.Number("sustain", 1.0f, 0.0f, 1.0f);
        e.release = r.Number("release", 0.0f, 0.0f, kHuge);
        e.exponential = r.Choice("curve", 0, {"linear", "exponential"}) == 1;
        r.RejectUnknown();
        return e;
    }

    // Half the sample rate is the highest frequency the samples can carry, 11025 Hz at the default
    // rate. Tone and filter limits thus depend on the recipe's own rate, which must be known
    // before its parts are parsed.
    float Nyquist() const { return static_cast<float>(sampleRate_) / 2.0f; }

    std::string_view source_;
    int sampleRate_;
    double work_ = 0;
};

// ---- Rendering ------------------------------------------------------------------------------------------

std::size_t Frames(float seconds, int sampleRate) {
    // Rounds to the nearest frame, because a decimal length is rarely exact as a float: 0.7 s at
    // 22050 Hz comes to just under 15435 and would lose a frame if cut off. The seconds must not
    // be negative, as the result is unsigned.
    return static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate));
}

// The envelope level at time t of a part lasting `length` seconds.
float EnvelopeLevel(const Envelope& e, float t, float length) {
    // Takes the share of a decay or release still to go, from 1 down to 0. Cubing keeps both ends
    // but falls faster at first: halfway, 0.5 becomes 0.125. The attack is linear with either
    // curve.
    auto shape = [&](float remaining) {
        return e.exponential ? remaining * remaining * remaining : remaining;
    };
    float level = e.sustain;
    // The strict comparisons skip an attack or decay of zero length, so neither division has a
    // zero divisor.
    if (t < e.attack) {
        level = t / e.attack;
    } else if (t < e.attack + e.decay) {
        level = e.sustain + (1.0f - e.sustain) * shape(1.0f - (t - e.attack) / e.decay);
    }
    const float releaseStart = length - e.release;
    // The release scales whatever level the earlier stages gave, so it may overlap them. With a
    // length of 1, a linear release of 0.5 and a sustain of 0.8, the level at 0.75 is 0.8 × 0.5 =
    // 0.4. A release longer than the part has already begun at its first frame.
    if (e.release > 0.0f && t > releaseStart) level *= shape(std::max(0.0f, (length - t) / e.release));
    return level;
}

// Holds only the output format and nothing between calls, which lets Render recurse into children
// freely.
class Renderer {
  public:
    Renderer(int channels, int sampleRate) : channels_(channels), sampleRate_(sampleRate) {}

    // Renders a part with its repetitions: interleaved frames at the recipe's channel count.
    std::vector<float> Render(const Part& part) const {
        // One repetition is rendered and then added at every start, so all repetitions are
        // identical, noise included, and overlapping ones sum.
        std::vector<float> single = RenderSingle(part);
        if (part.repeat == 1) return single;
        const float step = part.period > 0.0f ? part.period : part.SingleLength();
        std::vector<float> out(Frames(part.TotalLength(), sampleRate_) * Ch(), 0.0f);
        // Each offset is worked out from the index and only then rounded, so rounding errors do
        // not pile up over many repetitions.
        for (int i = 0; i < part.repeat; ++i)
            MixInto(out, single, Frames(step * static_cast<float>(i), sampleRate_));
        return out;
    }

  private:
    std::size_t Ch() const { return static_cast<std::size_t>(channels_); }

    // Children arrive with their own filters, envelope and gain applied; the group's are then
    // applied to their sum by the same Shape call that serves single tones and noises.
    std::vector<float> RenderSingle(const Part& part) const {
        const std::size_t frames = Frames(part.SingleLength(), sampleRate_);
        std::vector<float> out;
        if (part.type == PartType::Sequence || part.type == PartType::Mix) {
            out.assign(frames * Ch(), 0.0f);
            float at = 0.0f;
            for (const Part& child : part.parts) {
                // In a sequence the child's start is a gap after the previous end: after a 1 s
                // child, one with a start of 0.5 begins at 1.5 s. A mix ignores the running end.
                const float offset = part.type == PartType::Sequence ? at + child.start : child.start;
                MixInto(out, Render(child), Frames(offset, sampleRate_));
                at = offset + child.TotalLength();
            }
        } else {
            out = Spread(Generate(part, frames));
        }
        Shape(part, out);
        return out;
    }

    // A leaf part's mono signal.
    std::vector<float> Generate(const Part& part, std::size_t frames) const {
        // Silence matches neither branch below and keeps these zeros.
        std::vector<float> mono(frames, 0.0f);
        const float rate = static_cast<float>(sampleRate_);
        if (part.type == PartType::Tone) {
            // The phase, in cycles, is summed sample by sample instead of computed as frequency ×
            // time, because the frequency may change along the way and the product would then give
            // a wrong pitch.
            float phase = 0.0f;
            for (std::size_t i = 0; i < frames; ++i) {
                const float t = static_cast<float>(i) / rate;
                const float x = part.duration > 0.0f ? t / part.duration : 0.0f;
                // An exponential sweep moves by equal ratios, a linear one by equal steps: halfway
                // from 400 to 100 Hz the first is at 200 Hz, the second at 250.
                float frequency = part.exponentialSweep
                                      ? part.frequency * std::pow(part.to / part.frequency, x)
                                      : part.frequency + (part.to - part.frequency) * x;
                frequency += part.vibratoDepth * std::sin(kTwoPi * part.vibratoRate * t);
                mono[i] = Oscillate(part, phase);
                // Vibrato deeper than the frequency would make it negative; the phase then stands
                // still instead of running backwards.
                phase += std::max(0.0f, frequency) / rate;
                // Keeps the phase in the single cycle Oscillate expects, and stops it from growing
                // and losing precision in long tones.
                phase -= std::floor(phase);
            }
        } else if (part.type == PartType::Noise) {
            // xorshift32: cheap, and the same seed gives the same burst on every machine.
            uint32_t state = part.seed * 2654435761u + 0x9E3779B9u;
            // Xorshift never leaves zero, which would give a constant -1 instead of noise.
            if (state == 0) state = 1;
            float brown = 0.0f;
            for (std::size_t i = 0; i < frames; ++i) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                // Maps the 32-bit range to -1 .. 1: a state of 2147483648, the middle, gives 0.
                const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
                if (part.color == NoiseColor::White) {
                    mono[i] = white;
                } else {
                    // A leaky running sum of the white noise, which favours low frequencies.
                    // Dividing by 1.02 bounds it, as (1 + 0.02) / 1.02 = 1. The sum usually stays
                    // small, so it is raised by 3.5 and may then pass 1; only the finished clip is
                    // clamped.
                    brown = (brown + 0.02f * white) / 1.02f;
                    mono[i] = brown * 3.5f;
                }
            }
        }
        return mono;
    }

    // Expects a phase from 0 up to but not including 1. Only the sine starts at 0: square and
    // triangle start at 1 and the saw at -1, so without an attack they begin with a step.
    static float Oscillate(const Part& part, float phase) {
        switch (part.wave) {
            case Wave::Sine:
                return std::sin(kTwoPi * phase);
            case Wave::Square:
                return phase < part.duty ? 1.0f : -1.0f;
            case Wave::Saw:
                return 2.0f * phase - 1.0f;
            case Wave::Triangle:
                return 4.0f * std::abs(phase - 0.5f) - 1.0f;
        }
        return 0.0f;
    }

    // Mono signal → the recipe's channel count, placed by the part's pan.
    std::vector<float> Spread(const std::vector<float>& mono) const {
        if (channels_ == 1) return mono;
        std::vector<float> out(mono.size() * 2);
        // Both channels get the same signal here; the pan takes effect in Shape, through separate
        // left and right gains.
        for (std::size_t i = 0; i < mono.size(); ++i) out[2 * i] = out[2 * i + 1] = mono[i];
        return out;
    }

    // Filters, envelope, gain and pan of a part, applied to its rendered frames.
    void Shape(const Part& part, std::vector<float>& frames) const {
        const std::size_t count = frames.size() / Ch();
        const float rate = static_cast<float>(sampleRate_);
        if (part.lowpass > 0.0f || part.highpass > 0.0f) {
            // The coefficient is the share of the distance to its input that the filter state
            // covers per sample, about 0.25 for 1000 Hz at 22050 Hz. An absent low-pass gets 1 and
            // follows the input exactly, an absent high-pass gets 0 and subtracts nothing, so one
            // loop serves every combination.
            const float low = part.lowpass > 0.0f ? 1.0f - std::exp(-kTwoPi * part.lowpass / rate) : 1.0f;
            const float high = part.highpass > 0.0f ? 1.0f - std::exp(-kTwoPi * part.highpass / rate) : 0.0f;
            for (std::size_t c = 0; c < Ch(); ++c) {
                // Each channel filters from a fresh state, or the left would leak into the right.
                float lowState = 0.0f;
                float highState = 0.0f;
                for (std::size_t i = 0; i < count; ++i) {
                    float& s = frames[i * Ch() + c];
                    lowState += low * (s - lowState);
                    highState += high * (lowState - highState);
                    // Subtracting the slow average of the low-passed signal is what forms the
                    // high-pass.
                    s = lowState - highState;
                }
            }
        }
        // The envelope spans one repetition, so each repetition fades by itself. It comes after
        // the filters, so their lag cannot blur it.
        const float length = part.SingleLength();
        // Panning only lowers the far side: a pan of 0.5 gives the left half the gain and the
        // right all of it, and the centre leaves both full.
        const float left = part.gain * std::min(1.0f, 1.0f - part.pan);
        const float right = part.gain * std::min(1.0f, 1.0f + part.pan);
        for (std::size_t i = 0; i < count; ++i) {
            const float level = EnvelopeLevel(part.envelope, static_cast<float>(i) / rate, length);
            if (channels_ == 1) {
                frames[i] *= level * part.gain;
            } else {
                frames[2 * i] *= level * left;
                frames[2 * i + 1] *= level * right;
            }
        }
    }

    void MixInto(std::vector<float>& out, const std::vector<float>& in, std::size_t frameOffset) const {
        const std::size_t offset = frameOffset * Ch();
        // Offsets and lengths are rounded to frames separately, so an input may reach past the
        // end; the excess is dropped. This check also keeps the subtraction below from wrapping
        // around.
        if (offset >= out.size()) return;
        const std::size_t count = std::min(in.size(), out.size() - offset);
        for (std::size_t i = 0; i < count; ++i) out[offset + i] += in[i];
    }

    int channels_;
    int sampleRate_;
};

}  // namespace

ClipPtr SynthesizeClip(const json& recipe, std::string name, std::string_view source) {
    FieldReader r(recipe, "", source);
    const int sampleRate = r.Integer("sampleRate", 22050, 8000, 96000);
    const int channels = r.Integer("channels", 1, 1, 2);
    const float gain = r.Number("gain", 1.0f, 0.0f, 16.0f);
    // Asked separately because the fallback of 1 below looks the same as a written 1, and only a
    // written one may rescale the clip.
    const bool normalize = r.Has("normalize");
    const float peakTarget = r.Number("normalize", 1.0f, 0.01f, 1.0f);
    if (const json* description = r.Find("description");
        description != nullptr && !description->is_string()) {
        r.Fail("description", fmt::format("expected text, got {}", Describe(*description)));
    }

    // The top-level list plays as a mix with default gain and no envelope. It does not pass
    // through ParsePart, so its length is checked here.
    Part root;
    root.type = PartType::Mix;
    RecipeParser parser(source, sampleRate);
    root.parts = parser.Parts(r, "parts");
    r.RejectUnknown();
    if (root.TotalLength() > kMaxRecipeLength) {
        r.FailObject(fmt::format("the clip would last {:.1f} s; a recipe may last at most {} s",
                                 root.TotalLength(), kMaxRecipeLength));
    }
    // A length above zero can still round to no frames: 0.00001 s at 22050 Hz is about 0.22 of
    // one.
    if (Frames(root.TotalLength(), sampleRate) == 0) r.FailObject("the clip would last 0 seconds");

    std::vector<float> samples = Renderer(channels, sampleRate).Render(root);
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::abs(s * gain));
    // The gain is part of the peak and so cancels out: a raw peak of 0.5 with gain 2 gives a peak
    // of 1, and a target of 0.9 gives a scale of 1.8, which brings 0.5 to 0.9. A silent clip keeps
    // the plain gain, avoiding a division by zero.
    const float scale = normalize && peak > 0.0f ? gain * peakTarget / peak : gain;
    // Without normalisation, overlapping parts can add up beyond full scale and are cut off here.
    for (float& s : samples) s = std::clamp(s * scale, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

}  // namespace ls
