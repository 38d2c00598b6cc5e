#pragma once
// The window's sound output through SDL_mixer. Clips are synthesised when it opens; each
// one-shot takes a free mixer channel of its own, so cues mix over each other and over the
// voices (the channel count grows when all are busy). The music loop plays on SDL_mixer's
// music stream from the start, across scenes; a scene's voice of the clip "music" is that
// loop (starting it resumes the loop, stopping the last such voice halts it). A clip name with no sound is reported once on stderr.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/art/ArtCatalogue.h"
#include "platform/audio/Audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

class MixerAudio : public AudioBackend {
public:
    // Null, with the reason in `why`, when no audio device opens. The sound cues and the music
    // come from the game's art.
    static std::shared_ptr<MixerAudio> open(std::string& why, const ArtCatalogue& art, bool music = true);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    void playOneShot(const SoundClip& clip, float volume) override;
    Voice startVoice(const SoundClip& clip, bool loop, float volume) override;
    void stopVoice(Voice voice) override;
    // The player's volumes, 0 to 1: the music loop's and every sound cue's, over what the
    // scene asks of each.
    void setLevels(float music, float sound);

private:
    MixerAudio() = default;
    Mix_Chunk* chunk(const std::string& name);
    int play(Mix_Chunk* c, int loops, float volume);
    void applyMusicVolume();

    std::map<std::string, Mix_Chunk*> chunks_;
    std::set<std::string> unknown_;
    std::map<Voice, int> voiceChannels_;
    std::map<int, Voice> channelVoices_;
    std::set<Voice> musicVoices_;
    Voice nextVoice_ = 0;
    int channels_ = 0;
    std::vector<uint8_t> musicFile_;
    Mix_Music* music_ = nullptr;
    float musicAsked_ = 0.35f;  // what the scene's music source asks for (before it asks)
    float musicLevel_ = 1, soundLevel_ = 1;
    bool opened_ = false;
};
