/*
 * Keeps the clock of one named clip at a time. Play() copies the clip's length and loop flag and
 * restarts the clock, and lateUpdate() clears the name once the length is reached. An empty
 * playing_ means that nothing plays.
 */
#include "platform/animation/LegacyAnimation.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

void LegacyAnimation::describe(Describe<LegacyAnimation>& d) {
    d.field("clips", &LegacyAnimation::clips, "the clips it can play, by name")
        .field("clip", &LegacyAnimation::clip, "the default clip; empty for none")
        .field("playAutomatically", &LegacyAnimation::playAutomatically, "the default clip starts when the component first runs");
    d.op("Play", &LegacyAnimation::PlayOp, "starts this clip from its beginning").op("Stop", &LegacyAnimation::Stop, "stops whatever plays");
}

bool LegacyAnimation::Play(const std::string& name) {
    // An empty name never matches, even a clip without a name, since it would look like nothing
    // playing. A failed request leaves the current clip running.
    for (auto& c : clips)
        if (c.name == name && !name.empty()) {
            playing_ = c.name;
            length_ = c.length;
            loop_ = c.loop;
            elapsed_ = 0;
            return true;
        }
    LogWarning("LegacyAnimation on " + gameObject().path() + ": no clip \"" + name + "\"");
    return false;
}

void LegacyAnimation::start() {
    if (playAutomatically && !clip.empty()) Play(clip);
}

void LegacyAnimation::lateUpdate() {
    // A looping clip never ends by itself, so its time isn't counted.
    if (playing_.empty() || loop_) return;
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= length_) playing_.clear();
}
