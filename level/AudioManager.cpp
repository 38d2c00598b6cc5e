/*
 * Describes the cues and their sources to the scene data and plays a requested clip on the sound
 * source. C++ callers use PlaySound directly, while the described operation enters through
 * PlaySoundOp, which takes its clip by value and forwards it.
 */
#include "level/AudioManager.h"

void AudioManager::describe(Describe<AudioManager>& d) {
    d.field("SoundManagerSource", &AudioManager::SoundManagerSource, "the source every cue plays on")
        .field("MusicManagerSource", &AudioManager::MusicManagerSource, "the music source; nothing plays on it")
        .field("Click", &AudioManager::Click, "cue of a button press and of a cutscene's end")
        .field("Win", &AudioManager::Win, "cue of a won level")
        .field("Lose", &AudioManager::Lose, "cue of a level lost by a failure trigger")
        .field("popUpSound", &AudioManager::popUpSound, "cue of the pause popup")
        .field("TaskSound", &AudioManager::TaskSound, "cue of a done objective other than the last")
        .field("correct", &AudioManager::correct, "cue of a right move in the dance game")
        .field("wrong", &AudioManager::wrong, "cue of a wrong or missed move in the dance game")
        .op("PlaySound", &AudioManager::PlaySoundOp, "plays this clip once on the sound source; an unset clip is skipped");
}

// The clip is tested before the source is touched, so a request for an unset cue does not need
// SoundManagerSource.
void AudioManager::PlaySound(const SoundClip& ac) {
    if (!ac) return;
    SoundManagerSource->PlayOneShot(ac);
}
