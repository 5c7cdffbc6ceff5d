#pragma once
// The clip player: plays the clips it holds by name on its object and children, with cross-fades and a
// queue, and fires the clips' animation events. Simpler than a state machine: game code says what to play.
//
// It advances in OnUpdate by scaled frame time, so a time scale of 0 or a disabled player freezes it. A
// clip that does not loop stops at its end and leaves its last pose; a stopped clip leaves the pose
// where it was.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/pose_mixer.h"
#include "engine/core/asset_ref.h"
#include "engine/core/component.h"

namespace ls {

/// On an object whose children its clips animate.
class AnimationPlayer : public Component {
  public:
    /// The clip played on the first frame when `playAutomatically` is set; also playable by name.
    AssetRef<AnimationClip> clip;
    /// Every other clip this player can play, looked up by AnimationClip::name.
    std::vector<AssetRef<AnimationClip>> clips;
    bool playAutomatically = true;

    void Describe(Schema& s);

    /// Plays the clip `name` at full weight and stops every other. A clip already playing carries on
    /// from where it is (Stop first to restart it). An unknown name is logged once and ignored.
    void Play(const std::string& name);
    /// Fades the clip `name` in over `fadeLength` seconds and every other out; a clip already playing
    /// keeps its time, so calling this every frame is harmless. A fade of 0 or less is Play.
    void CrossFade(const std::string& name, float fadeLength);
    /// CrossFade over 0.3 seconds.
    void CrossFade(const std::string& name);
    /// Plays `name` once every clip now playing has ended (at once when none is). A looping clip never
    /// ends by itself: a clip queued behind one waits for Stop or Play.
    void PlayQueued(const std::string& name);
    /// Stops every clip and forgets the queue.
    void Stop();
    /// Stops the clip `name` if it plays.
    void Stop(const std::string& name);
    /// Whether the clip plays (fading out counts).
    bool IsPlaying(const std::string& name) const;
    /// Whether any clip plays.
    bool isPlaying() const { return !playing_.empty(); }

    void OnStart();
    void OnUpdate();

  private:
    struct Playing {
        std::shared_ptr<const AnimationClip> clip;
        double time = 0;
        float weight = 1;
        float fade = 0;  // weight change per second; the clip stops when fading out reaches 0
        bool started = false;
    };

    /// The clip of that name, or null (logged once per name).
    std::shared_ptr<const AnimationClip> Find(const std::string& name);
    Playing* Entry(const AnimationClip& clip);
    void PlayClip(const std::shared_ptr<const AnimationClip>& clip);
    void Advance(float dt);
    void FireEvents();

    std::vector<Playing> playing_;
    std::vector<std::shared_ptr<const AnimationClip>> queue_;
    PoseMixer mixer_;
    std::vector<const ClipEvent*> events_;
    std::vector<std::shared_ptr<const AnimationClip>> eventClips_;  // keeps the clips of events_ alive
    std::vector<std::string> warned_;
};

/// The fade CrossFade uses when none is given, in seconds.
inline constexpr float kDefaultCrossFade = 0.3f;

}  // namespace ls
