// The sounds made in code: each cue of the audio manager exists, is short and audible, differs
// from the others and stays in range; the music loop joins without a click; the WAV file is
// what a mixer can read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "art/SoundSynth.h"
#include "engine/audio/WavFile.h"

namespace {
float peak(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return m;
}
}  // namespace

TEST(SoundSynth, EachCueIsShortAudibleInRangeAndItsOwn) {
    const std::vector<std::string> expected{"Click", "Win", "Lose", "popUpSound", "TaskSound", "correct", "wrong"};
    EXPECT_EQ(SoundSynth::cueNames(), expected);
    std::vector<std::vector<float>> made;
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        std::vector<float> s = SoundSynth::cue(name);
        const double seconds = static_cast<double>(s.size()) / SoundSynth::kSampleRate;
        EXPECT_GT(seconds, 0.02);
        EXPECT_LT(seconds, 2.0);
        EXPECT_GT(peak(s), 0.3f);
        EXPECT_LE(peak(s), 1.0f);
        // Starts and ends near silence, so it does not click.
        EXPECT_LT(std::fabs(s.front()), 0.05f);
        EXPECT_LT(std::fabs(s.back()), 0.05f);
        for (const auto& other : made) EXPECT_NE(s, other);
        made.push_back(std::move(s));
    }
    EXPECT_TRUE(SoundSynth::cue("click").empty());  // clip names are exact
    EXPECT_TRUE(SoundSynth::cue("").empty());
}

TEST(SoundSynth, TheMusicLoopIsWholeBarsAndJoinsWithoutAJump) {
    std::vector<float> m = SoundSynth::musicLoop();
    const double seconds = static_cast<double>(m.size()) / SoundSynth::kSampleRate;
    EXPECT_NEAR(seconds, 8 * 4 * 60.0 / 112.0, 0.001);
    EXPECT_GT(peak(m), 0.2f);
    EXPECT_LT(std::fabs(m.back() - m.front()), 0.02f);
}

TEST(SoundSynth, WavFileHoldsSixteenBitMonoPcm) {
    std::vector<float> s{0.0f, 1.0f, -1.0f, 2.0f};
    std::vector<uint8_t> w = wavFile(s, 22050);
    ASSERT_EQ(w.size(), 44u + 8u);
    EXPECT_EQ(std::memcmp(w.data(), "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(w.data() + 8, "WAVEfmt ", 8), 0);
    auto u16 = [&](size_t at) { return static_cast<int>(w[at] | (w[at + 1] << 8)); };
    auto u32 = [&](size_t at) { return static_cast<long>(u16(at) | (u16(at + 2) << 16)); };
    EXPECT_EQ(u32(4), 36 + 8);
    EXPECT_EQ(u16(20), 1);   // PCM
    EXPECT_EQ(u16(22), 1);   // mono
    EXPECT_EQ(u32(24), 22050);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(u32(40), 8);
    EXPECT_EQ(static_cast<int16_t>(u16(46)), 32767);
    EXPECT_EQ(static_cast<int16_t>(u16(48)), -32767);
    EXPECT_EQ(static_cast<int16_t>(u16(50)), 32767);  // clipped, not wrapped
}
