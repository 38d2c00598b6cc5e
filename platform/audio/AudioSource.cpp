/*
 * Plays sounds through the run's audio back end. Play keeps the voice it starts so that a later
 * Play or Stop can end it, while one-shots leave no voice behind and cannot be stopped from here.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Services.h"

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip, "the source's own clip, for Play")
        .field("loop", &AudioSource::loop, "the own clip plays again from the start until stopped")
        .field("volume", &AudioSource::volume, "loudness from 0 to 1, taken when a sound starts");
    d.op("Play", &AudioSource::Play, "starts the own clip from the beginning, stopping the one before")
        .op("Stop", &AudioSource::Stop, "stops the own clip")
        .op("PlayOneShot", &AudioSource::PlayOneShotOp, "plays this clip once over whatever the source plays");
}

AudioBackend* AudioSource::backend(const SoundClip& c) {
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource on " + gameObject().path() + " cannot play " + c.name + ": it is disabled or inactive");
        return nullptr;
    }
    return Services::Require<AudioBackend>("audio");
}

void AudioSource::Play() {
    // Without a clip the call ends here, and a voice already playing goes on.
    if (!clip) return;
    AudioBackend* b = backend(clip);
    if (!b) return;
    if (voice_) b->stopVoice(voice_);
    voice_ = b->startVoice(clip, loop, volume);
}

void AudioSource::Stop() {
    if (!voice_) return;
    // Not through backend(), which refuses a disabled or inactive source: onDisable calls Stop
    // too.
    if (auto* b = Services::Find<AudioBackend>()) b->stopVoice(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const SoundClip& c, float volumeScale) {
    if (!c) return;
    // The two volumes multiply: 0.5 scaled by 0.5 plays at 0.25.
    if (AudioBackend* b = backend(c)) b->playOneShot(c, volume * volumeScale);
}
