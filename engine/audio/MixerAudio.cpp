/*
 * Turns the catalogue's samples into mixer chunks and one music stream at opening, then plays cues
 * and voices from them. A sound passes through chunk() for its data and play() for a channel; a
 * voice also gets a number, tied to its channel by two maps that mirror each other. Voices of the
 * music clip take no channel: they share the stream, and musicVoices_ holds who still wants it.
 * Voice 0 means nothing started.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "engine/audio/WavFile.h"

namespace {
constexpr int kStartChannels = 16;
const char* const kMusicClip = "music";

Mix_Chunk* chunkOf(const std::vector<float>& samples) {
    std::vector<uint8_t> wav = wavFile(samples);
    // The mixer converts to the device's format while loading, so the buffer may go after.
    return Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}
}  // namespace

std::shared_ptr<MixerAudio> MixerAudio::open(std::string& why, const ArtCatalogue& art, bool music) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(ArtCatalogue::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        why = Mix_GetError();
        // No object exists yet whose destructor would undo the SDL start, so it is undone here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto a = std::shared_ptr<MixerAudio>(new MixerAudio);
    a->opened_ = true;
    a->channels_ = Mix_AllocateChannels(kStartChannels);
    // A cue the mixer cannot load gets no entry, so chunk() later reports it like an unknown name.
    for (const std::string& name : art.cueNames())
        if (Mix_Chunk* c = chunkOf(art.cue(name))) a->chunks_[name] = c;
    if (music) {
        // The music stream reads its source while it plays, so the file stays with us.
        a->musicFile_ = wavFile(art.music());
        SDL_RWops* rw = SDL_RWFromConstMem(a->musicFile_.data(), static_cast<int>(a->musicFile_.size()));
        a->music_ = Mix_LoadMUS_RW(rw, 1);
        if (a->music_) {
            a->applyMusicVolume();
            Mix_PlayMusic(a->music_, -1);
        }
    }
    return a;
}

// Playback stops before its data is freed, and the device closes last. musicFile_ outlives the
// stream that reads it, as members go after this body.
MixerAudio::~MixerAudio() {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    if (unknown_.insert(name).second) std::fprintf(stderr, "busyday: no sound for clip \"%s\"\n", name.c_str());
    return nullptr;
}

int MixerAudio::play(Mix_Chunk* c, int loops, float volume) {
    int channel = Mix_PlayChannel(-1, c, loops);
    if (channel < 0) {
        // Every channel busy: add more rather than drop a cue.
        channels_ = Mix_AllocateChannels(channels_ * 2);
        channel = Mix_PlayChannel(-1, c, loops);
    }
    if (channel < 0) return -1;
    // Asked 0.5 at a sound level of 0.8 gives 0.4 of 128, cut to 51.
    Mix_Volume(channel, static_cast<int>(MIX_MAX_VOLUME * std::clamp(volume * soundLevel_, 0.0f, 1.0f)));
    // A free channel that a voice held means that voice has ended.
    if (auto it = channelVoices_.find(channel); it != channelVoices_.end()) {
        // Left in place, the old number would let stopVoice() halt the new sound on this channel.
        voiceChannels_.erase(it->second);
        channelVoices_.erase(it);
    }
    return channel;
}

void MixerAudio::playOneShot(const SoundClip& clip, float volume) {
    if (Mix_Chunk* c = chunk(clip.name)) play(c, 0, volume);
}

AudioBackend::Voice MixerAudio::startVoice(const SoundClip& clip, bool loop, float volume) {
    if (clip.name == kMusicClip && music_) {
        // The scene's music source and the window's music are one loop: start it if stopped.
        if (!Mix_PlayingMusic()) Mix_PlayMusic(music_, -1);
        // With several music voices the latest volume asked for applies to the shared stream.
        musicAsked_ = volume;
        applyMusicVolume();
        Voice v = ++nextVoice_;
        musicVoices_.insert(v);
        return v;
    }
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return 0;
    int channel = play(c, loop ? -1 : 0, volume);
    if (channel < 0) return 0;
    Voice v = ++nextVoice_;
    voiceChannels_[v] = channel;
    channelVoices_[channel] = v;
    return v;
}

void MixerAudio::stopVoice(Voice voice) {
    if (musicVoices_.erase(voice)) {
        if (musicVoices_.empty()) Mix_HaltMusic();
        return;
    }
    auto it = voiceChannels_.find(voice);
    if (it == voiceChannels_.end()) return;
    Mix_HaltChannel(it->second);
    channelVoices_.erase(it->second);
    voiceChannels_.erase(it);
}

void MixerAudio::applyMusicVolume() { Mix_VolumeMusic(static_cast<int>(MIX_MAX_VOLUME * std::clamp(musicAsked_ * musicLevel_, 0.0f, 1.0f))); }

// The music follows at once; cues and channel voices take the sound level in play(), when they
// start.
void MixerAudio::setLevels(float music, float sound) {
    musicLevel_ = music;
    soundLevel_ = sound;
    applyMusicVolume();
}
