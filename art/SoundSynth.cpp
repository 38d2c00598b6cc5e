/*
 * Makes the sounds as sums of simple waves. Each cue, and the music, mixes notes into one float
 * buffer through add(), which shapes the note's loudness; normalise() then scales the sum to a set
 * peak. Volumes therefore balance the notes within one sound and do not set how loud it ends up.
 * Nothing is kept between calls but the list of names.
 */
#include "art/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SoundSynth {
namespace {
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Twelve semitones double the pitch: 12 gives 880 Hz, -12 gives 220 Hz and 3 gives about 523 Hz.
float noteHz(int semitonesFromA4) { return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f); }

enum class Wave { Sine, Triangle, Square, Saw };

float oscillator(Wave w, float phase) {  // phase in cycles
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(kTau * p);
        case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
        case Wave::Square: return p < 0.5f ? 0.6f : -0.6f;
        case Wave::Saw: return 2 * p - 1;
    }
    return 0;
}

// One note added into `out`: attack, then exponential decay; frequency may glide.
struct Note {
    float start, length;    // seconds
    float hz, endHz = 0;    // endHz 0: no glide
    float volume = 0.5f;
    Wave wave = Wave::Sine;
    float decay = 6;        // 1/s
    float attack = 0.004f;  // s
};

// Samples are added to what is there, so notes may overlap and come in any order; a gap between
// them stays silent.
void add(std::vector<float>& out, const Note& n) {
    const int first = static_cast<int>(n.start * kSampleRate);
    const int count = static_cast<int>(n.length * kSampleRate);
    if (out.size() < static_cast<size_t>(first + count)) out.resize(static_cast<size_t>(first + count), 0.0f);
    float phase = 0;
    // At most 10 ms, and less for short notes: 0.03 s gives 0.009 s.
    const float release = std::min(0.01f, n.length * 0.3f);
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / kSampleRate;
        float hz = n.endHz > 0 ? n.hz + (n.endHz - n.hz) * (t / n.length) : n.hz;
        // Summed step by step rather than taken as hz * t, so a gliding pitch keeps a continuous
        // wave.
        phase += hz / kSampleRate;
        // Zero at t = 0, so the note starts from silence even for a wave that does not begin at
        // zero, such as the triangle.
        float env = std::min(1.0f, t / n.attack) * std::exp(-n.decay * t);
        float tail = n.length - t;
        if (tail < release) env *= tail / release;  // end at silence: no click
        out[static_cast<size_t>(first + i)] += n.volume * env * oscillator(n.wave, phase);
    }
}

// A bell: a few inharmonic partials decaying at their own rates.
void bell(std::vector<float>& out, float start, float hz, float volume, float length) {
    add(out, {start, length, hz, 0, volume, Wave::Sine, 4});
    add(out, {start, length, hz * 2.76f, 0, volume * 0.35f, Wave::Sine, 7});
    add(out, {start, length, hz * 5.4f, 0, volume * 0.15f, Wave::Sine, 11});
}

void normalise(std::vector<float>& s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // A silent buffer is left alone, which avoids dividing by zero.
    if (m > 0)
        for (float& v : s) v *= peak / m;
}
}  // namespace

const std::vector<std::string>& cueNames() {
    // Each name here needs its branch in cue(), or cue() returns an empty buffer for it.
    static const std::vector<std::string> names{"Click", "Win", "Lose", "popUpSound", "TaskSound", "correct", "wrong"};
    return names;
}

