#pragma once
// Legacy animation: whole clips by name, one playing at a time. Scene data:
//   {"type": "LegacyAnimation", "clip": "spin", "playAutomatically": true,
//    "clips": [{"name": "spin", "length": 2, "loop": true}]}
// A clip plays for its length in seconds of scaled game time (a looping one until stopped),
// advanced after the frame's per-frame calls while the component is enabled.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

struct LegacyClip {
    static constexpr const char* kTypeName = "LegacyClip";
    std::string name;
    float length = 1;
    bool loop = false;
    static void describe(RecordTable<LegacyClip>& t) {
        t.field("name", &LegacyClip::name, "the clip's name, for Play")
            .field("length", &LegacyClip::length, "how long it plays, in seconds of scaled time")
            .field("loop", &LegacyClip::loop, "it plays again from the start until stopped");
    }
};

class LegacyAnimation : public Component {
    BUSY_COMPONENT(LegacyAnimation)
public:
    std::vector<LegacyClip> clips;
    std::string clip;               // the default clip; "" for none
    bool playAutomatically = true;  // the default clip starts when the component first runs

    // Starts the clip from its beginning; false (after one warning) for an unknown clip.
    bool Play(const std::string& name);
    bool Play() { return Play(clip); }
    void Stop() { playing_.clear(); }
    bool isPlaying() const { return !playing_.empty(); }
    bool IsPlaying(const std::string& name) const { return !name.empty() && playing_ == name; }
    const std::string& playingClip() const { return playing_; }  // "" when none

    void start() override;
    void lateUpdate() override;

private:
    void PlayOp(std::string name) { Play(name); }
    std::string playing_;
    float length_ = 0, elapsed_ = 0;
    bool loop_ = false;
};
