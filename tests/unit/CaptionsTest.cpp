// Captions for the sound cues: with the setting on, each cue the game plays shows as a line for
// a while, the newest last and three at most; a sound without a caption (a click, the music)
// and every cue while the setting is off show nothing. Each caption has its texts in the tables.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/text/Languages.h"
#include "engine/ui/Captions.h"

TEST(Captions, TheCorrectCueShowsItsCaptionForAWhile) {
    Captions c;
    std::vector<std::string> played = {"Click", "correct"};
    c.follow(played, true, 10);
    EXPECT_EQ(c.showing(10), std::vector<std::string>{"[Chime: right answer]"});
    EXPECT_EQ(c.showing(10 + Captions::kSeconds - 0.1), std::vector<std::string>{"[Chime: right answer]"});
    EXPECT_TRUE(c.showing(10 + Captions::kSeconds).empty());

    played.insert(played.end(), {"wrong", "Win", "Lose", "TaskSound"});
    c.follow(played, true, 11);
    EXPECT_EQ(c.showing(11), (std::vector<std::string>{"[Fanfare: level won]", "[Sad tune: level lost]", "[Ding: task done]"}));
}

TEST(Captions, NothingShowsWhileTheSettingIsOff) {
    Captions c;
    std::vector<std::string> played = {"correct"};
    c.follow(played, false, 0);
    EXPECT_TRUE(c.showing(0).empty());
    // What played while it was off is not shown when it is switched on.
    c.follow(played, true, 0.1);
    EXPECT_TRUE(c.showing(0.1).empty());
    played.push_back("wrong");
    c.follow(played, true, 0.2);
    EXPECT_EQ(c.showing(0.2), std::vector<std::string>{"[Buzz: wrong answer]"});
    c.follow(played, false, 0.3);
    EXPECT_TRUE(c.showing(0.3).empty()) << "switching off takes the captions away";
}

TEST(Captions, EveryCueHasACaptionWithItsTextsInTheTables) {
    const Languages languages((std::filesystem::path(BUSYDAY_SOURCE_DIR) / "scenes" / "lang").string(), "en",
                              [](const std::string& e) { FAIL() << e; });
    for (const char* clip : {"correct", "wrong", "Win", "Lose", "TaskSound"}) {
        const char* caption = Captions::captionOf(clip);
        ASSERT_NE(caption, nullptr) << clip;
        for (const char* code : {"de", "es", "xx"}) EXPECT_NE(languages.table(code)->shown(caption), caption) << code << ": " << caption;
    }
    EXPECT_EQ(Captions::captionOf("music"), nullptr);
}
