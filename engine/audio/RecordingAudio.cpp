/*
 * Voices get numbers of this class's own; each entry keeps the output's number beside it, so a
 * stop can be passed on.
 */
#include "engine/audio/RecordingAudio.h"

void RecordingAudio::playOneShot(const SoundClip& clip, float volume) {
    oneShots_.push_back(clip.name);
    if (output_) output_->playOneShot(clip, volume);
}

AudioBackend::Voice RecordingAudio::startVoice(const SoundClip& clip, bool loop, float volume) {
    Voice v = ++next_;
    voices_[v] = {clip.name, loop, volume, output_ ? output_->startVoice(clip, loop, volume) : 0};
    return v;
}

void RecordingAudio::stopVoice(Voice voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Output is 0 for a voice started with none attached.
    if (output_ && it->second.output) output_->stopVoice(it->second.output);
    voices_.erase(it);
}
