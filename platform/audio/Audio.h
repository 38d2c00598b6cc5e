#pragma once
// The audio back end that sound-playing components reach through the run: headless it only
// records; in a window it forwards to the mixer.
#include <cstdint>

#include "platform/audio/SoundClip.h"

class AudioBackend {
public:
    using Voice = uint32_t;  // 0 is no voice
    virtual ~AudioBackend() = default;
    // Mixed over whatever plays already; nothing is stopped or queued.
    virtual void playOneShot(const SoundClip& clip, float volume) = 0;
    virtual Voice startVoice(const SoundClip& clip, bool loop, float volume) = 0;
    virtual void stopVoice(Voice voice) = 0;
};
