// Audio sources: clips by name from scene data, one-shots that overlap, unset clips, looping
// voices, and a source that cannot play.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "tests/support/TestGame.h"

namespace {
// Plays sounds on three sources and reads the results from the headless audio service, which keeps
// one-shots as a list of clip names and started clips as voices. PlayOneShot adds to the list,
// while Play and Stop add and remove a voice. Each test loads the scene into its own game, so both
// records start empty.
const char* const kSources = R"({"objects": [
  {"name": "Sfx", "components": [{"type": "AudioSource", "volume": 0.5}]},
  {"name": "Music", "components": [{"type": "AudioSource", "clip": "Theme", "loop": true}]},
  {"name": "Quiet", "components": [{"type": "AudioSource", "clip": "", "enabled": false}]}]})";
}  // namespace

TEST(AudioSource, OneShotsMixInTheOrderPlayedAndUnsetClipsDoNothing) {
    TestGame g;
    g.load(kSources);
    auto* sfx = g.component<AudioSource>("Sfx");
    Run::Scope scope(g.run());
    sfx->PlayOneShot({"Click"});
    sfx->PlayOneShot({"Win"});  // same frame: both sound, nothing stops or queues
    // An empty clip adds no entry and logs no warning, unlike a source that is disabled.
    sfx->PlayOneShot({});
    sfx->PlayOneShot({"Click"});
    EXPECT_EQ(g.game().services().audio->oneShots(), (std::vector<std::string>{"Click", "Win", "Click"}));
    EXPECT_TRUE(g.takeLog().empty());
}

TEST(AudioSource, PlayStartsItsClipAndStopOrDisablingEndsIt) {
    TestGame g;
    g.load(kSources);
    // A reference to the service's live container, so each check below sees the effect of the call
    // just before it.
    auto& voices = g.game().services().audio->voices();
    auto* music = g.component<AudioSource>("Music");
    EXPECT_FALSE(music->clip.name.empty());
    Run::Scope scope(g.run());
    music->Play();
    music->Play();  // restarts: still one voice
    // Must be fatal, because the next lines dereference begin().
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_EQ(voices.begin()->second.clip, "Theme");
    EXPECT_TRUE(voices.begin()->second.loop);
    music->Stop();
    EXPECT_TRUE(voices.empty());
    music->Play();
    // Deactivating the object ends the voice without a call to Stop.
    g.find("Music")->SetActive(false);
    EXPECT_TRUE(voices.empty());
}

TEST(AudioSource, ADisabledSourceWarnsAndPlaysNothing) {
    TestGame g;
    g.load(kSources);
    auto* quiet = g.component<AudioSource>("Quiet");
    // A clip with an empty name converts to false.
    EXPECT_FALSE(quiet->clip);
    g.takeLog();
    Run::Scope scope(g.run());
    quiet->PlayOneShot({"Click"});
    EXPECT_TRUE(g.game().services().audio->oneShots().empty());
    EXPECT_EQ(g.takeLog(), (std::vector<std::string>{"warning: AudioSource on Quiet cannot play Click: it is disabled or inactive"}));
}