std::vector<float> cue(const std::string& name) {
    std::vector<float> s;
    if (name == "Click") {
        add(s, {0, 0.05f, 1900, 1200, 0.6f, Wave::Sine, 70, 0.001f});
        add(s, {0, 0.03f, 3800, 0, 0.2f, Wave::Triangle, 120, 0.001f});
    } else if (name == "Win") {
        const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
        // Notes 0.13 s apart; the last starts at 0.39 s, lasts 0.9 s and decays at half the rate,
        // with the bell an octave above it.
        for (int i = 0; i < 4; ++i)
            add(s, {i * 0.13f, i == 3 ? 0.9f : 0.3f, noteHz(steps[i]), 0, 0.45f, Wave::Triangle, i == 3 ? 2.5f : 5});
        bell(s, 0.39f, noteHz(27), 0.2f, 0.9f);
    } else if (name == "Lose") {
        add(s, {0, 0.28f, noteHz(-2), 0, 0.45f, Wave::Square, 4});         // G4
        add(s, {0.26f, 0.28f, noteHz(-6), 0, 0.45f, Wave::Square, 4});     // Eb4
        add(s, {0.52f, 0.7f, noteHz(-9), noteHz(-12), 0.45f, Wave::Square, 2.5f});  // C4 sagging
    } else if (name == "popUpSound") {
        add(s, {0, 0.16f, 380, 950, 0.6f, Wave::Sine, 9});
        add(s, {0, 0.16f, 760, 1900, 0.15f, Wave::Triangle, 12});
    } else if (name == "TaskSound") {
        bell(s, 0, noteHz(19), 0.45f, 0.6f);     // E6
        bell(s, 0.12f, noteHz(26), 0.4f, 0.7f);  // B6
    } else if (name == "correct") {
        add(s, {0, 0.12f, noteHz(15), 0, 0.5f, Wave::Triangle, 8});        // C6
        add(s, {0.09f, 0.22f, noteHz(22), 0, 0.5f, Wave::Triangle, 7});    // G6
    } else if (name == "wrong") {
        add(s, {0, 0.16f, 210, 0, 0.35f, Wave::Saw, 3});
        add(s, {0.15f, 0.26f, 150, 140, 0.35f, Wave::Saw, 4});
    } else {
        return {};
    }
    normalise(s, 0.8f);
    return s;
}

std::vector<float> musicLoop() {
    // Eight bars at 112 beats a minute in four-four: bass on the beats, chords on the
    // off-beats, a plucked melody; the chords cycle I – vi – IV – V in C.
    constexpr float beat = 60.0f / 112.0f;
    constexpr int bars = 8;
    // 32 beats of 60/112 s, about 17.14 s, rounded once over the whole so that no error adds up
    // from bar to bar.
    const size_t total = static_cast<size_t>(std::lround(bars * 4 * beat * kSampleRate));
    std::vector<float> s(total, 0.0f);
    const int roots[4] = {-21, -24, -28, -26};  // C3 A2 F2 G2 from A4
    const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
    const int melody[32] = {15, 14, 12, 10, 12, 14, 15, 17, 15, 12, 10, 12, 8,  10, 12, 15,
                            17, 15, 12, 10, 8,  10, 12, 8,  14, 12, 10, 7,  10, 12, 14, 15};
    for (int bar = 0; bar < bars; ++bar) {
        const int c = bar % 4;
        for (int b = 0; b < 4; ++b) {
            float t = (bar * 4 + b) * beat;
            add(s, {t, beat * 0.9f, noteHz(roots[c]), 0, 0.32f, Wave::Triangle, 3});
            // Chord numbers count from A4 and are played an octave lower: 3 - 12 = -9 is C4.
            for (int k = 0; k < 3; ++k)
                add(s, {t + beat * 0.5f, beat * 0.45f, noteHz(chords[c][k] - 12), 0, 0.07f, Wave::Square, 6});
        }
        for (int n = 0; n < 4; ++n) {
            // One melody note a beat; the remainder keeps the index inside the 32 notes should
            // bars grow.
            int idx = (bar * 4 + n) % 32;
            add(s, {(bar * 4 + n) * beat, beat * 0.8f, noteHz(melody[idx]), 0, 0.16f, Wave::Sine, 5});
        }
    }
    s.resize(total);  // notes ringing past the last bar are cut: each ends before it
    normalise(s, 0.5f);
    return s;
}

}  // namespace SoundSynth
