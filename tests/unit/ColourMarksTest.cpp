// The quiz's colours carry patterns: each colour button's picture has its colour's pattern, no
// two the same, and each board shape the pattern of the button that answers it, so a player
// who cannot tell the colours apart matches the patterns. The setting is kept in the file.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/services/SettingsFile.h"
#include "platform/services/ProgressStore.h"
#include "platform/ui/ColourMark.h"
#include "platform/ui/Image.h"
#include "tests/support/TestGame.h"

namespace {
std::string colourOf(const SceneObject& o) {
    const Color c = o.GetComponent<Image>()->color;
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}
}  // namespace

TEST(ColourMarks, EachBoardShapeCarriesThePatternOfTheButtonThatAnswersIt) {
    TestGame g;
    {
        Run::Scope scope(g.run());
        ProgressStore::SetInt("openlevel", 3);
        ProgressStore::SetInt("key", 3);
    }
    std::string error;
    ASSERT_TRUE(g.tryLoad("1", &error)) << error;
    const std::string quiz = "GameManager/MiniGameCanvas/PopUpQuiz/QuizPanel/";
    std::map<std::string, MarkPattern> patternOfColour;
    std::set<MarkPattern> patterns;
    for (const char* colour : {"Red", "Blue", "Yellow", "Green", "Orange", "Purple"}) {
        const SceneObject* picture = g.find(quiz + "ColorPanel/" + colour + "/Picture");
        ASSERT_NE(picture, nullptr) << colour;
        const ColourMark* mark = picture->GetComponent<ColourMark>();
        ASSERT_NE(mark, nullptr) << colour << " has no pattern";
        patternOfColour[colourOf(*picture)] = mark->pattern;
        patterns.insert(mark->pattern);
    }
    EXPECT_EQ(patterns.size(), 6u) << "two colours share a pattern";
    for (const char* shape : {"Circle", "Hexagon", "Pentagon", "Rectangle", "Triangle", "Square"}) {
        const SceneObject* board = g.find(quiz + "Stage/" + shape);
        ASSERT_NE(board, nullptr) << shape;
        const ColourMark* mark = board->GetComponent<ColourMark>();
        ASSERT_NE(mark, nullptr) << shape << " has no pattern";
        ASSERT_TRUE(patternOfColour.count(colourOf(*board))) << shape << "'s colour has no button";
        EXPECT_EQ(mark->pattern, patternOfColour.at(colourOf(*board))) << shape;
    }
}

TEST(ColourMarks, TheSettingIsKeptInTheFile) {
    PlayerSettings s;
    s.reading.colourMarks = true;
    std::string why;
    EXPECT_EQ(SettingsFile::parse(SettingsFile::text(s), why), s) << why;
    EXPECT_FALSE(SettingsFile::parse(R"({"colourMarks": "on"})", why));
    EXPECT_NE(why.find("colourMarks"), std::string::npos) << why;
}
