/*
 * Plays clips by name on an object and blends them while a cross-fade runs. Play, CrossFade,
 * PlayQueued and Stop only edit the playing list and the queue; OnUpdate does the work, advancing
 * each entry, mixing the pose by weight, dropping what has ended, starting a queued clip and
 * firing events. Events come last, so a receiver can call back into the player without disturbing
 * a loop over the playing list.
 */
#include "engine/animation/animation_player.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace ls {

void AnimationPlayer::Describe(Schema& s) {
    s.Field("clip", clip).Field("clips", clips).Field("playAutomatically", playAutomatically);
    s.Operation("Play", &AnimationPlayer::Play);
    // The cast picks the overload that takes only a name; the bare member name would be ambiguous.
    s.Operation("CrossFade",
                static_cast<void (AnimationPlayer::*)(const std::string&)>(&AnimationPlayer::CrossFade));
    s.Operation("PlayQueued", &AnimationPlayer::PlayQueued);
    s.Operation("Stop", static_cast<void (AnimationPlayer::*)()>(&AnimationPlayer::Stop));
}

void AnimationPlayer::Play(const std::string& name) {
    if (auto found = Find(name)) PlayClip(found);
}

void AnimationPlayer::CrossFade(const std::string& name) { CrossFade(name, kDefaultCrossFade); }

void AnimationPlayer::CrossFade(const std::string& name, float fadeLength) {
    if (fadeLength <= 0) return Play(name);
    auto found = Find(name);
    if (!found) return;
    const float rate = 1.0f / fadeLength;
    // Weights change from where they stand, with no jump. A clip at weight 0.4 faded in over 0.5
    // seconds gains 2 per second and is full after 0.3 seconds; a new clip starts from 0.
    for (Playing& p : playing_) p.fade = p.clip == found ? rate : -rate;
    if (!Entry(*found)) playing_.push_back(Playing{found, 0, 0, rate, false});
}

void AnimationPlayer::PlayQueued(const std::string& name) {
    auto found = Find(name);
    if (!found) return;
    if (playing_.empty())
        PlayClip(found);
    else
        queue_.push_back(found);
}

void AnimationPlayer::Stop() {
    playing_.clear();
    queue_.clear();
}

void AnimationPlayer::Stop(const std::string& name) {
    std::erase_if(playing_, [&](const Playing& p) { return p.clip->name == name; });
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return p.clip->name == name; });
}

std::shared_ptr<const AnimationClip> AnimationPlayer::Find(const std::string& name) {
    if (clip && clip->name == name) return clip.shared();
    for (const auto& c : clips)
        if (c && c->name == name) return c.shared();
    if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        Log("{}: AnimationPlayer has no clip \"{}\"", gameObject().name(), name);
    }
    return nullptr;
}

AnimationPlayer::Playing* AnimationPlayer::Entry(const AnimationClip& c) {
    for (Playing& p : playing_)
        if (p.clip.get() == &c) return &p;
    return nullptr;
}

void AnimationPlayer::PlayClip(const std::shared_ptr<const AnimationClip>& c) {
    // Copied out before clear() destroys the entry, so a clip already playing keeps its time and
    // does not fire its opening events again.
    Playing kept = Entry(*c) ? *Entry(*c) : Playing{c, 0, 1, 0, false};
    kept.weight = 1;
    kept.fade = 0;
    playing_.clear();
    playing_.push_back(std::move(kept));
}

void AnimationPlayer::OnStart() {
    if (playAutomatically && clip) PlayClip(clip.shared());
}

void AnimationPlayer::OnUpdate() {
    const float dt = Time::DeltaTime();
    if (dt <= 0 || playing_.empty()) return;
    Advance(dt);
    mixer_.Begin();
    for (const Playing& p : playing_) mixer_.Add(gameObject(), p.clip, p.clip->SampleTime(p.time), p.weight);
    mixer_.Apply();
    // Ended clips are removed only after the pose is applied, so a clip that does not loop still
    // shows its last pose. Advance holds its time at the length, which makes the comparison exact.
    std::erase_if(playing_, [](const Playing& p) {
        return (!p.clip->loop && p.time >= p.clip->length) || (p.fade < 0 && p.weight <= 0);
    });
    if (playing_.empty() && !queue_.empty()) {
        auto next = queue_.front();
        queue_.erase(queue_.begin());
        // The queued clip starts at time 0 and first moves on the next update.
        PlayClip(next);
    }
    FireEvents();
}

void AnimationPlayer::Advance(float dt) {
    for (Playing& p : playing_) {
        // Events are taken after the lower bound, so -1 lets those at time 0 fire on the first
        // advance.
        const double from = p.started ? p.time : -1.0;
        p.started = true;
        p.time += dt;
        if (!p.clip->loop) p.time = std::min(p.time, static_cast<double>(p.clip->length));
        p.weight = std::clamp(p.weight + p.fade * dt, 0.0f, 1.0f);
        if (p.fade > 0 && p.weight >= 1) p.fade = 0;
        const std::size_t before = events_.size();
        p.clip->EventsBetween(from, p.time, events_);
        // The collected events are raw pointers into the clip, and OnUpdate may erase this entry
        // before they fire.
        if (events_.size() > before) eventClips_.push_back(p.clip);
    }
}

void AnimationPlayer::FireEvents() {
    // Receivers may play, stop or replace clips; only the next advance refills the list.
    for (const ClipEvent* e : events_) SendMessage(e->operation, e->argument);
    events_.clear();
    eventClips_.clear();
}

}  // namespace ls
