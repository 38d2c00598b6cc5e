#include "level/AudioManager.h"

void AudioManager::describe(Describe<AudioManager>& d) {
    d.field("SoundManagerSource", &AudioManager::SoundManagerSource)
        .field("MusicManagerSource", &AudioManager::MusicManagerSource)
        .field("Click", &AudioManager::Click)
        .field("Win", &AudioManager::Win)
        .field("Lose", &AudioManager::Lose)
        .field("popUpSound", &AudioManager::popUpSound)
        .field("TaskSound", &AudioManager::TaskSound)
        .field("correct", &AudioManager::correct)
        .field("wrong", &AudioManager::wrong)
        .op("PlaySound", &AudioManager::PlaySoundOp);
}

void AudioManager::PlaySound(const SoundClip& ac) {
    if (!ac) return;
    SoundManagerSource->PlayOneShot(ac);
}
