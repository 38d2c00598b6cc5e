#pragma once
// A sound source on a scene object: plays its own clip (once or looping) and one-shots that
// mix over it. A source that is not active and enabled plays nothing and says so once per call.
#include "platform/audio/Audio.h"
#include "platform/audio/SoundClip.h"
#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

class AudioSource : public Component {
    BUSY_COMPONENT(AudioSource)
public:
    SoundClip clip;
    bool loop = false;
    float volume = 1;  // taken when a sound starts

    // Starts the source's clip from the beginning (the one playing before stops).
    void Play();
    void Stop();
    // Plays `c` once over whatever the source plays; an unset clip does nothing.
    void PlayOneShot(const SoundClip& c, float volumeScale = 1);

    void onDisable() override { Stop(); }

private:
    void PlayOneShotOp(SoundClip c) { PlayOneShot(c); }
    AudioBackend* backend(const SoundClip& c);
    AudioBackend::Voice voice_ = 0;
};
