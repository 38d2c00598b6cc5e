#include "platform/audio/AudioSource.h"

#include "platform/core/Log.h"
#include "platform/core/Run.h"
#include "platform/core/SceneObject.h"

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip).field("loop", &AudioSource::loop).field("volume", &AudioSource::volume);
    d.op("Play", &AudioSource::Play).op("Stop", &AudioSource::Stop).op("PlayOneShot", &AudioSource::PlayOneShotOp);
}

AudioBackend* AudioSource::backend(const SoundClip& c) {
    if (!isActiveAndEnabled()) {
        LogWarning("AudioSource on " + gameObject().path() + " cannot play " + c.name + ": it is disabled or inactive");
        return nullptr;
    }
    Run& run = Run::current();
    auto* b = run.service<AudioBackend>();
    if (!b) run.logError("no audio in this run");
    return b;
}

void AudioSource::Play() {
    if (!clip) return;
    AudioBackend* b = backend(clip);
    if (!b) return;
    if (voice_) b->stopVoice(voice_);
    voice_ = b->startVoice(clip, loop, volume);
}

void AudioSource::Stop() {
    if (!voice_) return;
    if (auto* b = Run::current().service<AudioBackend>()) b->stopVoice(voice_);
    voice_ = 0;
}

void AudioSource::PlayOneShot(const SoundClip& c, float volumeScale) {
    if (!c) return;
    if (AudioBackend* b = backend(c)) b->playOneShot(c, volume * volumeScale);
}
