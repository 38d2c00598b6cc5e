#pragma once
// The run's audio: records every one-shot (clip names in order, for playtests) and every voice
// started and not yet stopped, and forwards all of it to an output when one is attached (the
// mixer of a window). Headless there is no output and no clip lengths, so a voice stays listed
// until it is stopped.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/Audio.h"

class RecordingAudio : public AudioBackend {
public:
    struct VoiceInfo {
        std::string clip;
        bool loop = false;
        float volume = 1;
        Voice output = 0;
    };

    void setOutput(std::shared_ptr<AudioBackend> output) { output_ = std::move(output); }

    void playOneShot(const SoundClip& clip, float volume) override;
    Voice startVoice(const SoundClip& clip, bool loop, float volume) override;
    void stopVoice(Voice voice) override;

    const std::vector<std::string>& oneShots() const { return oneShots_; }
    const std::map<Voice, VoiceInfo>& voices() const { return voices_; }

private:
    std::shared_ptr<AudioBackend> output_;
    std::vector<std::string> oneShots_;
    std::map<Voice, VoiceInfo> voices_;
    Voice next_ = 0;
};
