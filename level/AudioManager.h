#pragma once
// The game's sound cues as named clips, each played once on one source on request. The clip
// names in the scene are the field names ("Click", "Win", …), so a log of one-shots reads as cues.
#include "platform/Platform.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundClip.h"

class AudioManager : public Component {
    BUSY_COMPONENT(AudioManager)
public:
    Ref<AudioSource> SoundManagerSource;  // every cue plays here
    Ref<AudioSource> MusicManagerSource;
    SoundClip Click;       // button press
    SoundClip Win;         // level won
    SoundClip Lose;        // level failed by a failure trigger
    SoundClip popUpSound;  // pause popup opened
    SoundClip TaskSound;   // one objective done
    SoundClip correct;     // right move in the dance game
    SoundClip wrong;       // wrong or missed move in the dance game

    // Mixed over whatever the source plays; an unset clip is skipped.
    void PlaySound(const SoundClip& ac);

private:
    void PlaySoundOp(SoundClip ac) { PlaySound(ac); }
};
